/*
 * Manages an open word book in memory. LoadWB reads a file through ParseBookBytes into OpenBook
 * rows plus the lines the list cannot show, the row functions edit those rows and renumber them,
 * and SaveCurrentWB turns the rows back into items and rewrites the file with EncodeBook.
 * RowFromItem uses EiwaFlg to choose whether the word or the Japanese fills the caption cell.
 * Before a save would drop text the list could not show, the current file is copied to a free
 * backup name, and the unshown list is emptied. Sorting compares precomputed keys and folds case
 * only for the main-language column.
 */
#include "wordbook/core/word_book.h"

#include "common/utf8.h"

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <system_error>

namespace fs = std::filesystem;

namespace quillora::wordbook {

namespace {

fs::path PathOf(const std::u16string& s) {
#ifdef _WIN32
    // On Windows the UTF-16 units are copied one for one into a wide string; elsewhere the path is
    // built from text::ToUtf8 of the name.
    return fs::path(std::wstring(s.begin(), s.end()));
#else
    return fs::path(text::ToUtf8(s));
#endif
}

std::u16string NumberText(std::size_t n) {
    std::u16string s;
    // to_string gives only ASCII digits, so widening each char gives the same digits in UTF-16: 12
    // becomes "12".
    for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
    return s;
}

// A name beside the book that does not exist yet: "b.utx.bak", "b.utx.bak2", ...
fs::path FreeBackupPath(const fs::path& book) {
    std::error_code ec;
    // Tries .bak, then .bak2 up to .bak9999; a name whose existence check reports an error is
    // passed over rather than taken.
    for (int n = 1; n < 10000; ++n) {
        fs::path p = book;
        p += n == 1 ? std::string(".bak") : ".bak" + std::to_string(n);
        if (!fs::exists(p, ec) && !ec) return p;
    }
    // When every candidate is taken, the plain .bak name is returned even though it exists.
    fs::path p = book;
    p += ".bak";
    return p;
}

std::u16string FileNameOf(const fs::path& p) {
#ifdef _WIN32
    const std::wstring w = p.filename().wstring();
    return std::u16string(w.begin(), w.end());
#else
    return text::FromUtf8(p.filename().string());
#endif
}

}  // namespace

fs::path BookPath(const std::u16string& folder, const std::u16string& fileName) {
    const fs::path f = PathOf(fileName);
    // An absolute name, or an empty folder, gives the name alone; otherwise the name is joined
    // under the folder.
    if (f.is_absolute() || folder.empty()) return f;
    return PathOf(folder) / f;
}

Row RowFromItem(const BookItem& it, bool EiwaFlg) {
    Row r;
    // With EiwaFlg the word is the caption and the Japanese goes to the other cell; without it the
    // two swap. The number cell stays empty until RenBan.
    r[kCellCaption] = EiwaFlg ? it.word : it.japanese;
    r[kCellPron] = it.pron;
    r[kCellKana] = it.kana;
    r[kCellOther] = EiwaFlg ? it.japanese : it.word;
    r[kCellNotes] = it.notes;
    return r;
}

BookItem ItemFromRow(const Row& r, bool EiwaFlg) {
    BookItem it;
    // The word and the Japanese come from the cells MainLangCell and JapaneseCell pick for the
    // flag; lineNo stays 0.
    it.word = r[MainLangCell(EiwaFlg)];
    it.pron = r[kCellPron];
    it.kana = r[kCellKana];
    it.japanese = r[JapaneseCell(EiwaFlg)];
    it.notes = r[kCellNotes];
    return it;
}

// --- loading and saving --------------------------------------------------------------------

LoadResult LoadWB(const std::u16string& folder, const std::u16string& fileName, bool EiwaFlg,
                  OpenBook& book) {
    LoadResult res;
    std::string bytes;
    res.file = ReadWholeFile(BookPath(folder, fileName), bytes);
    if (!res.file.ok) {
        // A read failure leaves the open book untouched; only ENOENT maps to Missing, and any
        // other error maps to Unreadable.
        res.status = res.file.error == ENOENT ? LoadStatus::Missing : LoadStatus::Unreadable;
        return res;
    }
    // From here on the old rows and unshown lines are gone, even if the file turns out to have no
    // header.
    book.rows.clear();
    book.unshown.clear();
    ParsedBook p = ParseBookBytes(bytes);
    if (p.hasHeader) {
        book.TC_File = fileName;
        book.TC_Title = std::move(p.title);
        book.TC_Group = std::move(p.group);
        book.TC_Type = std::move(p.typeLine);
        book.rows.reserve(p.items.size());
        for (const BookItem& it : p.items) book.rows.push_back(RowFromItem(it, EiwaFlg));
        book.unshown = std::move(p.unshown);
        RenBan(book.rows);
    } else {
        // With fewer than three lines the previous file name, title and group are kept, and the
        // rows stay empty.
        res.status = LoadStatus::TooShort;
    }
    // Runs on both branches, so the kept type is always one of the three written keywords.
    book.TC_Type = NormaliseType(book.TC_Type);
    return res;
}

SaveResult SaveCurrentWB(const std::u16string& folder, OpenBook& book, bool EiwaFlg) {
    SaveResult res;
    if (book.TC_File.empty()) {
        res.status = SaveStatus::NoBook;
        return res;
    }
    const fs::path target = BookPath(folder, book.TC_File);

    bool dropsText = false;
    std::size_t lost = 0;
    // Blank unshown lines hold nothing worth keeping; non-blank ones, items with reserve text
    // included, count toward lost.
    for (const UnshownLine& u : book.unshown)
        if (!u.blank) {
            dropsText = true;
            ++lost;
        }
    if (dropsText) {
        // Keep what the list could not show before the rewrite drops it.
        std::string old;
        FileResult r = ReadWholeFile(target, old);
        if (!r.ok) {
            // A missing file is not an error here: the backup is then rebuilt from the header and
            // the non-blank unshown lines instead of the old bytes.
            if (r.error != ENOENT) {
                res.status = SaveStatus::Failed;
                res.file = r;
                return res;
            }
            std::vector<std::u16string> lines{book.TC_Title, book.TC_Group, book.TC_Type};
            for (const UnshownLine& u : book.unshown)
                if (!u.blank) lines.push_back(u.text);
            old = EncodeUtxLines(lines);
        }
        const fs::path backup = FreeBackupPath(target);
        // The rewrite happens only after the backup is written; if the backup fails, the book file
        // is left as it was.
        r = ReplaceFileAtomically(backup, old);
        if (!r.ok) {
            res.status = SaveStatus::Failed;
            res.file = r;
            return res;
        }
        res.backupFile = FileNameOf(backup);
        res.backedUpLines = lost;
        // Emptied so that the next save does not back up the same lines again.
        book.unshown.clear();
    }

    std::vector<BookItem> items;
    items.reserve(book.rows.size());
    for (const Row& r : book.rows) items.push_back(ItemFromRow(r, EiwaFlg));
    res.file = ReplaceFileAtomically(target, EncodeBook(book.TC_Title, book.TC_Group, book.TC_Type, items));
    if (!res.file.ok) res.status = SaveStatus::Failed;
    return res;
}

FileResult MakeBlankWB_Base(const std::u16string& folder, const std::u16string& title,
                            const std::u16string& group, const std::u16string& fileName,
                            const std::u16string& typeKeyword) {
    // A new book is only the three header lines; an existing file of that name is replaced.
    return ReplaceFileAtomically(BookPath(folder, fileName), EncodeUtxLines({title, group, typeKeyword}));
}

bool BookFileExists(const std::u16string& folder, const std::u16string& fileName) {
    std::error_code ec;
    return fs::exists(BookPath(folder, fileName), ec);
}

FileResult DeleteBookFile(const std::u16string& folder, const std::u16string& fileName) {
    std::error_code ec;
    const fs::path p = BookPath(folder, fileName);
    FileResult r;
    if (!fs::remove(p, ec)) {
        r.ok = false;
        // fs::remove returns false without an error when nothing was there, which is reported as
        // ENOENT.
        r.error = ec ? ec.value() : ENOENT;
        r.reason = ReasonForError(r.error);
    }
    return r;
}

void CloseBook(OpenBook& book) {
    book.TC_File.clear();
    book.TC_Title.clear();
    book.TC_Group.clear();
    book.TC_Type.clear();
    book.rows.clear();
    book.unshown.clear();
}

// --- rows ------------------------------------------------------------------------------------

void RenBan(std::vector<Row>& rows) {
    // Numbers are 1-based positions, so the first row always shows 1.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i][kCellNo] = NumberText(i + 1);
}

Row BuildRow(std::u16string_view word, std::u16string_view pron, std::u16string_view kana,
             std::u16string_view japanese, std::u16string_view notes, bool EiwaFlg) {
    Row r;
    // Word, Japanese and kana are only trimmed; pronunciation and notes also go through CRFilter,
    // so a typed line break is stored as the escape.
    r[MainLangCell(EiwaFlg)] = Trim(word);
    r[JapaneseCell(EiwaFlg)] = Trim(japanese);
    r[kCellPron] = CRFilter(Trim(pron));
    r[kCellKana] = Trim(kana);
    r[kCellNotes] = CRFilter(Trim(notes));
    return r;
}

bool RowFieldsComplete(std::u16string_view word, std::u16string_view japanese) {
    // A field of only blanks counts as empty.
    return !Trim(word).empty() && !Trim(japanese).empty();
}

std::u16string MissingFieldsMessage(std::u16string_view MainLangName) {
    std::u16string s(MainLangName);
    s += u"と日本語は必ず入力して下さい。";
    return s;
}

std::size_t AddRow(std::vector<Row>& rows, Row row) {
    rows.push_back(std::move(row));
    // Only the new row needs its number; the others keep theirs.
    rows.back()[kCellNo] = NumberText(rows.size());
    return rows.size() - 1;
}

std::size_t InsertRow(std::vector<Row>& rows, std::size_t no, Row row) {
    // no is a 1-based position: 0 and 1 both insert at the top, and a number past the end appends,
    // so no 5 with three rows gives index 3.
    std::size_t at = no == 0 ? 0 : no - 1;
    if (at > rows.size()) at = rows.size();
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    RenBan(rows);
    return at;
}

bool ApplyRow(std::vector<Row>& rows, std::size_t index, const Row& row) {
    if (index >= rows.size()) return false;
    // Only the five content cells are copied; the number cell keeps the target row's number.
    for (int c : {kCellCaption, kCellPron, kCellKana, kCellOther, kCellNotes}) rows[index][c] = row[c];
    return true;
}

bool DeleteRow(std::vector<Row>& rows, std::size_t index) {
    if (index >= rows.size()) return false;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    RenBan(rows);
    return true;
}

bool DropRow(std::vector<Row>& rows, std::size_t selected, std::size_t target) {
    // Invalid or equal indexes still renumber and report no move.
    if (selected >= rows.size() || target >= rows.size() || selected == target) {
        RenBan(rows);
        return false;
    }
    // A copy goes in above the target, then the original leaves.
    Row moving = std::move(rows[selected]);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(selected));
    // After the erase, rows below the selected one shift up by one, so a downward target is
    // decremented: selected 1 with target 4 lands at 3, just above the row that was at 4.
    const std::size_t at = selected < target ? target - 1 : target;
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(moving));
    RenBan(rows);
    // Dropping a row onto the one just below it (selected 2, target 3) gives at 2, the same place,
    // and returns false.
    return at != selected;
}

