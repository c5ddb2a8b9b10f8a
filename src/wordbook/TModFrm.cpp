/*
 * Edits one row of the open word book in place. The constructor remembers the word list's selected
 * row and fills the five fields from it: the main-language and Japanese cells are chosen by
 * EiwaFlg, and the memo cells have CR LF turned into line breaks. It also adds the apply button.
 * ApplyExecute checks the fields, replaces the row, refreshes and reselects that list row, saves
 * the book and closes. If the selected row is out of range, row_ becomes -1 and applying only
 * saves.
 */
#include "wordbook/TModFrm.h"

#include "app/FeatureContext.h"
#include "wordbook/MainFrmWordBook.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quillora::wordbook {

namespace {
QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }
}  // namespace

TModFrm::TModFrm(MainFrmWordBook& wb, QWidget* parent)
    : TWordFrmBase(wb, 2, wb.ModFrmRect, parent), row_(wb.selectedRow()) {
    setObjectName(QStringLiteral("ModFrm"));
    const OpenBook& b = wb.book();
    setWindowTitle(QStringLiteral("単語編集 (タイトル名: ") + qs(b.TC_Title) +
                   QStringLiteral("/ グループ名: ") + qs(b.TC_Group) +
                   QStringLiteral(") ・・・ 問題タイプ: ") + qs(b.TC_Type));

    QHBoxLayout* row = buttonRow();
    row->addStretch(1);
    apply_ = new QPushButton(QStringLiteral("反映 (F8)"), this);
    apply_->setObjectName(QStringLiteral("ApplyButton"));
    apply_->setAutoDefault(false);
    // With the filter on this button too, F3, F7, F8 and Return are handled while the button has
    // focus.
    apply_->installEventFilter(this);
    row->addWidget(apply_);
    row->addWidget(CancelButton());
    connect(apply_, &QPushButton::clicked, this, &TModFrm::ApplyExecute);

    // selectedRow may be -1 or past the last row; then no field is filled.
    if (row_ >= 0 && static_cast<std::size_t>(row_) < b.rows.size()) {
        const Row& r = b.rows[static_cast<std::size_t>(row_)];
        const bool eiwa = wb.EiwaFlg();
        LabeledEdit1()->setText(qs(r[static_cast<std::size_t>(MainLangCell(eiwa))]));
        // Pronunciation and notes pass through CRDecoder, then setMemoText turns their CR LF into
        // the memo's line breaks.
        setMemoText(Memo2(), CRDecoder(r[kCellPron]));
        LabeledEdit3()->setText(qs(r[kCellKana]));
        LabeledEdit4()->setText(qs(r[static_cast<std::size_t>(JapaneseCell(eiwa))]));
        setMemoText(Memo1(), CRDecoder(r[kCellNotes]));
    } else {
        row_ = -1;
    }
    // The lamp starts white, as for an unconverted word.
    Indicator()->setColor(Qt::white);
    applyRememberedGeometry();
    CancelButton()->setFocus(Qt::OtherFocusReason);
}

void TModFrm::showEvent(QShowEvent* e) {
    // The search window's edit timer has done its work once this window is up.
    if (wb_.stopCallTimer) wb_.stopCallTimer();
    TWordFrmBase::showEvent(e);
}

void TModFrm::ApplyExecute() {
    if (!CheckFields()) return;
    // ApplyRow's result alone decides whether the list model hears of the row and the selection is
    // renewed.
    if (row_ >= 0 && ApplyRow(wb_.book().rows, static_cast<std::size_t>(row_), BuildRowFromFields())) {
        wb_.wordListModel()->rowChanged(row_);
        wb_.selectRow(row_);
        emit wb_.wordsChanged();
    }
    // The book is saved even when no row was applied, and the save's result does not keep the
    // window open.
    wb_.SaveCurrentWB();
    clearMainAreasIfWanted();
    accept();
}

}  // namespace quillora::wordbook
