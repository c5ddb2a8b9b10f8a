// Creation (単語帳の新規作成, TNewFrm) and properties (単語帳のプロパティ変更, TChPropFrm) of a
// word book. Both windows show a file or folder at the top, then title, group and the three
// problem types.
#pragma once

#include "wordbook/core/utx_format.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillora::wordbook {

class MainFrmWordBook;

class TBookFrmBase : public QDialog {
    Q_OBJECT
public:
    QLineEdit* TopField() const { return top_; }
    QLineEdit* TitleEdit() const { return title_; }
    QLineEdit* GroupEdit() const { return group_; }
    QRadioButton* TypeRadio(int i) const { return radios_.at(static_cast<std::size_t>(i)); }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    struct Captions {
        QString window, topHeading, topNote, section, title, group, type, okText;
        QStringList notes;
    };
    TBookFrmBase(MainFrmWordBook& wb, const Captions& c, QWidget* parent);
    // 0, 1 or 2 by the radio button that is on.
    int chosenType() const;
    // Title and group, trimmed, both present; otherwise the warning and false.
    bool checkTitleAndGroup(std::u16string& title, std::u16string& group);
    virtual void OkExecute() = 0;
    bool eventFilter(QObject* obj, QEvent* e) override;

    MainFrmWordBook& wb_;

private:
    QLineEdit* top_ = nullptr;
    QLineEdit* title_ = nullptr;
    QLineEdit* group_ = nullptr;
    std::array<QRadioButton*, 3> radios_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

class TNewFrm : public TBookFrmBase {
    Q_OBJECT
public:
    explicit TNewFrm(MainFrmWordBook& wb, QWidget* parent = nullptr);
    // "作成": the save dialog, then the blank book (asking first before replacing a file).
    void CreateExecute();

protected:
    void OkExecute() override { CreateExecute(); }
};

}  // namespace quillora::wordbook
