// The converter of older word books: code pages by extension, decoding through ICU, the lines
// of the new book, the mends (short files, missing folders). Every legacy file is made here
// through ICU from known text.
#include "wordbook/convert/legacy_convert.h"

#include "../search/temp_books.h"
#include "wordbook/core/utx_format.h"

#include <gtest/gtest.h>

namespace quillora::wordbook {
namespace {

using quillora::testing::ReadBytes;
using quillora::testing::TempFolder;
using quillora::testing::WriteBytes;

std::string Enc(const std::u16string& s, int cp) {
    std::string out;
    EXPECT_TRUE(EncodeCodePage(s, cp, out)) << cp;
    return out;
}

// An older word book: title and count in the system code page, then per item the Japanese,
// kana and notes in the system code page and the word in `wordCp`.
struct LegacyItem {
    std::u16string japanese, kana, notes, word;
};
std::string LegacyFile(const std::u16string& title, const std::string& count,
                       const std::vector<LegacyItem>& items, int wordCp) {
    const int sys = SystemAnsiCodePage();
    std::string out = Enc(title, sys) + "\r\n" + count + "\r\n";
    for (const LegacyItem& it : items)
        out += Enc(it.japanese, sys) + "\r\n" + Enc(it.kana, sys) + "\r\n" + Enc(it.notes, sys) + "\r\n" +
               Enc(it.word, wordCp) + "\r\n";
    return out;
}

TEST(LegacyConvert, CodePageByExtension) {
    const struct {
        const char16_t* ext;
        int cp;
    } cases[] = {
        {u".twd", 874},  {u".kwd", 949},  {u".rwd", 1251}, {u".vwd", 1258}, {u".ewd", 1252},
        {u".cvd", 936},  {u".gwd", 1253}, {u".uwd", 1254}, {u".awd", 1256}, {u".tud", 0},
        {u".pwd", 1252}, {u".TWD", 874},  {u".txt", 932},  {u"", 932},
    };
    for (const auto& c : cases) EXPECT_EQ(GetCodePage(c.ext), c.cp) << c.cp;
#ifndef _WIN32
    EXPECT_EQ(SystemAnsiCodePage(), 932);
#endif
}

// A .twd in code page 874 with Japanese in 932: the example of an older Thai book.
TEST(LegacyConvert, ThaiBookWithJapaneseConvertsIntoAWordBook) {
    TempFolder src, dst;
    WriteBytes(src.path() / "lesson.twd",
               LegacyFile(u"タイ語の基本", "2",
                          {{u"こんにちは", u"サワッディー", u"挨拶 \"丁寧\"", u"สวัสดี"},
                           {u"ありがとう", u"コープクン", u"", u"ขอบคุณ"}},
                          874));
    const ConvertResult r = ConvertLegacyFile(src.path() / "lesson.twd", dst.path());
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    EXPECT_EQ(r.outputName, u"lesson.utx");
    EXPECT_EQ(r.items, 2);
    const std::vector<std::u16string> want = {
        u"タイ語の基本",
        u"変換File",
        u"TYPE_A_J",
        u"\"สวัสดี\",\"\",\"サワッディー\",\"こんにちは\",\"挨拶 #$22丁寧#$22\",\"\"",
        u"\"ขอบคุณ\",\"\",\"コープクン\",\"ありがとう\",\"\",\"\"",
    };
    EXPECT_EQ(r.lines, want);
    const std::string bytes = ReadBytes(dst.path() / "lesson.utx");
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(DecodeUtxLines(bytes), want);
    // Read back as a word book: vocabulary, the note's quotes back.
    const ParsedBook book = ParseBookBytes(bytes);
    ASSERT_EQ(book.items.size(), 2u);
    EXPECT_EQ(TypeOfKeyword(book.typeLine), ProblemType::Vocabulary);
    EXPECT_EQ(book.items[0].notes, u"挨拶 \"丁寧\"");
}

// Each extension's word decodes from its own code page.
TEST(LegacyConvert, EveryLanguageCodePage) {
    const struct {
        const char* name;
        std::u16string word;
    } cases[] = {
        {"a.kwd", u"안녕하세요"}, {"a.rwd", u"Здравствуйте"}, {"a.vwd", u"Xin chào"}, {"a.ewd", u"Grüße"},
        {"a.cvd", u"你好"},       {"a.gwd", u"Γειά σου"},     {"a.uwd", u"Günaydın"}, {"a.awd", u"مرحبا"},
        {"a.pwd", u"Olá"},        {"a.jwd", u"日本語"},
    };
    for (const auto& c : cases) {
        TempFolder src, dst;
        const std::filesystem::path file = src.path() / c.name;
        WriteBytes(file, LegacyFile(u"t", "1", {{u"意味", u"カナ", u"", c.word}},
                                    GetCodePage(file.extension().u16string())));
        const ConvertResult r = ConvertLegacyFile(file, dst.path());
        ASSERT_EQ(r.status, ConvertStatus::Ok) << c.name;
        const ParsedBook book = ParseBookBytes(ReadBytes(dst.path() / "a.utx"));
        ASSERT_EQ(book.items.size(), 1u) << c.name;
        EXPECT_EQ(book.items[0].word, c.word) << c.name;
        EXPECT_EQ(book.items[0].japanese, u"意味") << c.name;
    }
}

TEST(LegacyConvert, CountZeroGivesABlankBookAndConvertingAgainReplaces) {
    TempFolder src, dst;
    WriteBytes(dst.path() / "empty.utx", "old");
    WriteBytes(src.path() / "empty.twd", LegacyFile(u"空", "0", {{u"語", u"ゴ", u"", u"คำ"}}, 874));
    const ConvertResult r = ConvertLegacyFile(src.path() / "empty.twd", dst.path());
    EXPECT_EQ(r.status, ConvertStatus::Ok);
    EXPECT_EQ(DecodeUtxLines(ReadBytes(dst.path() / "empty.utx")),
              (std::vector<std::u16string>{u"空", u"変換File", u"TYPE_A_J"}));
}

// The count line promises more than the file holds: the complete items are written, the
// result says so; lines of an unfinished item are left out.
TEST(LegacyConvert, ShortFileConvertsWhatItHolds) {
    std::string bytes = LegacyFile(u"短い", "3", {{u"一", u"イチ", u"", u"หนึ่ง"}}, 874);
    bytes += Enc(u"二", 932) + "\r\n" + Enc(u"ニ", 932) + "\r\n";
    const ConvertResult r = ConvertLegacyBytes(bytes, 874);
    EXPECT_EQ(r.status, ConvertStatus::Truncated);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.promised, 3);
    EXPECT_EQ(r.items, 1);
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[3], u"\"หนึ่ง\",\"\",\"イチ\",\"一\",\"\",\"\"");
    const std::u16string text = DescribeConvertResult(u"短い.twd", r);
    EXPECT_NE(text.find(u"3語とありますが"), std::u16string::npos);
}

