// quillora-book as a user runs it: TSV -> book -> TSV round trips over awkward fields, the
// pronunciation fill, and its error exits (nothing half written).
#include "app/core/settings.h"
#include "pronunciation/engine/yomi.h"
#include "wordbook/core/book_tsv.h"
#include "wordbook/core/utx_format.h"
#include "wordbook_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#ifndef _WIN32  // runs the tool through a POSIX shell

namespace quillora::wordbook {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::TempDir;
using testing::WithBom;
using testing::WriteBytes;

struct RunResult {
    int exit = -1;
    std::string out, err;
};

// Runs quillora-book with the words given (each single-quoted for the shell), in dir, with a
// private QUILLORA_HOME so no real settings are read.
RunResult Book(const TempDir& dir, const std::vector<std::string>& args, const std::string& stdinFile = "") {
    std::string cmd = "cd '" + dir.path().string() + "' && QUILLORA_HOME='" + dir.path().string() +
                      "/home' '" + std::string(QUILLORA_BOOK_CLI) + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += stdinFile.empty() ? " </dev/null" : " <'" + stdinFile + "'";
    cmd += " >'" + dir.path().string() + "/.out' 2>'" + dir.path().string() + "/.err'";
    RunResult r;
    const int st = std::system(cmd.c_str());
    r.exit = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = ReadBytes(dir.path() / ".out");
    r.err = ReadBytes(dir.path() / ".err");
    return r;
}

const char kHeader[] =
    "#separator:tab\n#html:false\n#columns:word\tpronunciation\tkana\tjapanese\tnotes\treserve\n";

TEST(BookCli, TsvBookTsvRoundTripOverAwkwardFields) {
    TempDir dir;
    // word, pronunciation, kana, japanese, notes
    const std::vector<std::array<std::string, 5>> rows = {
        {"\"quoted\" word", "a \"b\"", "", "引用", "he said \"hi\""},
        {"comma, word", "x,y", "カ,ナ", "読点、", "a,b,c"},
        {"tab\tinside", "p\tq", "", "タブ", "col1\tcol2"},
        {"ผู้ใหญ่", "phûː jàj", "プー↓ ヤイ↓", "大人", "line one\nline two\nline three"},
        {"น้ำแข็ง", "", "", "氷", ""},
        {"#hash", "", "", "井桁", "#$22 stays"},
        {"", "", "", "only japanese", ""},
        {"   spaced   ", " ", "", "空白", "  "},
    };
    std::string tsv = kHeader;
    for (const auto& r : rows) {
        for (int c = 0; c < 5; ++c) {
            std::string f = r[c];
            const bool q =
                f.find_first_of("\t\n\"") != std::string::npos || (c == 0 && !f.empty() && f[0] == '#');
            if (q) {
                std::string e = "\"";
                for (char ch : f) {
                    if (ch == '"') e += '"';
                    e += ch;
                }
                f = e + "\"";
            }
            tsv += f + "\t";
        }
        tsv += "\n";
    }
    WriteBytes(dir.path() / "in.tsv", tsv);
    RunResult imp =
        Book(dir, {"import", "in.tsv", "new.utx", "--title", "基本 単語", "--group", "動詞", "--type", "VB"});
    ASSERT_EQ(imp.exit, 0) << imp.err;
    // The book holds what the word list and the other readers expect.
    ParsedBook book = ParseBookBytes(ReadBytes(dir.path() / "new.utx"));
    ASSERT_TRUE(book.hasHeader);
    EXPECT_EQ(book.title, u"基本 単語");
    EXPECT_EQ(book.group, u"動詞");
    EXPECT_EQ(book.typeLine, u"語彙力増強");
    ASSERT_EQ(book.items.size(), rows.size());
    EXPECT_TRUE(book.unshown.empty());
    EXPECT_EQ(book.items[3].notes, u"line one#$0Dline two#$0Dline three");
    EXPECT_EQ(book.items[0].word, u"\"quoted\" word");
    EXPECT_EQ(book.items[5].notes, u"\" stays");  // "#$22" means a double quote in a book

    RunResult exp = Book(dir, {"export", "new.utx"});
    ASSERT_EQ(exp.exit, 0) << exp.err;
    std::string expected = tsv;
    const std::size_t at = expected.find("\t#$22 stays\t");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, 12, "\t\"\"\" stays\"\t");
    EXPECT_EQ(exp.out, expected);
    // And once more through a book: stable.
    WriteBytes(dir.path() / "again.tsv", exp.out);
    ASSERT_EQ(Book(dir, {"import", "again.tsv", "again.utx"}).exit, 0);
    EXPECT_EQ(Book(dir, {"export", "again.utx"}).out, exp.out);
}

