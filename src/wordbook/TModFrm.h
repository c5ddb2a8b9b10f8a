// The edit window (単語編集, F5): the selected word of the word list, changed in place.
#pragma once

#include "wordbook/TWordFrmBase.h"

namespace quillora::wordbook {

class TModFrm : public TWordFrmBase {
    Q_OBJECT
public:
    explicit TModFrm(MainFrmWordBook& wb, QWidget* parent = nullptr);

    QPushButton* ApplyButton() const { return apply_; }  // "反映 (F8)"
    void ApplyExecute();

protected:
    void F8Execute() override { ApplyExecute(); }
    void showEvent(QShowEvent* e) override;

private:
    int row_ = -1;  // the row being edited (0-based), -1 for none
    QPushButton* apply_ = nullptr;
};

}  // namespace quillora::wordbook
