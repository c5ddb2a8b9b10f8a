// "Pattern": the description of one pattern number from "refPattern.txt" (opened from the
// laboratory's "参照" button). Read-only fields, white while they hold text.
#pragma once

#include "pronunciation/engine/yomi_options.h"

#include <QDialog>

#include <filesystem>

class QLineEdit;
class QPushButton;

namespace quillora::pronun {

struct LaboFonts {
    QString thai;      // SysMainFont
    QString japanese;  // "Yu Gothic UI" on Windows
    QString ipa;       // "Segoe UI" on Windows
};

class TPatFrm : public QDialog {
    Q_OBJECT
public:
    // Fills the fields for opt.PatNum (nothing for -1) from `refPatternFile`, showing the codes
    // under the options in force.
    TPatFrm(QWidget* parent, const yomi::YomiOptions& opt, const std::filesystem::path& refPatternFile,
            const LaboFonts& fonts);

    QLineEdit* Edit1() const { return edit_[0]; }  // pattern number
    QLineEdit* Edit2() const { return edit_[1]; }  // letter composition
    QLineEdit* Edit3() const { return edit_[2]; }  // vowel IPA
    QLineEdit* Edit4() const { return edit_[3]; }  // vowel kana
    QLineEdit* Edit5() const { return edit_[4]; }  // note
    QPushButton* Button1() const { return button1_; }

private:
    void setField(int i, const QString& text);

    QLineEdit* edit_[5] = {};
    QPushButton* button1_ = nullptr;
};

}  // namespace quillora::pronun
