/*
 * Builds the hiragana-to-Thai dialog and drives its three conversion steps. Each step button reads
 * its own field, loads only the tables it needs from tableFolder_ at that moment through the
 * kana_conv functions, and writes the result into the next field with finishStep. The user can
 * therefore correct any field before starting the next step. The event filter switches the input
 * method as focus enters each field and turns Enter into a click on that field's button. The red
 * notice label dropped_ is shared by the steps: it names missing tables or the IPA tokens that
 * step 3 left out, and ClearExecute empties it.
 */
#include "kana_tool/TJTConvFrm.h"

#include "app/Dialogs.h"
#include "thai_input/core/ime_switch.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillora::kana {

TJTConvFrm::TJTConvFrm(QWidget* parent, platform::Platform& platform, app::Dialogs& dialogs,
                       std::filesystem::path tableFolder, bool& AO_flg, const Fonts& fonts)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      platform_(platform),
      dialogs_(dialogs),
      tableFolder_(std::move(tableFolder)),
      ao_(AO_flg) {
    setObjectName(QStringLiteral("TJTConvFrm"));
    setWindowTitle(QStringLiteral("ひらがなタイ文字変換ツール"));

    clear_ = new QToolButton(this);
    clear_->setText(QStringLiteral("クリア\nF2"));
    clear_->setMinimumSize(64, 44);
    connect(clear_, &QToolButton::clicked, this, &TJTConvFrm::ClearExecute);
    auto* notes = new QVBoxLayout;
    notes->setSpacing(0);
    for (const char* n : {"1. ひらがなを入れてEnterを押していくと変換できます。",
                          "2. 助詞のは、への後ろに全角スペースで[wa][e]になります。",
                          "3. 発音記号で有気のhを取ると字は換わります。"})
        notes->addWidget(new QLabel(QString::fromUtf8(n), this));
    link_ = new QLabel(
        QStringLiteral("4.<a href=\"translate\">Google翻訳</a>にコピーし、読み上げで確認します。"), this);
    link_->setTextFormat(Qt::RichText);
    link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(link_, &QLabel::linkActivated, this, [this](const QString&) { LinkClick(); });
    notes->addWidget(link_);
    auto* header = new QHBoxLayout;
    header->addWidget(clear_, 0, Qt::AlignTop);
    header->addLayout(notes, 1);

    // pointSize() is -1 for a pixel-sized font; the floor of 1 keeps every field font at a
    // positive size.
    const int base = qMax(1, font().pointSize());
    // Entry 0 is unused so that these arrays, edit_ and button_ are all indexed by field number
    // 1..4.
    const char* labels[5] = {nullptr, "ひらがな:", "ローマ字:", "発音記号:", "タイ文字:"};
    const QFont fieldFonts[5] = {QFont(), QFont(fonts.japanese, base + 1), QFont(fonts.ipa, base + 2),
                                 QFont(fonts.ipa, base + 2), QFont(fonts.thai, base + 5)};
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    for (int n = 1; n <= 4; ++n) {
        edit_[n] = new QLineEdit(this);
        edit_[n]->setFont(fieldFonts[n]);
        // Focus and key events of the four fields pass through eventFilter, which switches the
        // input method and handles Enter.
        edit_[n]->installEventFilter(this);
        button_[n] = new QPushButton(n == 4 ? QStringLiteral("COPY") : QStringLiteral("変換"), this);
        // An auto-default button would fire on Enter anywhere in the dialog; here Enter is routed
        // per field by the filter instead.
        button_[n]->setAutoDefault(false);
        grid->addWidget(new QLabel(QString::fromUtf8(labels[n]), this), n - 1, 0);
        grid->addWidget(edit_[n], n - 1, 1);
        grid->addWidget(button_[n], n - 1, 2, Qt::AlignVCenter);
    }
    grid->setColumnStretch(1, 1);
    connect(button_[1], &QPushButton::clicked, this, &TJTConvFrm::Button1Click);
    connect(button_[2], &QPushButton::clicked, this, &TJTConvFrm::Button2Click);
    connect(button_[3], &QPushButton::clicked, this, &TJTConvFrm::Button3Click);
    connect(button_[4], &QPushButton::clicked, this, &TJTConvFrm::Button4Click);

    // Tokens the Thai table does not know are left out of the Thai text: say how many. A
    // missing table is told here too.
    dropped_ = new QLabel(this);
    dropped_->setStyleSheet(QStringLiteral("color: #b00000;"));
    dropped_->setWordWrap(true);

    checkBox1_ = new QCheckBox(QStringLiteral("語頭と語中のアの段、オの段を長音にする。"), this);
    checkBox1_->setChecked(ao_);
    // ao_ refers to the caller's stored flag, so a toggle is stored at once and the next step 2
    // reads it.
    connect(checkBox1_, &QCheckBox::toggled, this, [this](bool on) { ao_ = on; });
    button_[5] = new QPushButton(QStringLiteral("閉じる"), this);
    button_[5]->setAutoDefault(false);
    connect(button_[5], &QPushButton::clicked, this, &QDialog::accept);
    auto* footer = new QHBoxLayout;
    footer->addWidget(checkBox1_);
    footer->addStretch();
    footer->addWidget(button_[5]);

    auto* v = new QVBoxLayout(this);
    v->addLayout(header);
    v->addLayout(grid);
    v->addWidget(dropped_);
    v->addLayout(footer);

    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WindowShortcut);
    connect(f2, &QShortcut::activated, this, &TJTConvFrm::ClearExecute);

    setMinimumWidth(680);
    resize(680, 321);
    // Height is fixed at 321 or the layout's hint, whichever is larger; only the width can grow
    // beyond 680.
    setFixedHeight(qMax(321, sizeHint().height()));
}

