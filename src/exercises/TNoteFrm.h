// The note window of the exercises ("備考"): the current word's notes, read only.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace quillora::exercises {

class TNoteFrm : public QDialog {
    Q_OBJECT
public:
    TNoteFrm(const QString& note, QWidget* parent);
    QPlainTextEdit* Memo1() const { return memo_; }

private:
    QPlainTextEdit* memo_;
};

}  // namespace quillora::exercises
