// The Thai upper page (tab "ShiftKey+"): shifted Kedmanee or Pattachote keys.
#pragma once

#include "thai_input/TKeybdPage.h"

class TUpperPage : public TThaiKeybdPage {
    Q_OBJECT

public:
    explicit TUpperPage(QWidget* parent = nullptr);

    // Layout pass (run by every resize, by a selection change and by a main font change).
    void AdjustUpperPage() { Adjust(); }
    void SetUpperCaption2(int imeIndex) { SetCaption2(imeIndex); }
    // The 48 character keys in index order, filled by the layout pass.
    const std::array<TKeybdButton*, quillora::thai::kKeyCount>& UpperBtn() const { return keys_; }
};
