/*
 * Builds a read-only dialog of five labelled fields and three notes, then fills it for opt.PatNum
 * by looking that number up in the reference pattern file and decoding its composition, IPA and
 * kana codes under the options in force. setField both writes a field and colours it, so every
 * field is first set empty and only filled when a pattern number is given. The window is centred
 * over the parent's top-level window.
 */
#include "pronunciation/TPatFrm.h"

#include "pronunciation/engine/kana.h"
#include "pronunciation/engine/notation.h"
#include "pronunciation/engine/ref_pattern.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillora::pronun {

TPatFrm::TPatFrm(QWidget* parent, const yomi::YomiOptions& opt, const std::filesystem::path& refPatternFile,
                 const LaboFonts& fonts)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Pattern"));
    auto* form = new QFormLayout;
    const char* labels[5] = {"パターン番号：", "文字構成：", "母音 IPA：", "母音 カナ：", "参考："};
    for (int i = 0; i < 5; ++i) {
        edit_[i] = new QLineEdit(this);
        edit_[i]->setReadOnly(true);
        edit_[i]->setMinimumWidth(360);
        form->addRow(QString::fromUtf8(labels[i]), edit_[i]);
    }
    QFont base = edit_[0]->font();
    QFont thai(fonts.thai);
    // QFont::pointSize() returns -1 for a pixel-sized font, so qMax keeps the Thai size positive:
    // a base of -1 gives 6, a base of 9 gives 14.
    thai.setPointSize(qMax(1, base.pointSize()) + 5);
    edit_[1]->setFont(thai);
    edit_[2]->setFont(QFont(fonts.ipa, base.pointSize()));
    edit_[3]->setFont(QFont(fonts.japanese, base.pointSize()));
    edit_[4]->setFont(QFont(fonts.japanese, base.pointSize()));
    // Only the pattern-number field gets an object name, so it alone can be found by name.
    edit_[0]->setObjectName(QStringLiteral("Edit1"));

    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    for (const char* note : {"※備考1：　□は頭子音", "※備考2：　■は末子音、IPAはn音で代表させています。",
                             "※備考3：　▽は声調符号"})
        v->addWidget(new QLabel(QString::fromUtf8(note), this));
    button1_ = new QPushButton(QStringLiteral("閉じる"), this);
    // Without this, the button could become the dialog's default when it takes focus, and Enter
    // would close the window.
    button1_->setAutoDefault(false);
    connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button1_);
    v->addLayout(row);

    // Runs before the lookup so every field starts with the empty-field colour; for PatNum -1 they
    // all stay that way.
    for (int i = 0; i < 5; ++i) setField(i, QString());
    if (opt.PatNum != -1) {
        const yomi::PatternInfo p = yomi::SearchPatInfo(opt.PatNum, refPatternFile);
        setField(0, QString::number(opt.PatNum));
        setField(1, QString::fromStdU16String(yomi::DecodePat(p.composition, opt)));
        setField(2, QString::fromStdU16String(yomi::DecodeIpa(p.ipa, opt)));
        setField(3, QString::fromStdU16String(yomi::DecodeKana(p.kana, opt)));
        setField(4, QString::fromStdU16String(p.note));
    }
    // adjustSize comes first so that rect() already has the final size when the centre is worked
    // out; without a parent, the placement is left to the window system.
    if (parent) {
        adjustSize();
        const QWidget* top = parent->window();
        move(top->frameGeometry().center() - rect().center());
    }
}

void TPatFrm::setField(int i, const QString& text) {
    edit_[i]->setText(text);
    // White while it holds text, the button face while empty.
    QPalette pal = edit_[i]->palette();
    // Uses the dialog's own Button colour, so an empty field matches the dialog face.
    pal.setColor(QPalette::Base, text.isEmpty() ? palette().color(QPalette::Button) : QColor(Qt::white));
    edit_[i]->setPalette(pal);
}

}  // namespace quillora::pronun