std::u16string DeleteWordQuestion(const Row& r, bool EiwaFlg) {
    // Combines the row's number cell and its Japanese cell into a confirmation question.
    std::u16string s = u"No";
    s += r[kCellNo];
    s += u"の単語「";
    s += r[JapaneseCell(EiwaFlg)];
    s += u"」を削除しますか？";
    return s;
}

// --- sorting ---------------------------------------------------------------------------------

std::u16string LowerForSort(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) {
        // ASCII A to Z fold to a to z; capitals of Latin-1 (except 0xD7, the multiplication sign),
        // Greek and the main Cyrillic block sit 32 below their small forms, so 0xC9 becomes 0xE9.
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
        } else if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
                   (c >= 0x410 && c <= 0x42F)) {
            c = static_cast<char16_t>(c + 32);
        } else if (c >= 0x100 && c <= 0x17F) {
            // Latin Extended-A: mostly upper/lower pairs, upper at the even (or odd) code point.
            if (c == 0x178) {
                // 0x178, Y with diaeresis, has its small form at 0xFF in Latin-1, outside this
                // block.
                c = 0xFF;
            } else if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
                // In these two ranges the capital sits at the odd code point, so 0x139 becomes
                // 0x13A.
                if (c % 2 == 1) ++c;
            } else if (c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
                if (c % 2 == 0) ++c;
            }
        } else if (c >= 0x400 && c <= 0x40F) {
            // Cyrillic 0x400 to 0x40F have their small forms 80 higher, at 0x450 to 0x45F.
            c = static_cast<char16_t>(c + 80);
        } else if (c >= 0xFF21 && c <= 0xFF3A) {
            // Fullwidth A to Z fold to fullwidth a to z.
            c = static_cast<char16_t>(c + 32);
        }
    }
    return out;
}

