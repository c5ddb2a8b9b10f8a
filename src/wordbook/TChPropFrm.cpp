/*
 * Edits the header of the open word book. The constructor fills the read-only file field, the
 * title, the group and the type radio from the book. ApplyExecute writes the new values into the
 * book and saves it. On success it rescans the catalogue folder, reopens the same file by name,
 * re-sorts the catalogue by group and closes; on failure it puts the old header back so that the
 * book and its file still agree.
 */
#include "wordbook/TChPropFrm.h"

#include "wordbook/MainFrmWordBook.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quillora::wordbook {

namespace {
QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }
}  // namespace

TChPropFrm::TChPropFrm(MainFrmWordBook& wb, QWidget* parent)
    : TBookFrmBase(wb,
                   Captions{QStringLiteral("単語帳のプロパティ変更"),
                            QStringLiteral("■変更するファイル名"),
                            QStringLiteral("*ファイル名の変更はエクスプローラーをご利用下さい。"),
                            QStringLiteral("■変更する単語帳"),
                            QStringLiteral("１. タイトル （Max30字）"),
                            QStringLiteral("２. グループ名（Max 30字）"),
                            QStringLiteral("３. 問題タイプ"),
                            QStringLiteral("反映"),
                            {}},
                   parent) {
    setObjectName(QStringLiteral("ChPropFrm"));
    const OpenBook& b = wb.book();
    TopField()->setText(qs(b.TC_File));
    TitleEdit()->setText(qs(b.TC_Title));
    GroupEdit()->setText(qs(b.TC_Group));
    // The stored keyword becomes a ProblemType, and its integer value (0 to 2) picks which of the
    // three radio buttons is on.
    TypeRadio(static_cast<int>(TypeOfKeyword(b.TC_Type)))->setChecked(true);
    // Cancel takes the first focus, so the title field's focus-in, which loads the Japanese input
    // method, happens only when the user moves there.
    CancelButton()->setFocus(Qt::OtherFocusReason);
}

void TChPropFrm::ApplyExecute() {
    std::u16string title, group;
    // checkTitleAndGroup shows its own warning when either value is empty after trimming; the book
    // is left untouched then.
    if (!checkTitleAndGroup(title, group)) return;
    OpenBook& b = wb_.book();
    // Copies are kept so that a failed save can roll the header back.
    const std::u16string oldTitle = b.TC_Title, oldGroup = b.TC_Group, oldType = b.TC_Type;
    b.TC_Title = title;
    b.TC_Group = group;
    b.TC_Type = std::u16string(TypeKeyword(static_cast<ProblemType>(chosenType())));
    if (!wb_.SaveCurrentWB()) {
        // The file keeps its old header; so does the open book.
        b.TC_Title = oldTitle;
        b.TC_Group = oldGroup;
        b.TC_Type = oldType;
        return;
    }
    // The file name is copied before the catalogue is rebuilt and is then used to reopen the same
    // book by name.
    const QString file = qs(b.TC_File);
    wb_.SearchCatFolder3();
    wb_.WBMenuClick(file);
    wb_.SortCatalogueKeepingDirection(kCatGroup);
    accept();
}

}  // namespace quillora::wordbook