TEST(BookCli, ImportAppendsAndKeepsLinesTheListCannotShow) {
    TempDir dir;
    const std::u16string old =
        u"T\r\nG\r\n空欄補充\r\n\"a\",\"\",\"\",\"j\",\"\",\"\"\r\nhand written five fields\r\n";
    WriteBytes(dir.path() / "b.utx", WithBom(old));
    // UTF-16 TSV as spreadsheet programs save it: CR LF line ends, a first line naming the
    // columns (here in another order).
    WriteBytes(dir.path() / "in.tsv", WithBom(u"Japanese\tWord\tpronunciation\r\n鶏\tไก่\tkày\r\n"));
    ASSERT_EQ(Book(dir, {"import", "in.tsv", "b.utx"}).exit, 0);
    EXPECT_EQ(ReadBytes(dir.path() / "b.utx"), WithBom(old + u"\"ไก่\",\"kày\",\"\",\"鶏\",\"\",\"\"\r\n"));
    RunResult chk = Book(dir, {"check", "b.utx"});
    EXPECT_EQ(chk.exit, 0);
    EXPECT_NE(chk.out.find("空欄補充 (FB)"), std::string::npos) << chk.out;
    EXPECT_NE(chk.out.find("単語リストに表示される項目: 2"), std::string::npos) << chk.out;
    EXPECT_NE(chk.out.find("5 行目: 項目の数が 4 です"), std::string::npos) << chk.out;
}

TEST(BookCli, FillPronunciationFromTheShippedTables) {
    TempDir dir;
    WriteBytes(dir.path() / "in.tsv", "น้ำ\t\t\t水\t\nไก่\tmine\t\t鶏\t\n");
    const std::string tables = std::string(QUILLORA_SOURCE_DIR) + "/data/Tbl";
    ASSERT_EQ(
        Book(dir, {"import", "in.tsv", "b.utx", "--fill-pronunciation=both", "--table-folder", tables}).exit,
        0);
    ParsedBook b = ParseBookBytes(ReadBytes(dir.path() / "b.utx"));
    ASSERT_EQ(b.items.size(), 2u);
    // The engine's reading under the program's start settings.
    const auto want = yomi::YomiConv2(u"น้ำ", app::MakeStartSettings(u"", 0).Yomi, tables);
    ASSERT_FALSE(want.allIPA.empty());
    EXPECT_EQ(b.items[0].pron, want.allIPA);
    EXPECT_EQ(b.items[0].kana, want.allKana);
    EXPECT_EQ(b.items[1].pron, u"mine");  // a field that holds text is left alone
    // Without a value the program's setting decides: kana mode off -> IPA only.
    ASSERT_EQ(Book(dir, {"import", "in.tsv", "c.utx", "--fill-pronunciation"}).exit, 0);
    ParsedBook c = ParseBookBytes(ReadBytes(dir.path() / "c.utx"));
    EXPECT_EQ(c.items[0].pron, want.allIPA);
    EXPECT_TRUE(c.items[0].kana.empty());
}

TEST(BookCli, ErrorExitsWriteNothing) {
    TempDir dir;
    WriteBytes(dir.path() / "in.tsv", "a\tb\n");
    WriteBytes(dir.path() / "notes.utx", "not a book");
    WriteBytes(dir.path() / "latin1.tsv", "caf\xE9\tx\n");
    struct Case {
        std::vector<std::string> args;
        int exit;
    };
    const Case cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"export"}, 2},
        {{"export", "a.utx", "b.utx"}, 2},
        {{"import", "in.tsv", "x.utx", "--type", "XX"}, 2},
        {{"import", "in.tsv", "x.utx", "--fill-pronunciation=loud"}, 2},
        {{"import", "in.tsv", "x.utx", "--type", "FB", "--fill-pronunciation"}, 2},
        {{"import", "in.tsv", "x.utx", "--bogus"}, 2},
        {{"export", "notes.utx", "-o", "./notes.utx"}, 2},  // would replace the book by its TSV
        {{"import", "notes.utx", "notes.utx"}, 2},
        {{"export", "missing.utx"}, 1},
        {{"check", "notes.utx"}, 1},
        {{"import", "missing.tsv", "x.utx"}, 1},
        {{"import", "latin1.tsv", "x.utx"}, 1},
        {{"import", "in.tsv", "notes.utx"}, 1},  // never overwrite a file that is no book
        {{"import", "in.tsv", "nofolder/x.utx"}, 1},
        {{"export", "notes.utx", "-o", "out.tsv"}, 1},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        RunResult r = Book(dir, c.args);
        EXPECT_EQ(r.exit, c.exit) << line << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << line;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "x.utx"));
    EXPECT_FALSE(fs::exists(dir.path() / "out.tsv"));
    EXPECT_EQ(ReadBytes(dir.path() / "notes.utx"), "not a book");
    EXPECT_EQ(Book(dir, {"--help"}).exit, 0);
}

}  // namespace
}  // namespace quillora::wordbook

#endif