void TJTConvFrm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only a show requested by the program moves focus to the hiragana field; a spontaneous show,
    // such as restoring from minimized, keeps the user's focus.
    if (!e->spontaneous()) edit_[1]->setFocus();
}

bool TJTConvFrm::eventFilter(QObject* obj, QEvent* e) {
    for (int n = 1; n <= 4; ++n) {
        if (obj != edit_[n]) continue;
        if (e->type() == QEvent::FocusIn) {
            // Each FocusIn re-selects the input method, so moving between fields in any order
            // always gives the one that field expects.
            if (n == 1) thai::LoadMsJpIme();     // Japanese input (hiragana)
            else if (n == 4) thai::LoadGaIme();  // the chosen Thai layout
            else thai::LoadIPAIme();             // Japanese layout, input method off
        } else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter runs the field's button and goes no further.
                button_[n]->click();
                // Consuming the key keeps the line edit and the dialog from also acting on Enter.
                return true;
            }
        }
    }
    return QDialog::eventFilter(obj, e);
}

// Focus moves to the filled field, so the next Enter there runs the next step: romaji written into
// field 2 plus Enter runs Button2Click.
void TJTConvFrm::finishStep(int target, const QString& text) {
    edit_[target]->setText(text);
    edit_[target]->setFocus();
    edit_[target]->setCursorPosition(text.size());
}

// The notice is written only when something is missing; otherwise it is left as it was and the
// caller decides.
bool TJTConvFrm::tellMissing(std::initializer_list<std::filesystem::path> tables) {
    const std::vector<std::filesystem::path> missing = MissingKanaTables(tables);
    if (missing.empty()) return false;
    QStringList names;
    for (const auto& p : missing) names << QString::fromStdU16String(p.filename().u16string());
    dropped_->setText(
        QStringLiteral("表ファイル %1 が見つかりません（表フォルダ：%2）")
            .arg(names.join(QStringLiteral("、")), QString::fromStdU16String(tableFolder_.u16string())));
    return true;
}

void TJTConvFrm::Button1Click() {
    const QString in = edit_[1]->text();
    // An empty field starts nothing, and the later fields keep their text.
    if (in.isEmpty()) return;
    // GetKanaToRome asks this once for each special phrase found in the input; a yes makes that
    // phrase convert as a whole.
    const auto ask = [this](const std::u16string& q) {
        return dialogs_.question(this, QString::fromStdU16String(q));
    };
    const KanaFiles files = KanaFilesIn(tableFolder_);
    // The result is not checked: the step still runs without the tables, and kana then pass
    // through.
    tellMissing({files.kanaRome, files.nSpecial});
    finishStep(2, QString::fromStdU16String(GetKanaToRome(in.toStdU16String(), files, ask)));
}

void TJTConvFrm::Button2Click() {
    const QString in = edit_[2]->text();
    if (in.isEmpty()) return;
    const KanaFiles files = KanaFilesIn(tableFolder_);
    tellMissing({files.romeIpa});
    finishStep(3, QString::fromStdU16String(GetRomeToIPA(in.toStdU16String(), files, ao_)));
}

void TJTConvFrm::Button3Click() {
    const QString in = edit_[3]->text();
    if (in.isEmpty()) return;
    const KanaFiles files = KanaFilesIn(tableFolder_);
    const ThaiResult r = GetIPAToThai(in.toStdU16String(), files);
    // The missing-table notice wins over the dropped-token count, since a missing table would make
    // every token dropped.
    if (tellMissing({files.ipaThai})) {
        // without the table every token is dropped; the notice names the missing file instead
    } else if (r.dropped > 0) {
        QStringList tokens;
        for (const auto& t : r.droppedTokens) tokens << QString::fromStdU16String(t);
        dropped_->setText(QStringLiteral("タイ文字表にない発音記号 %1 個を省きました：%2")
                              .arg(r.dropped)
                              .arg(tokens.join(QLatin1Char(' '))));
    } else {
        dropped_->clear();
    }
    finishStep(4, QString::fromStdU16String(r.thai));
}

void TJTConvFrm::Button4Click() {
    // copy() takes only the selection, so the whole field is selected first.
    edit_[4]->setFocus();
    edit_[4]->selectAll();
    edit_[4]->copy();
}

void TJTConvFrm::ClearExecute() {
    // Clearing the fields runs no conversion; focus then returns to field 1, whose FocusIn
    // restores Japanese input.
    for (int n : {2, 3, 4, 1}) edit_[n]->clear();
    dropped_->clear();
    edit_[1]->setFocus();
}

void TJTConvFrm::LinkClick() { platform_.shellOpen(kKanaToolTranslateUrl); }

}  // namespace quillora::kana
