// The IPA input guide: how the trigger keys work, and every trigger with all its candidates as
// a grid whose cells tell the symbol's code and Japanese name as a tool tip. Changes nothing.
#pragma once

#include <QDialog>

class QScrollArea;

namespace quillora::ipa {

class TGuideFrm : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 444;
    static constexpr int ClientHeight = 421;
    static constexpr int Rows = 29;
    static constexpr int Columns = 10;

    explicit TGuideFrm(QWidget* parent = nullptr);

    // The cell of row r (trigger order ":", "@", "/", "A".."Z") and column c (0 the trigger).
    QWidget* cell(int r, int c) const;
    QScrollArea* ScrollBox() const { return scrollBox_; }

private:
    QScrollArea* scrollBox_ = nullptr;
    QWidget* cells_[Rows][Columns] = {};
};

}  // namespace quillora::ipa
