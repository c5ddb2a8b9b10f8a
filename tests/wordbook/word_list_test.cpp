// Row operations of the word list and the registration/edit windows, and the sort rules of the
// word list and the catalogue.
#include "wordbook/core/catalogue.h"
#include "wordbook/core/word_book.h"
#include "wordbook_test_util.h"

#include <gtest/gtest.h>

namespace quillora::wordbook {
namespace {

namespace fs = std::filesystem;

using testing::TempDir;
using testing::WithBom;
using testing::WriteBytes;

std::vector<Row> Rows(std::initializer_list<const char16_t*> words) {
    std::vector<Row> rows;
    // With the last flag true, the first argument lands in kCellCaption and its "j"-prefixed copy
    // in kCellOther, so a row for "a" reads "a" and "ja" in those cells.
    for (const char16_t* w : words) AddRow(rows, BuildRow(w, u"", u"", std::u16string(u"j") + w, u"", true));
    return rows;
}
// Picks one cell from every row in order; the default cell is the caption, so tests can compare
// whole columns at once.
std::vector<std::u16string> Words(const std::vector<Row>& rows, int cell = kCellCaption) {
    std::vector<std::u16string> out;
    for (const Row& r : rows) out.push_back(r[cell]);
    return out;
}

// With the last flag false, the fourth argument becomes the caption and the first the
// other-language cell; every field is trimmed, and each CR-LF pair inside a field is stored as the
// marker #$0D, which CRDecoder turns back into CR-LF.
TEST(WordListRows, BuildTrimsAndEscapes) {
    Row r = BuildRow(u"  ไก่ ", u" kày\r\n2 ", u" カイ ", u" 鶏 ", u"one\r\ntwo\r\nthree", false);
    EXPECT_EQ(r[kCellCaption], u"鶏");
    EXPECT_EQ(r[kCellOther], u"ไก่");
    EXPECT_EQ(r[kCellPron], u"kày#$0D2");
    EXPECT_EQ(r[kCellNotes], u"one#$0Dtwo#$0Dthree");
    EXPECT_EQ(CRDecoder(r[kCellNotes]), u"one\r\ntwo\r\nthree");
    // A field holding only spaces counts as empty, so the pair is reported incomplete.
    EXPECT_FALSE(RowFieldsComplete(u"  ", u"x"));
    EXPECT_EQ(MissingFieldsMessage(u"タイ語"), u"タイ語と日本語は必ず入力して下さい。");
}

TEST(WordListRows, InsertApplyDeleteRenumber) {
    std::vector<Row> rows = Rows({u"a", u"b"});
    // The position is one-based: inserting at 1 puts the new row first and returns its zero-based
    // index 0, and every row's number is rewritten afterwards.
    EXPECT_EQ(InsertRow(rows, 1, BuildRow(u"new", u"", u"", u"n", u"", true)), 0u);
    EXPECT_EQ(Words(rows), (std::vector<std::u16string>{u"new", u"a", u"b"}));
    EXPECT_EQ(Words(rows, kCellNo), (std::vector<std::u16string>{u"1", u"2", u"3"}));
    // The question quotes the row's number and its other-language cell ("ja"), not the caption.
    EXPECT_EQ(DeleteWordQuestion(rows[1], true), u"No2の単語「ja」を削除しますか？");
    // Applying an edit replaces the cells but leaves the row's number as it was.
    ASSERT_TRUE(ApplyRow(rows, 1, BuildRow(u"A", u"p", u"k", u"J", u"n", true)));
    EXPECT_EQ(rows[1][kCellNo], u"2");
    EXPECT_EQ(rows[1][kCellPron], u"p");
    ASSERT_TRUE(DeleteRow(rows, 0));
    EXPECT_EQ(Words(rows), (std::vector<std::u16string>{u"A", u"b"}));
    EXPECT_EQ(rows[0][kCellNo], u"1");
    // Index 5 is past the end of a two-row list, so nothing is deleted and false comes back.
    EXPECT_FALSE(DeleteRow(rows, 5));
}

TEST(WordListRows, DragAndDrop) {
    std::vector<Row> rows = Rows({u"1", u"2", u"3", u"4", u"5"});
    // Moving down, the dragged row lands just before the target: "2" from index 1 ends at index 2,
    // before "4".
    EXPECT_TRUE(DropRow(rows, 1, 3));  // row 2 onto row 4
    EXPECT_EQ(Words(rows), (std::vector<std::u16string>{u"1", u"3", u"2", u"4", u"5"}));
    rows = Rows({u"1", u"2", u"3", u"4", u"5"});
    // Moving up, the dragged row takes the target's place and pushes it down: "4" goes to index 1.
    EXPECT_TRUE(DropRow(rows, 3, 1));  // row 4 onto row 2
    EXPECT_EQ(Words(rows), (std::vector<std::u16string>{u"1", u"4", u"2", u"3", u"5"}));
    EXPECT_EQ(Words(rows, kCellNo), (std::vector<std::u16string>{u"1", u"2", u"3", u"4", u"5"}));
    EXPECT_FALSE(DropRow(rows, 2, 2));  // onto itself
    // A source index outside the list counts as no selection and changes nothing.
    EXPECT_FALSE(DropRow(rows, 9, 1));  // nothing selected
}

TEST(WordListSort, MainLanguageColumnIgnoresCaseOthersDoNot) {
    std::vector<Row> rows = Rows({u"Banana", u"apple", u"Cherry"});
    WordListSortState st;
    // The first click on a column sorts descending and the next click on it ascending; caption
    // case is ignored, so "apple" stays below "Banana".
    ASSERT_TRUE(SortWordList(rows, st, kCellCaption, true));  // first click: descending
    EXPECT_EQ(Words(rows), (std::vector<std::u16string>{u"Cherry", u"Banana", u"apple"}));
    SortWordList(rows, st, kCellCaption, true);
    EXPECT_EQ(Words(rows), (std::vector<std::u16string>{u"apple", u"Banana", u"Cherry"}));
    EXPECT_EQ(Words(rows, kCellNo), (std::vector<std::u16string>{u"1", u"2", u"3"}));
    // The Japanese column (4 with EiwaFlg on) compares code units as they stand.
    SortWordList(rows, st, kCellOther, true);
    // A new column again starts descending; by raw code units 'a' (0x61) > 'C' (0x43) > 'B'
    // (0x42), so "japple" comes first.
    EXPECT_EQ(Words(rows, kCellOther), (std::vector<std::u16string>{u"japple", u"jCherry", u"jBanana"}));
    // The number column cannot be sorted; the call refuses and returns false.
    EXPECT_FALSE(SortWordList(rows, st, kCellNo, true));
    EXPECT_EQ(SortQuestion(u"発音カナ"),
              u"項目「発音カナ」でソートします。ソートをすると順番は元に戻りませんがソートをしますか？");
}

// Same idea as Words, for catalogue rows.
std::vector<std::u16string> Cells(const std::vector<CatalogueRow>& rows, int col) {
    std::vector<std::u16string> out;
    for (const CatalogueRow& r : rows) out.push_back(r.cells[col]);
    return out;
}

TEST(Catalogue, ScanCountsTypesAndSkips) {
    TempDir dir;
    const auto d = dir.path();
    // The first three lines are title, group and type; each later line counts as one entry, so
    // eleven numbers plus one CSV line give a count of 12.
    WriteBytes(
        d / "twelve.utx",
        WithBom(u"Twelve\r\nG1\r\nFill_in_the_Blank\r\n"
                u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n\"x\",\"\",\"\",\"\",\"\"\r\n"));
    WriteBytes(d / "nine.utx",
               WithBom(u"nine\r\nG2\r\n単語理解\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni"));
    // A file with fewer than three lines has no full header and is left out; the .txt file is
    // ignored by extension, while co.UTX shows that the extension matches in any case.
    WriteBytes(d / "two.utx", WithBom(u"t\r\ng\r\n"));         // not listed
    WriteBytes(d / "notes.txt", WithBom(u"a\r\nb\r\nc\r\n"));  // not a book
    WriteBytes(d / "co.UTX", WithBom(u"c\r\ng\r\nComposition\r\n"));
    CatalogueScan scan = ScanCatalogue(dir.u16());
    ASSERT_EQ(scan.rows.size(), 3u);
    // A direction of 1 sorts ascending.
    SortCatalogue(scan.rows, kCatFile, 1);
    EXPECT_EQ(Cells(scan.rows, kCatFile),
              (std::vector<std::u16string>{u"co.UTX", u"nine.utx", u"twelve.utx"}));
    EXPECT_EQ(Cells(scan.rows, kCatCount), (std::vector<std::u16string>{u"0", u"9", u"12"}));
    EXPECT_EQ(Cells(scan.rows, kCatType), (std::vector<std::u16string>{u"CO", u"VB", u"FB"}));
    // Counts compare as text: ascending puts 12 before 9.
    SortCatalogue(scan.rows, kCatCount, 1);
    EXPECT_EQ(Cells(scan.rows, kCatCount), (std::vector<std::u16string>{u"0", u"12", u"9"}));
    // The bracketed figure is the total entry count: 0 + 9 + 12 = 21.
    EXPECT_EQ(FolderStatusText(u"/f", scan.rows), u"●単語帳ﾌｫﾙﾀﾞ: /f…[21]");
    auto ex = ExerciseBookList(scan.rows);
    ASSERT_EQ(ex.size(), 2u);
    // After the count sort co.UTX comes first, yet the first exercise entry is the FB book, so the
    // CO book is not offered as an exercise.
    EXPECT_EQ(ex[0].caption, u"Twelve       (空欄補充)");
    ASSERT_TRUE(CorrectNumbers(scan.rows, u"nine.utx", 8));
    // After the count of nine.utx is set to 8, the total is 0 + 12 + 8 = 20.
    EXPECT_EQ(CatalogueTotal(scan.rows), 20);
}

TEST(Catalogue, UnreadableFileIsListedAsSkipped) {
#ifdef _WIN32
    GTEST_SKIP() << "the unreadable file is a self-referring symbolic link, which Windows users cannot make";
#endif
    TempDir dir;
    WriteBytes(dir.path() / "ok.utx", WithBom(u"a\r\nb\r\nc\r\n"));
    // The folder is neither listed nor reported as skipped; only the looping link is.
    fs::create_directory(dir.path() / "dir.utx");  // a folder named like a book is passed over
    // A file that cannot be read even as root: a symbolic link to itself.
    fs::create_symlink("loop.utx", dir.path() / "loop.utx");
    CatalogueScan scan = ScanCatalogue(dir.u16());
    ASSERT_EQ(scan.rows.size(), 1u);
    ASSERT_EQ(scan.skipped.size(), 1u);
    EXPECT_EQ(scan.skipped[0].file, u"loop.utx");
    EXPECT_FALSE(scan.skipped[0].why.reason.empty());
    EXPECT_NE(SkippedBooksMessage(scan.skipped).find(u"loop.utx"), std::u16string::npos);
    // A folder that does not exist is flagged rather than scanned.
    EXPECT_TRUE(ScanCatalogue(dir.u16() + u"/none").folderMissing);
}

TEST(Catalogue, RebuildToggleAndHeaderClicks) {
    std::vector<CatalogueRow> rows(3);
    const char16_t* groups[] = {u"b", u"a", u"c"};
    // Cells are title, file, group, count and type; only the group differs, so the group sort
    // alone decides the order.
    for (int i = 0; i < 3; ++i) rows[i].cells = {u"t", u"f", groups[i], u"1", u"VB"};
    CatalogueSortState st;
    // A fresh state re-sorts by group after each rebuild and alternates direction each time.
    SortAfterRebuild(rows, st);  // toggle on: first rebuild descending
    EXPECT_EQ(Cells(rows, kCatGroup), (std::vector<std::u16string>{u"c", u"b", u"a"}));
    SortAfterRebuild(rows, st);  // ... the next ascending
    EXPECT_EQ(Cells(rows, kCatGroup), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    // A header click flips the direction and turns the alternation off, so later rebuilds repeat
    // the last direction.
    SortByHeaderClick(rows, st, kCatGroup);  // negates (descending), toggle now off
    EXPECT_EQ(Cells(rows, kCatGroup), (std::vector<std::u16string>{u"c", u"b", u"a"}));
    SortAfterRebuild(rows, st);  // toggle off: keeps the last direction
    EXPECT_EQ(Cells(rows, kCatGroup), (std::vector<std::u16string>{u"c", u"b", u"a"}));
    // Titles compare lower-cased.
    rows[0].cells[kCatTitle] = u"Zed";
    rows[1].cells[kCatTitle] = u"apple";
    rows[2].cells[kCatTitle] = u"Mango";
    SortCatalogue(rows, kCatTitle, 1);
    EXPECT_EQ(Cells(rows, kCatTitle), (std::vector<std::u16string>{u"apple", u"Mango", u"Zed"}));
}

}  // namespace
}  // namespace quillora::wordbook
