// Input-method switching wired into the main window: the selection menu "IME選択(&I)", what a
// selection changes on the keyboard pages, the layout each field asks for on entry, F3, and
// the alphabet chart button.
#pragma once

#include "app/FeatureContext.h"
#include "thai_input/core/ime_switch.h"

#include <QObject>

namespace quillora::app {

class MainFrmIme : public QObject {
    Q_OBJECT
public:
    // Installs itself as the process-wide input-method switch for the main window's life.
    explicit MainFrmIme(const FeatureContext& ctx);
    ~MainFrmIme() override;

    thai::ImeSwitch& ime() { return ime_; }

    // SetImeProperty2: applies a selection to the pages, labels and shared values.
    // `keepUserFont`: the start applies the stored selection but keeps the stored input font
    // (the user's choice); only choosing a selection sets its default font.
    void SetImeProperty2(int imeIdx, bool keepUserFont = false);
    // MicrosoftIME1Click / N42Click / N43Click: choose a selection from the menu.
    void ChooseIme(int imeIndex);
    // SpeedButton8Click: opens the alphabet chart unless it is open.
    void OpenAlphabetChart();

private:
    FeatureContext ctx_;
    thai::ImeSwitch ime_;
};

// Connects input-method switching to the main window (called once by WireMainWindow).
MainFrmIme* WireInputMethod(const FeatureContext& ctx);

}  // namespace quillora::app
