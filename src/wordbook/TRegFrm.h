// The registration window (単語登録, F4): a new word from what the user has just typed in the
// main window, appended to the open book or inserted above a chosen number.
#pragma once

#include "wordbook/TWordFrmBase.h"

class QComboBox;

namespace quillora::wordbook {

class TRegFrm : public TWordFrmBase {
    Q_OBJECT
public:
    explicit TRegFrm(MainFrmWordBook& wb, QWidget* parent = nullptr);

    QComboBox* NoBox() const { return noBox_; }            // "No" 1..n
    QPushButton* InsertButton() const { return insert_; }  // "挿入"
    QPushButton* AddButton() const { return add_; }        // "追加 (F8)"

    void AddExecute();     // 追加 (F8)
    void InsertExecute();  // 挿入

protected:
    void F8Execute() override { AddExecute(); }

private:
    void finish(std::size_t newRow);

    QComboBox* noBox_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* add_ = nullptr;
};

}  // namespace quillora::wordbook
