// The Latin upper page (tab "大文字").
#pragma once

#include "thai_input/TKeybdPage.h"

class TSecondPage : public TLatinKeybdPage {
    Q_OBJECT

public:
    explicit TSecondPage(QWidget* parent = nullptr);

    // Layout pass (run by every resize, by a selection change and by a main font change).
    void AdjustSecondPage() { Adjust(); }
    void SetUpperCaption() { SetCaption(); }
    // The 48 character keys in index order, filled by the layout pass.
    const std::array<QToolButton*, quillora::thai::kKeyCount>& UpperSpBtn() const { return keys_; }
};
