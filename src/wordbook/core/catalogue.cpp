/*
 * Builds and orders the catalogue of one word-book folder. ScanCatalogue lists the folder, reads
 * each ".utx" file whole into one reused buffer, and turns its first three decoded lines and the
 * total DecodeUtxHead reports into a CatalogueRow through CatalogueRowOf. Sorting goes through
 * SortCatalogue; SortAfterRebuild and SortByHeaderClick first flip the per-column directions kept
 * in CatalogueSortState. The remaining functions read the rows back: the total and status texts,
 * count updates by file name, lookups, the exercises' book list and a message for unreadable
 * files.
 */
#include "wordbook/core/catalogue.h"

#include "common/utf8.h"
#include "wordbook/core/utx_format.h"
#include "wordbook/core/word_book.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace quillora::wordbook {

namespace {

// On Windows the wide file name's units are copied one by one into char16_t; elsewhere the narrow
// name is converted from UTF-8.
std::u16string NameOf(const fs::path& p) {
#ifdef _WIN32
    const std::wstring w = p.filename().wstring();
    return std::u16string(w.begin(), w.end());
#else
    return text::FromUtf8(p.filename().string());
#endif
}

// Case is folded only for ASCII letters, so "a.UTX" and "b.Utx" pass; only the last four units are
// checked, so a name of just ".utx" passes too.
bool HasUtxExtension(std::u16string_view name) {
    if (name.size() < 4) return false;
    std::u16string_view e = name.substr(name.size() - 4);
    auto low = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    return e[0] == u'.' && low(e[1]) == u'u' && low(e[2]) == u't' && low(e[3]) == u'x';
}

// to_string yields only ASCII digits and '-', so widening unit by unit is enough.
std::u16string NumberText(long long n) {
    std::u16string s;
    for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
    return s;
}

}  // namespace

// The item count is total minus the three head lines, e.g. total 13 gives "10"; row is filled only
// when true is returned.
bool CatalogueRowOf(std::string_view bytes, std::u16string_view fileName, CatalogueRow& row) {
    std::size_t total = 0;
    std::vector<std::u16string> head = DecodeUtxHead(bytes, 3, &total);
    if (total < 3) return false;
    row.cells[kCatTitle] = std::move(head[0]);
    row.cells[kCatFile] = std::u16string(fileName);
    row.cells[kCatGroup] = std::move(head[1]);
    row.cells[kCatCount] = NumberText(static_cast<long long>(total - 3));
    row.cells[kCatType] = std::u16string(TypeCode(TypeOfKeyword(head[2])));
    return true;
}

CatalogueScan ScanCatalogue(const std::u16string& folder) {
    CatalogueScan scan;
    std::error_code ec;
    fs::directory_iterator it(BookPath(u"", folder), ec);
    // A folder that cannot be opened gives no rows and sets folderMissing.
    if (ec) {
        scan.folderMissing = true;
        return scan;
    }
    std::string bytes;
    // increment(ec) rather than a range-for: a folder that fails half-way ends the listing
    // instead of throwing.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& e = *it;
        const std::u16string name = NameOf(e.path());
        if (!HasUtxExtension(name)) continue;
        std::error_code dec;
        // A failed directory check (dec set) reads as "not a directory", so the entry is still
        // read.
        if (e.is_directory(dec)) continue;
        FileResult r = ReadWholeFile(e.path(), bytes);
        if (!r.ok) {
            if (r.error == ENOENT) continue;  // gone since the listing: nothing to say
            scan.skipped.push_back({name, r});
            continue;
        }
        CatalogueRow row;
        // Files with fewer than three lines are dropped without a skipped entry.
        if (CatalogueRowOf(bytes, name, row)) scan.rows.push_back(std::move(row));
    }
    return scan;
}

int Sort_Proc2(const CatalogueRow& a, const CatalogueRow& b, int column, int direction) {
    // Out-of-range columns compare equal; counts compare as text, so "9" sorts after "10".
    if (column < 0 || column >= 5) return 0;
    int c = column == kCatTitle ? LowerForSort(a.cells[0]).compare(LowerForSort(b.cells[0]))
                                : a.cells[column].compare(b.cells[column]);
    // Clamping to -1, 0 or 1 lets direction (1 or -1) simply flip the sign.
    c = c < 0 ? -1 : c > 0 ? 1 : 0;
    return c * direction;
}

