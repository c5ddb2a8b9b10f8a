// The open word book: the rows of the word list (seven cells each) and the four open-book
// strings, read from and written to its ".utx" file, plus the row operations of the word list
// and the registration/edit windows. Toolkit-free: the windows show `OpenBook::rows` and call
// these functions; every change of the rows is followed by SaveCurrentWB.
//
// Paths: `folder` is CatFolder (a full path); file names are relative to it unless absolute.
// Nothing here changes the process's current directory.
#pragma once

#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::wordbook {

// One word-list row. Cell 0: main-language word (EiwaFlg on) or the Japanese; 1: "No";
// 2: pronunciation field (line breaks as "#$0D"); 3: kana; 4: the Japanese (EiwaFlg on) or the
// main-language word; 5: notes ("#$0D" escaped); 6: reserve, always empty.
using Row = std::array<std::u16string, 7>;
inline constexpr int kCellCaption = 0, kCellNo = 1, kCellPron = 2, kCellKana = 3, kCellOther = 4,
                     kCellNotes = 5, kCellReserve = 6;

// Cell of the main-language word / of the Japanese under EiwaFlg.
inline int MainLangCell(bool EiwaFlg) { return EiwaFlg ? kCellCaption : kCellOther; }
inline int JapaneseCell(bool EiwaFlg) { return EiwaFlg ? kCellOther : kCellCaption; }

Row RowFromItem(const BookItem& it, bool EiwaFlg);
BookItem ItemFromRow(const Row& r, bool EiwaFlg);

struct OpenBook {
    std::u16string TC_File;  // file name (relative to the folder, or a full path); empty: none open
    std::u16string TC_Title;
    std::u16string TC_Group;
    std::u16string TC_Type;  // normalised keyword after a load
    std::vector<Row> rows;   // the word list, in file order
    // Lines of the file the list does not show (wrong field count) or shows only in part
    // (text in the unused fields 6/7). Cleared once a backup of the file holds them.
    std::vector<UnshownLine> unshown;

    bool IsOpen() const { return !TC_File.empty(); }
    ProblemType Type() const { return TypeOfKeyword(TC_Type); }
};

// --- loading and saving --------------------------------------------------------------------

enum class LoadStatus {
    Loaded,      // rows and strings set
    TooShort,    // fewer than three lines: rows emptied, strings kept (as the word list does)
    Missing,     // no such file: nothing changed
    Unreadable,  // exists but cannot be read: nothing changed; reason set
};
struct LoadResult {
    LoadStatus status = LoadStatus::Loaded;
    FileResult file;  // reason of an unreadable file
};

// Opens folder/fileName into book (rows emptied first unless the file is missing or
// unreadable), sets TC_File/TC_Title/TC_Group/TC_Type, normalises the type, numbers the rows.
LoadResult LoadWB(const std::u16string& folder, const std::u16string& fileName, bool EiwaFlg, OpenBook& book);

enum class SaveStatus {
    Saved,   // the file holds the rows
    NoBook,  // TC_File empty: nothing written (as after 単語帳を閉じる)
    Failed,  // nothing changed on disk; reason set
};
struct SaveResult {
    SaveStatus status = SaveStatus::Saved;
    FileResult file;  // reason of a failure
    // Set once: the file held lines the list cannot show; before they were dropped the old
    // file was copied to this name (beside the book). The window tells the user.
    std::u16string backupFile;
    std::size_t backedUpLines = 0;
};

// Writes the rows and the header to folder/TC_File atomically. The first time a save would
// drop lines of the file (book.unshown holds text), the file on disk is first copied to a
// backup beside it ("name.utx.bak", or "name.utx.bak2"... when that exists); if that copy
// fails nothing is written. book.unshown is cleared after a successful backup.
SaveResult SaveCurrentWB(const std::u16string& folder, OpenBook& book, bool EiwaFlg);

// Writes a blank book (the three header lines) to folder/fileName (fileName may be a full
// path). Replaces an existing file: ask the user first (BookFileExists).
FileResult MakeBlankWB_Base(const std::u16string& folder, const std::u16string& title,
                            const std::u16string& group, const std::u16string& fileName,
                            const std::u16string& typeKeyword);

bool BookFileExists(const std::u16string& folder, const std::u16string& fileName);
// Deletes folder/fileName; false with a reason when it cannot (a missing file is ok=false, ENOENT).
FileResult DeleteBookFile(const std::u16string& folder, const std::u16string& fileName);

// folder/fileName as a filesystem path (fileName may be absolute).
std::filesystem::path BookPath(const std::u16string& folder, const std::u16string& fileName);

// Clears the four strings, the rows and the unshown lines (InitWordList / 単語帳を閉じる).
void CloseBook(OpenBook& book);

// --- rows ------------------------------------------------------------------------------------

// Writes "1".."n" into cell 1.
void RenBan(std::vector<Row>& rows);

// Builds a row from the five fields of the registration / edit window: each trimmed, the
// pronunciation and the notes through CRFilter, placed by EiwaFlg.
Row BuildRow(std::u16string_view word, std::u16string_view pron, std::u16string_view kana,
             std::u16string_view japanese, std::u16string_view notes, bool EiwaFlg);

// Both the word and the Japanese, trimmed, must be non-empty.
bool RowFieldsComplete(std::u16string_view word, std::u16string_view japanese);
// "タイ語と日本語は必ず入力して下さい。" for MainLangName "タイ語".
std::u16string MissingFieldsMessage(std::u16string_view MainLangName);

// Append at the end / insert so the new row takes 1-based number `no` (1..n+1); renumbers.
// Return the 0-based index of the new row.
std::size_t AddRow(std::vector<Row>& rows, Row row);
std::size_t InsertRow(std::vector<Row>& rows, std::size_t no, Row row);
// Overwrites cells 0, 2, 3, 4, 5 of rows[index] (cells 1 and 6 stay). False when out of range.
bool ApplyRow(std::vector<Row>& rows, std::size_t index, const Row& row);
// Deletes rows[index] and renumbers. False when out of range.
bool DeleteRow(std::vector<Row>& rows, std::size_t index);
// Drag and drop: the selected row goes directly above the row under the drop point (both
// 0-based); with five rows, 1 onto 3 gives 0, 2, 1, 3, 4. Renumbers. False when nothing moved.
bool DropRow(std::vector<Row>& rows, std::size_t selected, std::size_t target);

// "No" + number + "の単語「" + the Japanese + "」を削除しますか？"
std::u16string DeleteWordQuestion(const Row& r, bool EiwaFlg);

// --- word-list sorting ------------------------------------------------------------------------

// Locale-style lower case for sorting (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic,
// full-width Latin); other characters unchanged.
std::u16string LowerForSort(std::u16string_view s);

// Sort_Proc: cell `column` compared code unit by code unit; the main-language column
// (MainLangCell) lower-cased first; times `direction`.
int Sort_Proc(const Row& a, const Row& b, int column, int direction, bool EiwaFlg);

// Directions per column (SortFlags1), all +1 at start.
struct WordListSortState {
    std::array<int, 7> SortFlags1{1, 1, 1, 1, 1, 1, 1};
};
// Header click after the user said yes: negate the column's direction, sort (stable) and
// renumber. Column 1 ("No") does nothing and returns false.
bool SortWordList(std::vector<Row>& rows, WordListSortState& st, int column, bool EiwaFlg);
// "項目「" + caption + "」でソートします。ソートをすると順番は元に戻りませんがソートをしますか？"
std::u16string SortQuestion(std::u16string_view caption);

}  // namespace quillora::wordbook