TEST(LegacyConvert, OddInputs) {
    // Not even a count line: nothing to write.
    EXPECT_EQ(ConvertLegacyBytes("", 874).status, ConvertStatus::NotWordBook);
    EXPECT_EQ(ConvertLegacyBytes("title only", 874).status, ConvertStatus::NotWordBook);
    // A count that is not a number counts as 0; lone LF and lone CR end lines too.
    ConvertResult r = ConvertLegacyBytes("T\nabc\n", 874);
    EXPECT_EQ(r.status, ConvertStatus::Ok);
    EXPECT_EQ(r.lines.size(), 3u);
    r = ConvertLegacyBytes("T\r1\rj\rk\rn\rw", 874);
    EXPECT_EQ(r.items, 1);
    EXPECT_EQ(r.lines[3], u"\"w\",\"\",\"k\",\"j\",\"n\",\"\"");
    // Bytes that are no character of the code page do not shift the lines.
    r = ConvertLegacyBytes("T\r\n1\r\n\x81\r\nk\r\nn\r\nw\r\n", 874);
    ASSERT_EQ(r.items, 1);
    EXPECT_EQ(r.lines[3].substr(0, 3), u"\"w\"");
}

TEST(LegacyConvert, ListingMaskAndMissingFolder) {
    TempFolder src;
    WriteBytes(src.path() / "b.twd", "x");
    WriteBytes(src.path() / "a.TWD", "x");
    WriteBytes(src.path() / "c.kwd", "x");
    WriteBytes(src.path() / "d.twdx", "x");
    const LegacyListing l = ListLegacyFiles(src.path(), u"*.twd");
    EXPECT_TRUE(l.folderExists);
    EXPECT_EQ(l.names, (std::vector<std::u16string>{u"a.TWD", u"b.twd"}));
    const LegacyListing missing = ListLegacyFiles(src.path() / "nowhere", u"*.twd");
    EXPECT_FALSE(missing.folderExists);
    EXPECT_TRUE(missing.names.empty());

    EXPECT_TRUE(MatchesFileMask(u"abc.twd", u"*.twd"));
    EXPECT_TRUE(MatchesFileMask(u"a.b.twd", u"*.twd"));
    EXPECT_TRUE(MatchesFileMask(u"x1.twd", u"x?.twd"));
    EXPECT_FALSE(MatchesFileMask(u"abc.twd.bak", u"*.twd"));
    EXPECT_EQ(MakeWriteFname(u"a.b.twd"), u"a.b.utx");
    EXPECT_EQ(MakeWriteFname(u"noext"), u"noext.utx");
}

TEST(LegacyConvert, UnwritableDestinationIsReported) {
    TempFolder src;
    WriteBytes(src.path() / "a.twd", LegacyFile(u"t", "0", {}, 874));
    const ConvertResult r = ConvertLegacyFile(src.path() / "a.twd", src.path() / "no-such-folder");
    EXPECT_EQ(r.status, ConvertStatus::WriteFailed);
    const ConvertResult unread = ConvertLegacyFile(src.path() / "missing.twd", src.path());
    EXPECT_EQ(unread.status, ConvertStatus::ReadFailed);
}

}  // namespace
}  // namespace quillora::wordbook
