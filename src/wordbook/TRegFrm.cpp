/*
 * Adds a new word to the open book. The constructor builds the button row: a number box listing 1
 * to n for the book's rows, an insert button that is enabled once a number is chosen, and an add
 * button. It then copies the main window's pronunciation area and input area into the fields.
 * AddExecute appends a row and InsertExecute inserts one above the chosen number. Both end in
 * finish, which resets the list, selects the new row, saves, renumbers and closes.
 */
#include "wordbook/TRegFrm.h"

#include "app/FeatureContext.h"
#include "wordbook/MainFrmWordBook.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quillora::wordbook {

namespace {
QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }
}  // namespace

// Call number 1 marks the registration window for the IPA input; RegFrmRect keeps its geometry
// between openings.
TRegFrm::TRegFrm(MainFrmWordBook& wb, QWidget* parent) : TWordFrmBase(wb, 1, wb.RegFrmRect, parent) {
    setObjectName(QStringLiteral("RegFrm"));
    const OpenBook& b = wb.book();
    setWindowTitle(QStringLiteral("単語登録 (タイトル名: ") + qs(b.TC_Title) +
                   QStringLiteral("/ グループ名: ") + qs(b.TC_Group) +
                   QStringLiteral(") ・・・ 問題タイプ: ") + qs(b.TC_Type));

    QHBoxLayout* row = buttonRow();
    row->addWidget(new QLabel(QStringLiteral("No"), this));
    noBox_ = new QComboBox(this);
    noBox_->setObjectName(QStringLiteral("NoBox"));
    noBox_->setMaxVisibleItems(10);
    QStringList numbers;
    numbers.reserve(static_cast<qsizetype>(b.rows.size()));
    // The box lists 1-based numbers, one per row; an empty book gives an empty box.
    for (std::size_t i = 1; i <= b.rows.size(); ++i) numbers << QString::number(i);
    noBox_->addItems(numbers);
    // No number is chosen at first, so Insert starts disabled.
    noBox_->setCurrentIndex(-1);
    noBox_->setMinimumWidth(70);
    row->addWidget(noBox_);
    row->addWidget(new QLabel(QStringLiteral("の上に"), this));
    insert_ = new QPushButton(QStringLiteral("挿入"), this);
    insert_->setObjectName(QStringLiteral("InsertButton"));
    insert_->setAutoDefault(false);
    insert_->setEnabled(false);
    row->addWidget(insert_);
    row->addStretch(1);
    add_ = new QPushButton(QStringLiteral("追加 (F8)"), this);
    add_->setObjectName(QStringLiteral("AddButton"));
    add_->setAutoDefault(false);
    row->addWidget(add_);
    row->addWidget(CancelButton());
    for (QWidget* w :
         {static_cast<QWidget*>(noBox_), static_cast<QWidget*>(insert_), static_cast<QWidget*>(add_)})
        w->installEventFilter(this);
    // Insert is enabled whenever a number is chosen and disabled when the box returns to no
    // choice.
    connect(noBox_, &QComboBox::currentIndexChanged, this, [this](int i) { insert_->setEnabled(i >= 0); });
    connect(insert_, &QPushButton::clicked, this, &TRegFrm::InsertExecute);
    connect(add_, &QPushButton::clicked, this, &TRegFrm::AddExecute);

    applyRememberedGeometry();

    // What the user has just typed: the pronunciation area into the kana field (kana mode) or
    // the pronunciation field, the input area into the word field.
    const app::FeatureContext& ctx = wb.ctx();
    const QString pronArea = ctx.Edit1->text();
    // KanaFlg decides whether the pronunciation area goes to the kana field or the pronunciation
    // memo.
    if (ctx.settings.KanaFlg) LabeledEdit3()->setText(pronArea);
    else Memo2()->setPlainText(pronArea);
    const QString input = ctx.Memo1->toPlainText();
    LabeledEdit1()->setText(input);
    // An empty input area puts the cursor in the word field; otherwise the word is already there
    // and the Japanese field comes next.
    if (input.trimmed().isEmpty()) LabeledEdit1()->setFocus(Qt::OtherFocusReason);
    else LabeledEdit4()->setFocus(Qt::OtherFocusReason);
}

void TRegFrm::finish(std::size_t newRow) {
    // The whole model is reset because an insertion shifts every following row.
    wb_.wordListModel()->rowsReset();
    wb_.selectRow(static_cast<int>(newRow));
    wb_.SaveCurrentWB();
    // Numbering is corrected for the saved file after the save.
    wb_.CorrectNumbers(qs(wb_.book().TC_File));
    emit wb_.wordsChanged();
    clearMainAreasIfWanted();
    accept();
}

void TRegFrm::AddExecute() {
    if (!CheckFields()) return;
    finish(AddRow(wb_.book().rows, BuildRowFromFields()));
}

void TRegFrm::InsertExecute() {
    const int i = noBox_->currentIndex();
    if (i < 0) return;
    if (!CheckFields()) return;
    // The box index is 0-based while its caption is the 1-based number, and InsertRow receives
    // that number. Example: choosing "3" (index 2) passes 3.
    finish(InsertRow(wb_.book().rows, static_cast<std::size_t>(i) + 1, BuildRowFromFields()));
}

}  // namespace quillora::wordbook