void SortCatalogue(std::vector<CatalogueRow>& rows, int column, int direction) {
    if (column < 0 || column >= 5) return;
    if (column == kCatTitle) {
        // Titles are lower-cased once per row instead of in every comparison; rows are moved out
        // and back in sorted order.
        std::vector<std::pair<std::u16string, CatalogueRow>> keyed;
        keyed.reserve(rows.size());
        for (CatalogueRow& r : rows) keyed.emplace_back(LowerForSort(r.cells[0]), std::move(r));
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& x, const auto& y) {
            const int c = x.first.compare(y.first);
            // Equal keys give false in both directions, so stable_sort keeps folder order among
            // them.
            return direction > 0 ? c < 0 : c > 0;
        });
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = std::move(keyed[i].second);
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const CatalogueRow& x, const CatalogueRow& y) {
        return Sort_Proc2(x, y, column, direction) < 0;
    });
}

void SortAfterRebuild(std::vector<CatalogueRow>& rows, CatalogueSortState& st) {
    // With the default state (direction 1, flag on) the first rebuild sorts by group descending.
    if (st.WBMenuSortFlg) st.SortFlags2[kCatGroup] = -st.SortFlags2[kCatGroup];
    SortCatalogue(rows, kCatGroup, st.SortFlags2[kCatGroup]);
}

void SortByHeaderClick(std::vector<CatalogueRow>& rows, CatalogueSortState& st, int column) {
    if (column < 0 || column >= 5) return;
    // Each click flips WBMenuSortFlg, so whether the next rebuild flips the group direction
    // alternates with header clicks.
    st.SortFlags2[column] = -st.SortFlags2[column];
    st.WBMenuSortFlg = !st.WBMenuSortFlg;
    SortCatalogue(rows, column, st.SortFlags2[column]);
}

long long CatalogueTotal(const std::vector<CatalogueRow>& rows) {
    long long sum = 0;
    for (const CatalogueRow& r : rows) {
        long long n = 0;
        // An empty count or one with any non-digit adds 0: "12" and "x3" sum to 12.
        bool ok = !r.cells[kCatCount].empty();
        for (char16_t c : r.cells[kCatCount]) {
            if (c < u'0' || c > u'9') {
                ok = false;
                break;
            }
            n = n * 10 + (c - u'0');
        }
        if (ok) sum += n;
    }
    return sum;
}

std::u16string FolderStatusText(std::u16string_view CatFolder, const std::vector<CatalogueRow>& rows) {
    std::u16string s = u"●単語帳ﾌｫﾙﾀﾞ: ";
    s += CatFolder;
    s += u"…[";
    s += NumberText(CatalogueTotal(rows));
    s += u"]";
    return s;
}

std::u16string TitleStatusText(std::u16string_view title) {
    if (title.empty()) return u"●単語帳ﾀｲﾄﾙ :";
    std::u16string s = u"●ﾀｲﾄﾙ : [";
    s += title;
    s += u"]";
    return s;
}

bool CorrectNumbers(std::vector<CatalogueRow>& rows, std::u16string_view fileName, std::size_t count) {
    // True is returned even when no row has that file name.
    if (fileName.empty()) return false;
    for (CatalogueRow& r : rows)
        if (r.cells[kCatFile] == fileName) r.cells[kCatCount] = NumberText(static_cast<long long>(count));
    return true;
}

int FindCatalogueFile(const std::vector<CatalogueRow>& rows, std::u16string_view fileName) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].cells[kCatFile] == fileName) return static_cast<int>(i);
    return -1;
}

std::vector<ExerciseBookEntry> ExerciseBookList(const std::vector<CatalogueRow>& rows) {
    std::vector<ExerciseBookEntry> out;
    for (const CatalogueRow& r : rows) {
        // Only the exact text "0" is left out; any other count text is listed.
        if (r.cells[kCatCount] == u"0") continue;
        ExerciseBookEntry e;
        e.file = r.cells[kCatFile];
        e.caption = r.cells[kCatTitle];
        e.caption += u"       (";
        e.caption += TypeNameOfCode(r.cells[kCatType]);
        e.caption += u")";
        out.push_back(std::move(e));
    }
    return out;
}

std::u16string_view ExerciseChooserText(bool hasEntries) {
    return hasEntries ? u"単語帳を選んで下さい→" : u"単語帳がありません。";
}

std::u16string SkippedBooksMessage(const std::vector<SkippedBook>& skipped) {
    std::u16string s;
    for (const SkippedBook& b : skipped) {
        // Messages are joined by line breaks with none leading; an empty list gives an empty
        // string.
        if (!s.empty()) s += u"\n";
        s += u"読めなかったファイル: ";
        s += b.file;
        s += u" (";
        s += b.why.reason;
        s += u")";
    }
    return s;
}

}  // namespace quillora::wordbook
