// The catalogue of one word-book folder: every "*.utx" with title, file name, group, item
// count and type code, its sort rules, the status-bar folder line and the exercises' book list.
// Toolkit-free; the catalogue window shows `CatalogueRow::cells`.
#pragma once

#include "wordbook/core/safe_file.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::wordbook {

inline constexpr int kCatTitle = 0, kCatFile = 1, kCatGroup = 2, kCatCount = 3, kCatType = 4;

struct CatalogueRow {
    // title, file name, group, count (decimal text), type code ("VB", "FB", "CO")
    std::array<std::u16string, 5> cells;
};

struct SkippedBook {
    std::u16string file;  // file name without folder
    FileResult why;       // reason it could not be read
};

struct CatalogueScan {
    std::vector<CatalogueRow> rows;    // in the order the folder gave them (not sorted)
    std::vector<SkippedBook> skipped;  // unreadable files: listed by the window, not fatal
    bool folderMissing = false;        // the folder itself does not exist / cannot be listed
};

// Reads every "*.utx" of folder (case-sensitive extension match is not required: ".UTX" is
// taken too, as on Windows). Files with fewer than three lines are left out silently.
CatalogueScan ScanCatalogue(const std::u16string& folder);

// The catalogue row of one file's bytes; false when it has fewer than three lines.
bool CatalogueRowOf(std::string_view bytes, std::u16string_view fileName, CatalogueRow& row);

// Sort_Proc2: title lower-cased (LowerForSort), other columns as they stand (counts compare as
// text), code unit by code unit, times direction.
int Sort_Proc2(const CatalogueRow& a, const CatalogueRow& b, int column, int direction);

struct CatalogueSortState {
    std::array<int, 5> SortFlags2{1, 1, 1, 1, 1};
    bool WBMenuSortFlg = true;
};

// Stable sort by column with the given direction.
void SortCatalogue(std::vector<CatalogueRow>& rows, int column, int direction);
// After a rebuild: while WBMenuSortFlg is on, negate the group direction; sort by group.
void SortAfterRebuild(std::vector<CatalogueRow>& rows, CatalogueSortState& st);
// Header click: negate the column's direction, flip WBMenuSortFlg, sort by the column.
void SortByHeaderClick(std::vector<CatalogueRow>& rows, CatalogueSortState& st, int column);

// Sum of the count column (non-numbers count 0).
long long CatalogueTotal(const std::vector<CatalogueRow>& rows);
// "●単語帳ﾌｫﾙﾀﾞ: " + CatFolder + "…[" + total + "]"
std::u16string FolderStatusText(std::u16string_view CatFolder, const std::vector<CatalogueRow>& rows);
// "●ﾀｲﾄﾙ : [" + title + "]", or "●単語帳ﾀｲﾄﾙ :" for an empty title.
std::u16string TitleStatusText(std::u16string_view title);

// CorrectNumbers: sets the count of every row with that file name; false when fileName is empty.
bool CorrectNumbers(std::vector<CatalogueRow>& rows, std::u16string_view fileName, std::size_t count);
// Index of the first row with that file name, or -1 (WBMenuClick).
int FindCatalogueFile(const std::vector<CatalogueRow>& rows, std::u16string_view fileName);

// CopyToRenCombo: the books with a count other than "0", in catalogue order.
struct ExerciseBookEntry {
    std::u16string file;     // FLBox entry
    std::u16string caption;  // title + "       (" + type name + ")"
};
std::vector<ExerciseBookEntry> ExerciseBookList(const std::vector<CatalogueRow>& rows);
// "単語帳を選んで下さい→" with entries, "単語帳がありません。" without.
std::u16string_view ExerciseChooserText(bool hasEntries);

// One line per skipped file for a message box, e.g. "読めなかったファイル: a.utx
// (アクセスが拒否されました。)".
std::u16string SkippedBooksMessage(const std::vector<SkippedBook>& skipped);

}  // namespace quillora::wordbook
