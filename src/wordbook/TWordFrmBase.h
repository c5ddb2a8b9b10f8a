// What the registration window (TRegFrm) and the edit window (TModFrm) share: the five fields
// laid out for the open book's problem type, the convert button and its lamp, the keys F3, F7
// and F8, the keyboard layout each field asks for, the check before a change and the
// remembered geometry.
#pragma once

#include "wordbook/core/word_book.h"

#include <QDialog>
#include <QRect>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGridLayout;
class QHBoxLayout;

namespace quillora::app {
class TLamp;
}

namespace quillora::wordbook {

class MainFrmWordBook;

class TWordFrmBase : public QDialog {
    Q_OBJECT
public:
    // Fields, under the names the behaviour gives them.
    QLineEdit* LabeledEdit1() const { return word_; }      // main-language word
    QPlainTextEdit* Memo2() const { return pron_; }        // pronunciation / sentence / instruction
    QLineEdit* LabeledEdit3() const { return kana_; }      // kana (vocabulary books only)
    QLineEdit* LabeledEdit4() const { return japanese_; }  // Japanese
    QPlainTextEdit* Memo1() const { return notes_; }       // notes
    QPushButton* ConvertButton() const { return convert_; }
    app::TLamp* Indicator() const { return lamp_; }
    QLabel* PronLabel() const { return pronLabel_; }
    QPushButton* CancelButton() const { return cancel_; }

    // "変換" / F7: the engine reads the word field (vocabulary books only).
    void ConvertExecute();

protected:
    // callNumber: the caller code of the IPA candidate window (1 registration, 2 edit).
    TWordFrmBase(MainFrmWordBook& wb, int callNumber, QRect& remembered, QWidget* parent = nullptr);

    // F8: add (registration) or apply (edit).
    virtual void F8Execute() = 0;
    // Both the word and the Japanese filled in; otherwise the warning, and false.
    bool CheckFields();
    // The row of the fields (trimmed, line breaks escaped, placed by 英和).
    Row BuildRowFromFields() const;
    // Adds the bottom row of buttons; the base puts キャンセル at its end.
    QHBoxLayout* buttonRow() const { return buttons_; }
    // Empties the main window's input and pronunciation areas when RegClearFlg is on.
    void clearMainAreasIfWanted();
    void applyRememberedGeometry();
    // Puts text with CR LF line ends into a memo (which keeps LF).
    static void setMemoText(QPlainTextEdit* memo, const std::u16string& text);

    bool eventFilter(QObject* obj, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

    MainFrmWordBook& wb_;
    ProblemType type_;

private:
    void fieldEntered(QObject* field);
    void attachIpaInput(int callNumber);

    QRect& remembered_;
    QLineEdit* word_ = nullptr;
    QPlainTextEdit* pron_ = nullptr;
    QLineEdit* kana_ = nullptr;
    QLineEdit* japanese_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLabel* pronLabel_ = nullptr;
    QLabel* kanaLabel_ = nullptr;
    QPushButton* convert_ = nullptr;
    QPushButton* cancel_ = nullptr;
    app::TLamp* lamp_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
};

}  // namespace quillora::wordbook
