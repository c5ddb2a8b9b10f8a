// The Thai lower page (tab "FirstPage"): unshifted Kedmanee or Pattachote keys.
#pragma once

#include "thai_input/TKeybdPage.h"

class TLowerPage : public TThaiKeybdPage {
    Q_OBJECT

public:
    explicit TLowerPage(QWidget* parent = nullptr);

    // Layout pass (run by every resize, by a selection change and by a main font change).
    void AdjustLowerPage() { Adjust(); }
    // Caption refresh from the table of the selection, with hints.
    void SetLowerCaption2(int imeIndex) { SetCaption2(imeIndex); }
    // The 48 character keys in index order, filled by the layout pass.
    const std::array<TKeybdButton*, quillora::thai::kKeyCount>& LowerBtn() const { return keys_; }
};
