// The .utx format: escapes, the tolerant item splitter, line ends, types, and load/save round
// trips of the edge cases users' files hold.
#include "wordbook/core/utx_format.h"
#include "wordbook/core/book_tsv.h"
#include "wordbook/core/word_book.h"
#include "wordbook_test_util.h"

#include <gtest/gtest.h>

namespace quillora::wordbook {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::TempDir;
using testing::WithBom;
using testing::WriteBytes;

TEST(UtxEscapes, EncodeAndDecode) {
    EXPECT_EQ(QuoteFilter(u"a\"b\"\""), u"a#$22b#$22#$22");
    EXPECT_EQ(QuoteDecoder(u"a#$22b#$22#$22"), u"a\"b\"\"");
    EXPECT_EQ(QuoteDecoder(u"#$2#$222"), u"#$2\"2");
    EXPECT_EQ(CRFilter(u"one\r\ntwo\nthree\rfour"), u"one#$0Dtwothree#$0Dfour");
    EXPECT_EQ(CRDecoder(u"one#$0Dtwo#$0d"), u"one\r\ntwo#$0d");  // case-sensitive
    EXPECT_EQ(LineBreaksToEscape(u"a\r\nb\nc\rd"), u"a#$0Db#$0Dc#$0Dd");
    EXPECT_EQ(Trim(u" \t x y \r\n"), u"x y");
}

TEST(UtxSplit, TableOfLines) {
    struct Case {
        std::u16string line;
        std::vector<std::u16string> fields;
    };
    const Case cases[] = {
        {u"\"a\",\"b\",\"c\",\"d\",\"e\",\"\"", {u"a", u"b", u"c", u"d", u"e", u""}},
        {u"  \"a\" , \"b\"", {u"a", u"b"}},
        {u"\"say \"\"hi\"\"\",x", {u"say \"hi\"", u"x"}},
        {u"\"unclosed, still one", {u"unclosed, still one"}},
        {u"\"a\"\"b\"", {u"a\"b"}},
        {u"\"a\"b,c", {u"a", u"b", u"c"}},             // text right after a closing quote
        {u"word one,two", {u"word", u"one", u"two"}},  // blanks split unquoted fields
        {u"a,", {u"a", u""}},                          // a last comma adds a field
        {u"a, ", {u"a"}},                              // ... only when it is the last character
        {u",,", {u"", u"", u""}},
        {u"   ", {}},
        {u"", {}},
        {u"a\tb", {u"a", u"b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitItemLine(c.line), c.fields) << text::ToUtf8(c.line);
}

TEST(UtxLines, LineEndsAndByteOrderMark) {
    EXPECT_EQ(DecodeUtxLines(WithBom(u"a\r\nb\nc\rd")),
              (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(DecodeUtxLines(testing::Utf16(u"a\r\nb\r\n")), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(DecodeUtxLines(WithBom(u"a\r\n\r\n")), (std::vector<std::u16string>{u"a", u""}));
    EXPECT_EQ(DecodeUtxLines(WithBom(u"x") + "\x41"), (std::vector<std::u16string>{u"x"}));  // odd byte
    EXPECT_TRUE(DecodeUtxLines("\xFF\xFE").empty());
    EXPECT_EQ(CountUtxLines(WithBom(u"t\r\ng\r\n語彙力増強\r\n\r\n\"a\"\r\nlast")), 6u);
    EXPECT_EQ(EncodeUtxLines({u"タイ", u""}), WithBom(u"タイ\r\n\r\n"));
}

TEST(UtxTypes, KeywordsBothSpellings) {
    EXPECT_EQ(TypeOfKeyword(u"語彙力増強"), ProblemType::Vocabulary);
    EXPECT_EQ(TypeOfKeyword(u"Vocabulary_Building"), ProblemType::Vocabulary);
    EXPECT_EQ(TypeOfKeyword(u"単語理解"), ProblemType::Vocabulary);
    EXPECT_EQ(TypeOfKeyword(u"Fill_in_the_Blank"), ProblemType::FillIn);
    EXPECT_EQ(TypeOfKeyword(u"空欄補充"), ProblemType::FillIn);
    EXPECT_EQ(TypeOfKeyword(u"Composition"), ProblemType::Composition);
    EXPECT_EQ(TypeOfKeyword(u"composition"), ProblemType::Vocabulary);  // exact
    EXPECT_EQ(TypeOfKeyword(u"TYPE_A_J"), ProblemType::Vocabulary);
    EXPECT_EQ(Column2Caption(ProblemType::Vocabulary, true), u"対応英語");
    EXPECT_EQ(Column2Caption(ProblemType::FillIn, true), u"空欄文");
}

// One file in, what the list shows, what the next save writes.
TEST(UtxRoundTrip, EdgeCasesLoadAndSave) {
    struct Case {
        const char* name;
        std::u16string body;   // lines after the header, as in the file
        std::size_t rows;      // rows the word list shows
        std::u16string word0;  // cell of the first row's word (EiwaFlg on)
        std::u16string notes0;
        std::u16string savedBody;  // item lines after a save (without a backup in play)
    };
    const Case cases[] = {
        {"quote escaped", u"\"a#$22b\",\"\",\"\",\"j\",\"n\",\"\"\r\n", 1, u"a\"b", u"n",
         u"\"a#$22b\",\"\",\"\",\"j\",\"n\",\"\"\r\n"},
        {"doubled quote read, written escaped", u"\"say \"\"x\"\"\",\"\",\"\",\"j\",\"\",\"\"\r\n", 1,
         u"say \"x\"", u"", u"\"say #$22x#$22\",\"\",\"\",\"j\",\"\",\"\"\r\n"},
        {"note on two lines", u"\"w\",\"\",\"\",\"j\",\"one#$0Dtwo\",\"\"\r\n", 1, u"w", u"one#$0Dtwo",
         u"\"w\",\"\",\"\",\"j\",\"one#$0Dtwo\",\"\"\r\n"},
        {"seven fields become six", u"\"w\",\"p\",\"k\",\"j\",\"n\",\"\",\"\"\r\n", 1, u"w", u"n",
         u"\"w\",\"p\",\"k\",\"j\",\"n\",\"\"\r\n"},
        {"hand-written blanks", u"ไก่ kai カイ 鶏 bird,\r\n", 1, u"ไก่", u"bird",
         u"\"ไก่\",\"kai\",\"カイ\",\"鶏\",\"bird\",\"\"\r\n"},
        {"blank line dropped", u"\r\n\"w\",\"\",\"\",\"j\",\"\",\"\"\r\n", 1, u"w", u"",
         u"\"w\",\"\",\"\",\"j\",\"\",\"\"\r\n"},
        {"lone LF and missing last break",
         u"\"a\",\"\",\"\",\"j\",\"\",\"\"\n\"b\",\"\",\"\",\"k\",\"\",\"\"", 2, u"a", u"",
         u"\"a\",\"\",\"\",\"j\",\"\",\"\"\r\n\"b\",\"\",\"\",\"k\",\"\",\"\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir.path() / "b.utx", WithBom(u"T\r\nG\r\nFill_in_the_Blank\r\n" + c.body));
        OpenBook book;
        ASSERT_EQ(LoadWB(dir.u16(), u"b.utx", true, book).status, LoadStatus::Loaded);
        ASSERT_EQ(book.rows.size(), c.rows);
        EXPECT_EQ(book.TC_Type, u"空欄補充");
        EXPECT_EQ(book.rows[0][kCellCaption], c.word0);
        EXPECT_EQ(book.rows[0][kCellNotes], c.notes0);
        EXPECT_EQ(book.rows[0][kCellNo], u"1");
        SaveResult s = SaveCurrentWB(dir.u16(), book, true);
        ASSERT_EQ(s.status, SaveStatus::Saved) << text::ToUtf8(s.file.reason);
        EXPECT_TRUE(s.backupFile.empty());
        EXPECT_EQ(ReadBytes(dir.path() / "b.utx"), WithBom(u"T\r\nG\r\n空欄補充\r\n" + c.savedBody));
    }
}

TEST(UtxRoundTrip, EiwaOffSwapsCellsAndWritesTheSameFile) {
    TempDir dir;
    const std::string file =
        WithBom(u"T\r\nG\r\n語彙力増強\r\n\"ไก่\",\"kày\",\"カイ\",\"鶏\",\"n\",\"\"\r\n");
    WriteBytes(dir.path() / "b.utx", file);
    OpenBook book;
    LoadWB(dir.u16(), u"b.utx", false, book);
    ASSERT_EQ(book.rows.size(), 1u);
    EXPECT_EQ(book.rows[0][kCellCaption], u"鶏");
    EXPECT_EQ(book.rows[0][kCellOther], u"ไก่");
    ASSERT_EQ(SaveCurrentWB(dir.u16(), book, false).status, SaveStatus::Saved);
    EXPECT_EQ(ReadBytes(dir.path() / "b.utx"), file);
}

TEST(UtxLoad, ShortMissingAndNoBook) {
    TempDir dir;
    OpenBook book;
    book.TC_File = u"keep.utx";
    book.TC_Title = u"kept";
    book.rows.push_back(Row{});
    EXPECT_EQ(LoadWB(dir.u16(), u"none.utx", true, book).status, LoadStatus::Missing);
    EXPECT_EQ(book.rows.size(), 1u);  // a missing file changes nothing
    WriteBytes(dir.path() / "two.utx", WithBom(u"a\r\nb\r\n"));
    EXPECT_EQ(LoadWB(dir.u16(), u"two.utx", true, book).status, LoadStatus::TooShort);
    EXPECT_TRUE(book.rows.empty());
    EXPECT_EQ(book.TC_Title, u"kept");
    CloseBook(book);
    EXPECT_EQ(SaveCurrentWB(dir.u16(), book, true).status, SaveStatus::NoBook);
}

// A save that would drop lines the list cannot show first keeps the old file beside the book,
// says so once, and never again for the same load.
TEST(UtxSave, LinesTheListCannotShowAreKeptInABackupOnce) {
    TempDir dir;
    const std::string original = WithBom(
        u"T\r\nG\r\n語彙力増強\r\n\"a\",\"\",\"\",\"j\",\"\",\"\"\r\n\"five\",\"\",\"\",\"\",\"\"\r\n"
        u"\"r\",\"\",\"\",\"j\",\"\",\"reserve text\"\r\n");
    WriteBytes(dir.path() / "b.utx", original);
    WriteBytes(dir.path() / "b.utx.bak", "older backup");
    OpenBook book;
    LoadWB(dir.u16(), u"b.utx", true, book);
    EXPECT_EQ(book.rows.size(), 2u);
    EXPECT_EQ(book.unshown.size(), 2u);
    SaveResult s = SaveCurrentWB(dir.u16(), book, true);
    ASSERT_EQ(s.status, SaveStatus::Saved);
    EXPECT_EQ(s.backupFile, u"b.utx.bak2");  // an existing backup is never replaced
    EXPECT_EQ(s.backedUpLines, 2u);
    EXPECT_EQ(ReadBytes(dir.path() / "b.utx.bak2"), original);
    EXPECT_EQ(ReadBytes(dir.path() / "b.utx.bak"), "older backup");
    EXPECT_TRUE(SaveCurrentWB(dir.u16(), book, true).backupFile.empty());
    EXPECT_FALSE(fs::exists(dir.path() / "b.utx.bak3"));
}

// The export's fast path (straight from the bytes) writes what the items would.
TEST(UtxTsv, StreamedExportEqualsItemExport) {
    const std::string file = WithBom(
        u"T\r\nG\r\nX\r\n\"#$22q#$22\",\"a#$0Db\",\"\",\"j\",\"#$2#$222\",\"\"\r\n\r\nbad\r\n"
        u"#x, \"say \"\"hi\"\"\",k\tv,\"#$0D\",n,\r\n\"#$22#$0D\",\"\",\"\",\"\",\"\",\"\"");
    std::string streamed;
    std::size_t notShown = 9;
    ASSERT_TRUE(BookBytesToTsv(file, streamed, &notShown));
    EXPECT_EQ(notShown, 1u);
    EXPECT_EQ(streamed, ItemsToTsv(ParseBookBytes(file).items));
    EXPECT_FALSE(BookBytesToTsv(WithBom(u"a\r\nb"), streamed, &notShown));
}

// The first record of a TSV is read the careful way (it may name the columns), later ones the
// fast way: every kind of field reads the same both ways.
TEST(UtxTsv, FieldsReadTheSameInTheFirstRecordAndLater) {
    struct Case {
        std::string field;    // as it stands in the TSV
        std::u16string item;  // as the book holds it
        std::size_t breaks;   // TSV lines it spans beyond its own
    };
    const Case cases[] = {
        {"plain ʰ ไก่ 大人", u"plain ʰ ไก่ 大人", 0},
        {"😀 four bytes", u"😀 four bytes", 0},
        {"\"a\r\nb\nc\rd\"", u"a#$0Db#$0Dc#$0Dd", 2},
        {"\"x\"\"y\"\"\"tail\"", u"x\"y\"tail\"", 0},
        {"\"\"", u"", 0},
        {"\"tab\tinside\"", u"tab\tinside", 0},
        {"\"😀\r\n\"", u"😀#$0D", 1},
        {"\"#$0D\"", u"#$0D", 0},
    };
    for (const Case& c : cases) {
        const std::string record = "w\t" + c.field + "\tk\n";
        const TsvParse p = TsvToItems(record + record);
        ASSERT_EQ(p.items.size(), 2u) << c.field;
        for (const BookItem& it : p.items) {
            EXPECT_EQ(it.word, u"w") << c.field;
            EXPECT_EQ(it.pron, c.item) << c.field;
            EXPECT_EQ(it.kana, u"k") << c.field;
        }
        EXPECT_EQ(p.items[1].lineNo, 2 + c.breaks) << c.field;
        EXPECT_EQ(p.badUtf8At, std::string_view::npos) << c.field;
    }
}

// The reading says where the text stops being UTF-8, wherever the bad byte stands.
TEST(UtxTsv, WhereTheTextStopsBeingUtf8) {
    const std::size_t none = std::string_view::npos;
    const std::pair<std::string, std::size_t> cases[] = {
        {"a\tb\nไก่\t\"😀\"\n", none},
        {"ok\tok\nab\xFF\n", 8},                      // a plain field
        {"ok\nx\t\"q\n\xC3(\"\n", 8},                 // a quoted one
        {"ok\nx\t\"q\xE0\xB8\"\"\x81\"\n", 7},        // cut by a doubled quote
        {"#columns:word\xFF\tjapanese\nx\ty\n", 13},  // a header line
        {"ok\na\tb\tc\td\te\tf\xFF\tg\n", 14},        // the reserve column, never read
        {"ok\na\t\xED\xA0\x80\n", 5},                 // an encoded surrogate
    };
    for (const auto& [text, at] : cases) {
        EXPECT_EQ(ForEachTsvItem(text, [](BookItem&) {}).badUtf8At, at) << text;
        EXPECT_EQ(FirstNonUtf8(text), at) << text;
    }
}

TEST(UtxSave, BlankBookIsExactlyTheHeader) {
    TempDir dir;
    ASSERT_TRUE(MakeBlankWB_Base(dir.u16(), u"基本", u"動詞", u"基本.utx", u"語彙力増強").ok);
    EXPECT_EQ(ReadBytes(dir.path() / std::u16string(u"基本.utx")),
              WithBom(u"基本\r\n動詞\r\n語彙力増強\r\n"));
    // A full path in the file name (from a save dialog) is taken as it stands.
    TempDir other;
    const std::u16string full = other.u16() + u"/x.utx";
    ASSERT_TRUE(MakeBlankWB_Base(dir.u16(), u"t", u"g", full, u"作文問題").ok);
    EXPECT_TRUE(fs::exists(other.path() / "x.utx"));
}

}  // namespace
}  // namespace quillora::wordbook
