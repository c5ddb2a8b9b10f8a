// Transfer ("転送", F9): the input area's or the pronunciation line's text goes to the
// clipboard as formatted text in its transfer font and as plain text, and, with auto paste
// on, into the window of the application used last, by a synthesized Ctrl+V.
//
// The destination is learnt while this program is in the background: every 100 ms
// (SearchTimer) the foreground window becomes the destination unless it is the desktop, a
// panel or dock, or one of our own windows. Where the system cannot name or raise other
// windows or inject keys (Wayland, no display), the text still goes to the clipboard and the
// user is told to paste by hand; the destination then never becomes known.
#pragma once

#include "platform/platform.h"
#include "thai_input/core/transfer.h"

#include <QObject>
#include <QString>

#include <functional>

class QFont;
class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class QTextEdit;
class QTimer;

namespace quillora::thai {

class TTransfer : public QObject {
    Q_OBJECT
public:
    struct Env {
        platform::Platform* platform = nullptr;
        QPlainTextEdit* Memo1 = nullptr;  // the input area
        QLineEdit* Edit1 = nullptr;       // the pronunciation line
        QTextEdit* RichBuffer = nullptr;  // carries the input area's transfer font
        QTextEdit* IPABuffer = nullptr;   // carries the pronunciation's transfer font
        std::function<bool()> TSMainFlg;  // source: true = input area
        std::function<bool()> AutoPasteFlg;
        std::function<bool()> TransClearFlg;
        std::function<void(const QString&)> information;  // a notice with the single button はい
    };

    // The message when the text could only be put on the clipboard.
    static const QString NoDestMessage;
    // ... when this system cannot raise other windows or inject keys at all.
    static const QString NoAutoPasteMessage;
    // ... when the synthesized Ctrl+V could not be sent.
    static const QString PasteFailedMessage;

    TTransfer(Env env, QObject* parent);

    // TransferExecute: F9. Nothing happens for an empty source.
    void TransferExecute();
    // AutoPaste: raise the destination, then paste 100 ms later; or forget it with a message.
    void AutoPaste();
    // CantAutoPaste: forget the destination.
    void CantAutoPaste();
    // The application came to the front / went to the background.
    void ApplicationActivate();
    void ApplicationDeactivate();
    void SearchTimerTimer();
    void PasteTimerTimer();

    const TransferDest& dest() const { return dest_; }
    QTimer* SearchTimer() const { return searchTimer_; }
    QTimer* PasteTimer() const { return pasteTimer_; }

    // The clipboard contents for `text` in `font`: HTML with the font's family, point size and
    // weight, and the plain text.
    static QMimeData* MakeMimeData(const QString& text, const QFont& font);

signals:
    // The destination became known (caption names it) or was forgotten (caption "Quillora").
    void destinationChanged(bool known, const QString& caption);

private:
    bool canAutoPaste() const;
    bool isOwnWindow(platform::WindowId w) const;

    Env env_;
    TransferDest dest_;
    QTimer* searchTimer_ = nullptr;
    QTimer* pasteTimer_ = nullptr;
};

}  // namespace quillora::thai
