// The Latin lower page (tab "小文字").
#pragma once

#include "thai_input/TKeybdPage.h"

class TFirstPage : public TLatinKeybdPage {
    Q_OBJECT

public:
    explicit TFirstPage(QWidget* parent = nullptr);

    // Layout pass (run by every resize, by a selection change and by a main font change).
    void AdjustFirstPage() { Adjust(); }
    void SetLowerCaption() { SetCaption(); }
    // The 48 character keys in index order, filled by the layout pass.
    const std::array<QToolButton*, quillora::thai::kKeyCount>& LowerSpBtn() const { return keys_; }
};
