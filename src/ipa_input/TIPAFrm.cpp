/*
 * Implements the modal candidate window and its helpers. The dialog reads and updates the shared
 * IpaCandidateState: the constructor resets the highlight, key presses move it or choose a
 * candidate, and DrawCandidate refreshes the info label and repaints the strip. TIPACandStrip
 * paints the nine boxes by asking the dialog for boxRect, boxColor and boxText. Choosing a
 * candidate inserts it with InsertAtCaret into the field that asked and gives focus back to that
 * field. ShowIPAFrm builds the dialog on the stack and runs it; the font-family setters store
 * process-wide names.
 */
#include "ipa_input/TIPAFrm.h"
#include "common/qt/qt_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>

namespace quillora::ipa {

namespace {

// Function-local statics hold the family names set by the wiring; they stay empty until set.
QString& ipaFamily() {
    static QString f;
    return f;
}
QString& captionFamily() {
    static QString f;
    return f;
}

const QColor kSkyBlue(0xA6, 0xCA, 0xF0);  // the strip behind the boxes
const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kSilver(0xC0, 0xC0, 0xC0);

// A combining mark alone has nothing to sit on: show it on a dotted circle.
QString visibleSymbol(const std::u16string& s) {
    QString q = qs(s);
    if (!s.empty() && IsCombiningMark(s.front())) q.prepend(QChar(0x25CC));
    return q;
}

}  // namespace

void SetIpaFontFamily(const QString& family) { ipaFamily() = family; }
// An empty stored name falls back to the application's default family.
QString IpaFontFamily() { return ipaFamily().isEmpty() ? QApplication::font().family() : ipaFamily(); }
void SetCaptionFontFamily(const QString& family) { captionFamily() = family; }
QString CaptionFontFamily() {
    return captionFamily().isEmpty() ? QApplication::font().family() : captionFamily();
}

// The bottom strip: nine boxes with their digit labels above them.
class TIPACandStrip : public QWidget {
public:
    explicit TIPACandStrip(TIPAFrm* frm) : QWidget(frm), frm_(frm) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), kSkyBlue);
        QFont digitFont(CaptionFontFamily());
        // With the strip 48 pixels high (72 − 24), the digits are 12 pixels, which fits the
        // 14-pixel band above the boxes.
        digitFont.setPixelSize(height() * 3 / 10 - 2);
        for (int i = 0; i < 9; ++i) {
            const QRect box = frm_->boxRect(i);
            p.setFont(digitFont);
            p.setPen(Qt::black);
            // The digit is centred in the band between the strip's top and the box's top.
            p.drawText(QRect(box.left(), 0, box.width(), box.top()), Qt::AlignCenter, QString::number(i + 1));
            p.fillRect(box, frm_->boxColor(i));
            const QString text = frm_->boxText(i);
            if (text.isEmpty()) continue;
            QFont f(IpaFontFamily());
            f.setPointSize(14);
            // Read from the shared state, so the bold style follows the last trigger.
            const char16_t tg = CandState().Trigger;
            f.setBold(tg == u':' || tg == u'@');  // length and stress marks, diacritics
            p.setFont(f);
            p.drawText(box, Qt::AlignCenter, text);
        }
    }

private:
    TIPAFrm* frm_;
};

TIPAFrm::TIPAFrm(IpaCandidateState& state, QWidget* target, QWidget* callerWindow)
    : QDialog(callerWindow, Qt::Dialog | Qt::FramelessWindowHint),
      st_(state),
      target_(target),
      caller_(callerWindow) {
    setObjectName(QStringLiteral("IPAFrm"));
    // Must stay off: ShowIPAFrm owns the dialog as a stack object, which must not be deleted on
    // close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(ClientWidth, ClientHeight);
    // Each opening starts with the first candidate highlighted.
    st_.CandSelIndex = 0;

    QFont captionFont(CaptionFontFamily());
    captionFont.setPixelSize(12);
    frontLabel_ = new QLabel(this);
    frontLabel_->setObjectName(QStringLiteral("FrontLabel"));
    frontLabel_->setFont(captionFont);
    backLabel_ = new QLabel(QStringLiteral("数字の0で閉じます"), this);
    backLabel_->setObjectName(QStringLiteral("BackLabel"));
    backLabel_->setFont(captionFont);
    backLabel_->adjustSize();
    // The back label is right-aligned 4 pixels from the edge; the front label takes the width to
    // its left, minus an 8-pixel gap.
    backLabel_->setGeometry(ClientWidth - 4 - backLabel_->width(), 0, backLabel_->width(), TopStripHeight);
    frontLabel_->setGeometry(4, 0, backLabel_->x() - 8, TopStripHeight);

    strip_ = new TIPACandStrip(this);
    strip_->setGeometry(0, TopStripHeight, ClientWidth, ClientHeight - TopStripHeight);
    // Runs last because it uses the labels and the strip created above.
    DrawCandidate();
}

QWidget* TIPAFrm::CandidateStrip() const { return strip_; }

QRect TIPAFrm::boxRect(int i) const {
    const int stripW = ClientWidth;
    const int stripH = ClientHeight - TopStripHeight;
    // For a 300-pixel strip 48 pixels high, w = 298/9 = 33: box i starts at x = 2 + 33i, is 31
    // wide, and spans y 14 to 47 (48·3/10 = 14, height 48·7/10 = 33).
    const int w = (stripW - 2) / 9;
    return {2 + i * w, stripH * 3 / 10, w - 2, stripH * 7 / 10};
}

QColor TIPAFrm::boxColor(int i) const {
    if (i >= st_.CandCnt) return kSilver;
    return i == st_.CandSelIndex ? kAqua : QColor(Qt::white);
}