int Sort_Proc(const Row& a, const Row& b, int column, int direction, bool EiwaFlg) {
    // Columns outside 0..6 compare as equal.
    if (column < 0 || column >= 7) return 0;
    int c;
    if (column == MainLangCell(EiwaFlg)) c = LowerForSort(a[column]).compare(LowerForSort(b[column]));
    else c = a[column].compare(b[column]);
    // compare may return any signed value; clamping to -1, 0 or 1 leaves a plain sign for
    // direction to scale.
    c = c < 0 ? -1 : c > 0 ? 1 : 0;
    return c * direction;
}

bool SortWordList(std::vector<Row>& rows, WordListSortState& st, int column, bool EiwaFlg) {
    // The number column is never sorted; RenBan rebuilds it afterwards.
    if (column == kCellNo || column < 0 || column >= 7) return false;
    // Each call flips the stored sign for this column, so sorting the same column twice reverses
    // the order.
    st.SortFlags1[column] = -st.SortFlags1[column];
    const int dir = st.SortFlags1[column];
    // Keys once, not per comparison: a 10,000-row book sorts in a few milliseconds.
    std::vector<std::u16string> keys;
    keys.reserve(rows.size());
    const bool lower = column == MainLangCell(EiwaFlg);
    for (const Row& r : rows) keys.push_back(lower ? LowerForSort(r[column]) : r[column]);
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // stable_sort keeps rows with equal keys in their current order, in either direction.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        const int c = keys[x].compare(keys[y]);
        return dir > 0 ? c < 0 : c > 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    // Rows are moved in sorted order into a new vector, which then replaces the moved-from one.
    for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
    RenBan(rows);
    return true;
}

std::u16string SortQuestion(std::u16string_view caption) {
    // Builds the confirmation text around the column caption.
    std::u16string s = u"項目「";
    s += caption;
    s += u"」でソートします。ソートをすると順番は元に戻りませんがソートをしますか？";
    return s;
}

}  // namespace quillora::wordbook
