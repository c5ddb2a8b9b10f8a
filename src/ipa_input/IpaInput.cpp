/*
 * Installs a per-field event filter that swallows a trigger key and opens the candidate window
 * instead. On a single-character key press without Ctrl, Alt or Meta, while the mode callback
 * allows it, the filter records the trigger in the shared candidate state. It then fills the
 * candidate list, stores the caller code and runs ShowIPAFrm modally. For the main pronunciation
 * line it also closes any visible candidate window when focus moves to another control.
 */
#include "ipa_input/IpaInput.h"

#include "ipa_input/TIPAFrm.h"
#include "ipa_input/core/ipa_symbols.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace quillora::ipa {

namespace {

class IpaTriggerFilter : public QObject {
public:
    // The filter is parented to the field, so Qt destroys it together with the field.
    IpaTriggerFilter(QWidget* field, int callNumber, std::function<bool()> ipaMode)
        : QObject(field), field_(field), callNumber_(callNumber), ipaMode_(std::move(ipaMode)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (obj != field_) return false;
        if (e->type() == QEvent::KeyPress) return keyPress(static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::FocusOut) focusOut(static_cast<QFocusEvent*>(e));
        return false;
    }

private:
    bool keyPress(QKeyEvent* e) {
        // Shortcuts (Ctrl+A, Alt+letter) are not typed characters.
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString text = e->text();
        if (text.size() != 1) return false;
        // An empty callback counts as always being in IPA mode.
        if (ipaMode_ && !ipaMode_()) return false;
        IpaCandidateState& st = CandState();
        // IsTrigger also stores the key in st.Trigger, which the next line reads, so this order
        // must hold.
        if (!IsTrigger(text.front().unicode(), st)) return false;
        SetCandAr(st.Trigger, st);
        // Set before the window opens because the window's placement reads CallNumber.
        st.CallNumber = callNumber_;
        ShowIPAFrm(field_);
        return true;  // the trigger itself is never inserted
    }

    void focusOut(QFocusEvent* e) {
        // Leaving the pronunciation line for another control closes an open candidate window;
        // the window taking the focus itself is not leaving.
        if (callNumber_ != CallMainPronunciation) return;
        // These reasons mean another window or popup took activation, such as the candidate window
        // opening; closing on them would shut the window as it appears.
        if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* frm = qobject_cast<TIPAFrm*>(w); frm && frm->isVisible()) frm->reject();
        }
    }

    QWidget* field_;
    int callNumber_;
    std::function<bool()> ipaMode_;
};

}  // namespace

void AttachIpaInput(QWidget* field, int callNumber, std::function<bool()> ipaMode) {
    if (!field) return;
    field->installEventFilter(new IpaTriggerFilter(field, callNumber, std::move(ipaMode)));
}

}  // namespace quillora::ipa