QString TIPAFrm::boxText(int i) const {
    if (i < 0 || i >= st_.CandCnt) return {};
    return visibleSymbol(st_.CandAr[static_cast<std::size_t>(i)]);
}

void TIPAFrm::DrawCandidate() {
    // With no candidates the label is blank; otherwise it shows the highlighted symbol's code and
    // name.
    const QString info =
        st_.CandCnt > 0 ? qs(GetIPAInfo(st_.CandAr[static_cast<std::size_t>(st_.CandSelIndex)])) : QString();
    // Long names ("曲アクセント(下声:タイ語)") get a smaller size rather than losing their end.
    QFont f = frontLabel_->font();
    // Tries sizes from 12 down to 8 pixels and keeps the first that fits; if none fits, 8 stays
    // and the tool tip still carries the whole text.
    for (int px = 12; px >= 8; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(info) <= frontLabel_->width()) break;
    }
    frontLabel_->setFont(f);
    frontLabel_->setText(info);
    frontLabel_->setToolTip(info);
    strip_->update();
}

void TIPAFrm::moveHighlight(int delta) {
    if (st_.CandCnt <= 0) return;
    // Wraps in both directions; adding CandCnt turns a negative remainder positive. With 5
    // candidates and the highlight at 0, delta −1 gives ((−1 % 5) + 5) % 5 = 4.
    st_.CandSelIndex = ((st_.CandSelIndex + delta) % st_.CandCnt + st_.CandCnt) % st_.CandCnt;
    DrawCandidate();
}

void TIPAFrm::choose(int k) {
    if (k < 0 || k >= st_.CandCnt) return;
    const QString symbol = qs(st_.CandAr[static_cast<std::size_t>(k)]);
    // The QPointer is null if the field was destroyed, and then nothing is inserted.
    QWidget* target = target_.data();
    accept();
    if (!target) return;
    InsertAtCaret(target, symbol);
    // Reactivates the field's window and focuses the field so typing continues there after the
    // modal window closes.
    target->window()->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
}

void TIPAFrm::keyPressEvent(QKeyEvent* e) {
    const QString text = e->text();
    switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Space: moveHighlight(1); return;
    case Qt::Key_Left: moveHighlight(-1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: choose(st_.CandSelIndex); return;
    default: break;
    }
    if (text.size() == 1) {
        const QChar c = text.front();
        if (c == QChar(0x3000)) {  // the ideographic space of Japanese input
            moveHighlight(1);
            return;
        }
        if (c == u'0') {
            reject();
            return;
        }
        if (c >= u'1' && c <= u'9') {
            // Digit k selects candidate k−1; digits past the end of the list are ignored and the
            // window stays open.
            const int k = c.unicode() - u'1';
            if (k < st_.CandCnt) choose(k);
            return;
        }
    }
    // Every other key does nothing (Esc included: the window closes through 0 or a choice).
}

QPoint TIPAFrm::placement() const {
    QWidget* caller = caller_.data();
    QWidget* target = target_.data();
    // Either pointer becomes null once its widget is destroyed; the window then keeps its current
    // position.
    if (!caller || !target) return pos();
    int x = 0;
    int bottom = 0;
    if (st_.CallNumber == CallMainPronunciation) {
        // Just below the main window's menu and tool bar, 36 pixels in from its left edge.
        x = caller->frameGeometry().left() + 36;
        // Without a central widget, the top of the caller itself is used.
        QWidget* central = caller;
        if (auto* mw = qobject_cast<QMainWindow*>(caller); mw && mw->centralWidget())
            central = mw->centralWidget();
        bottom = central->mapToGlobal(QPoint(0, 0)).y();
    } else if (st_.CallNumber >= CallRegistration && st_.CallNumber <= CallSearch) {
        // Just above the field that asked, slightly right of its left edge.
        const QPoint g = target->mapToGlobal(QPoint(0, 0));
        x = g.x() + 36;
        bottom = g.y();
    } else {
        return pos();
    }
    // The window's bottom edge is placed at `bottom`, so the window opens above that line.
    QPoint p(x, bottom - height());
    // Never off the screen: the user must see what is offered.
    if (QScreen* screen = caller->screen()) {
        const QRect avail = screen->availableGeometry();
        // The same clamp as for the guide: the max keeps the bounds in order when the window is
        // wider or taller than the screen.
        p.setX(std::clamp(p.x(), avail.left(), std::max(avail.left(), avail.right() - width() + 1)));
        p.setY(std::clamp(p.y(), avail.top(), std::max(avail.top(), avail.bottom() - height() + 1)));
    }
    return p;
}

void TIPAFrm::showEvent(QShowEvent* e) {
    // Moved before the base show event so the window appears directly in its place.
    move(placement());
    QDialog::showEvent(e);
}

bool InsertAtCaret(QWidget* field, const QString& text) {
    if (auto* le = qobject_cast<QLineEdit*>(field)) {
        le->insert(text);  // replaces the selection; caret after the text
        return true;
    }
    if (auto* pe = qobject_cast<QPlainTextEdit*>(field)) {
        // textCursor returns a copy, so the cursor is set back to move the widget's own caret past
        // the inserted text.
        QTextCursor c = pe->textCursor();
        c.insertText(text);
        pe->setTextCursor(c);
        return true;
    }
    if (auto* te = qobject_cast<QTextEdit*>(field)) {
        QTextCursor c = te->textCursor();
        c.insertText(text);
        te->setTextCursor(c);
        return true;
    }
    return false;
}

void ShowIPAFrm(QWidget* target) {
    if (!target) return;
    // Parented to the field's window; exec blocks until the window is accepted or rejected, and
    // the stack object is destroyed on return.
    TIPAFrm frm(CandState(), target, target->window());
    frm.exec();
}

}  // namespace quillora::ipa
