/*
 * Puts the text of Memo1 or Edit1 on the clipboard as font-carrying HTML plus plain text, and can
 * paste it into another application's window. TransferExecute() picks the source, fills the
 * clipboard, clears or selects the source, then calls AutoPaste() if that is enabled. AutoPaste()
 * raises the remembered destination and starts pasteTimer_, and PasteTimerTimer() then sends
 * Ctrl+V. While the application is inactive, searchTimer_ polls the foreground window and
 * SearchStep() may record it in dest_, which is reported through destinationChanged.
 */
#include "thai_input/TTransfer.h"

#include "common/qt/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace quillora::thai {

const QString TTransfer::NoDestMessage =
    QStringLiteral("転送先が未確定ですが、クリップボードに文字列は置きました。「貼り付け」で利用できます。");
const QString TTransfer::NoAutoPasteMessage = QStringLiteral(
    "この環境では、ほかのアプリケーションのウィンドウを選んで自動で貼り付けることができません。"
    "クリップボードに文字列は置きました。「貼り付け」で利用できます。");
const QString TTransfer::PasteFailedMessage = QStringLiteral(
    "貼り付けのキー操作を送れませんでした。クリップボードに文字列は置きました。"
    "「貼り付け」で利用できます。");

TTransfer::TTransfer(Env env, QObject* parent) : QObject(parent), env_(std::move(env)) {
    searchTimer_ = new QTimer(this);
    searchTimer_->setObjectName(QStringLiteral("SearchTimer"));
    // The foreground window is polled every 100 ms while the application is inactive.
    searchTimer_->setInterval(100);
    connect(searchTimer_, &QTimer::timeout, this, &TTransfer::SearchTimerTimer);
    pasteTimer_ = new QTimer(this);
    pasteTimer_->setObjectName(QStringLiteral("PasteTimer"));
    // PasteTimerTimer() stops this timer first, so Ctrl+V follows a raise once, after one 100 ms
    // interval.
    pasteTimer_->setInterval(100);
    connect(pasteTimer_, &QTimer::timeout, this, &TTransfer::PasteTimerTimer);
}

// Only the family, point size and bold flag go into the HTML. The caller passes the returned
// object to the clipboard, which takes ownership.
QMimeData* TTransfer::MakeMimeData(const QString& text, const QFont& font) {
    TransferFont f;
    f.family = u16(font.family());
    f.pointSize = font.pointSize();
    f.bold = font.bold();
    auto* mime = new QMimeData;
    mime->setHtml(qs(TransferHtml(u16(text), f)));
    mime->setText(text);
    return mime;
}

void TTransfer::TransferExecute() {
    // Without a TSMainFlg callback, the source is Memo1.
    const bool fromMemo = !env_.TSMainFlg || env_.TSMainFlg();
    QString text;
    bool hasSelection = false;
    if (fromMemo) {
        // An empty source ends the transfer: the clipboard is untouched and nothing is pasted.
        if (env_.Memo1->document()->isEmpty()) return;
        const QTextCursor c = env_.Memo1->textCursor();
        hasSelection = c.hasSelection();
        // selection().toPlainText keeps line ends as line ends (selectedText would not).
        text = hasSelection ? c.selection().toPlainText() : env_.Memo1->toPlainText();
    } else {
        if (env_.Edit1->text().isEmpty()) return;
        hasSelection = env_.Edit1->hasSelectedText();
        text = hasSelection ? env_.Edit1->selectedText() : env_.Edit1->text();
    }

    // The buffer of the source carries the font the text takes along.
    QTextEdit* buffer = fromMemo ? env_.RichBuffer : env_.IPABuffer;
    buffer->setPlainText(text);
    QGuiApplication::clipboard()->setMimeData(MakeMimeData(text, buffer->font()));
    // The buffer is emptied right away, so it never keeps text between transfers.
    buffer->clear();

    // With a selection and no clearing, the source is left exactly as it was.
    if (env_.TransClearFlg && env_.TransClearFlg()) {
        if (fromMemo) env_.Memo1->clear();
        else env_.Edit1->clear();
    } else if (!hasSelection) {
        // Show what was sent.
        if (fromMemo) env_.Memo1->selectAll();
        else env_.Edit1->selectAll();
    }

    if (env_.AutoPasteFlg && env_.AutoPasteFlg()) AutoPaste();
}

bool TTransfer::canAutoPaste() const {
    const platform::Capabilities caps = env_.platform->capabilities();
    // Auto paste needs both abilities: raising the destination window and injecting keys.
    return caps.foregroundWindow && caps.injectKeys;
}

void TTransfer::AutoPaste() {
    if (!canAutoPaste()) {
        CantAutoPaste();
        if (env_.information) env_.information(NoAutoPasteMessage);
        return;
    }
    // A paste is only scheduled once a destination is known and was actually raised.
    if (dest_.FindDestFlg && env_.platform->setForegroundWindow(dest_.DestWH)) {
        pasteTimer_->start();
        return;
    }
    // A failed raise forgets the destination as well, so the search starts again.
    CantAutoPaste();
    if (env_.information) env_.information(NoDestMessage);
}

void TTransfer::CantAutoPaste() {
    ForgetDest(dest_);
    emit destinationChanged(false, qs(DestCaption(dest_)));
}

void TTransfer::PasteTimerTimer() {
    pasteTimer_->stop();
    platform::Platform& p = *env_.platform;
    // Every key that went down also goes up, whatever failed on the way.
    bool ok = p.injectKey(platform::vk::Control, true);
    ok = p.injectKey(platform::vk::KeyV, true) && ok;
    ok = p.injectKey(platform::vk::KeyV, false) && ok;
    ok = p.injectKey(platform::vk::Control, false) && ok;
    if (!ok) {
        // Nothing was pasted: keep both fields as they are and say so.
        if (env_.information) env_.information(PasteFailedMessage);
        return;
    }
    // Both fields are cleared, whichever one was the source.
    if (env_.TransClearFlg && env_.TransClearFlg()) {
        env_.Edit1->clear();
        env_.Memo1->clear();
    }
}

void TTransfer::ApplicationActivate() {
    // Searching only runs while another application is active.
    if (env_.AutoPasteFlg && env_.AutoPasteFlg()) searchTimer_->stop();
}

void TTransfer::ApplicationDeactivate() {
    // Polling also needs the platform to be able to read the foreground window.
    if (env_.AutoPasteFlg && env_.AutoPasteFlg() && env_.platform->capabilities().foregroundWindow) {
        searchTimer_->start();
    }
}

// Compares w with the native IDs of this application's top-level windows, so its own windows never
// become the destination.
bool TTransfer::isOwnWindow(platform::WindowId w) const {
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        // internalWinId: 0 for a window that has no native window yet (never creates one).
        if (top->internalWinId() != 0 && static_cast<platform::WindowId>(top->internalWinId()) == w)
            return true;
    }
    return false;
}

void TTransfer::SearchTimerTimer() {
    platform::Platform& p = *env_.platform;
    const platform::WindowId fg = p.foregroundWindow();
    // 0 means the platform reports no foreground window.
    if (fg == 0) return;
    if (dest_.FindDestFlg && fg == dest_.DestWH) return;
    if (isOwnWindow(fg)) return;
    const platform::WindowKind kind = p.windowKind(fg);
    // Only normal windows are candidates, and destinationChanged is emitted only when SearchStep()
    // returns true.
    if (kind != platform::WindowKind::Normal) return;
    if (SearchStep(dest_, fg, kind, p.windowTitle(fg))) {
        emit destinationChanged(true, qs(DestCaption(dest_)));
    }
}

}  // namespace quillora::thai
