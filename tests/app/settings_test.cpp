// The settings file "Quillora.rng": lookup, reading rules, writing, reset.
#include "app/core/settings.h"

#include "app_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillora::app {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The page height handed to MakeStartSettings and ReadRngFile. It is used when CurrentPConHeight
// is missing or unusable.
constexpr int kDesign = 249;
// The system font given as the start main font. It is expected in record 15 and again after a
// reset.
const std::u16string kSysFont = u"Leelawadee UI";

// A byte string literal with its embedded NULs.
template <std::size_t N>
std::string Bytes(const char (&lit)[N]) {
    // N - 1 drops only the terminating NUL of the literal. Embedded NULs are kept, where a plain
    // const char* constructor would stop at the first one. For example, "a\0b" has N = 4 and gives
    // 3 bytes.
    return std::string(lit, N - 1);
}

Settings Start() { return MakeStartSettings(kSysFont, kDesign); }

// A Settings in which every stored value differs from its start value.
Settings EveryValueChanged() {
    // Each value differs from its start value, so a record that the writer or the reader misses
    // shows up as a mismatch in the round trip. Booleans are flipped instead of set, so they
    // differ whatever their start value is.
    Settings s = Start();
    s.MainFrmLeft = 12;
    s.MainFrmTop = -30;  // a window on a monitor left of / above the primary one
    s.MainFrmWidth = 1001;
    s.MainFrmHeight = 776;
    // Both heights are the same because the reader fills both from CurrentPConHeight, and the
    // round-trip comparison needs them equal.
    s.CurrentPConHeight = 313;
    s.FirstPConHeight = 313;
    s.Lv2Column0Wd = 1;
    s.Lv2Column2Wd = 2;
    s.Lv2Column3Wd = -1;
    s.Lv2Column4Wd = 4;
    s.Lv2Column5Wd = 5;
    s.UsrMainFontSize = 40;
    s.TransMainFontSize = 9;
    s.ImeIndex = 21;
    s.ClassIndex = 5;
    s.BookIndex = 2;
    s.UsrMainFont = u"游ゴシック Light";
    // Embedded quotes exercise the doubled-quote escape on both the writing and the splitting
    // side.
    s.UsrIPAFont = u"Odd \"Quoted\" Font";
    s.OtherJpFlg = !s.OtherJpFlg;
    s.BoldFlg = !s.BoldFlg;
    s.NarrowDownFlg = !s.NarrowDownFlg;
    s.TransRenFlg = !s.TransRenFlg;
    s.KanaFlg = !s.KanaFlg;
    s.AutoPasteFlg = !s.AutoPasteFlg;
    s.TransClearFlg = !s.TransClearFlg;
    s.EiwaFlg = !s.EiwaFlg;
    s.EnglishFlg = !s.EnglishFlg;
    s.ResetInputFlg = !s.ResetInputFlg;
    s.RegClearFlg = !s.RegClearFlg;
    s.LastVisibleFlg = !s.LastVisibleFlg;
    s.HintKanaFlg = !s.HintKanaFlg;
    s.AO_flg = !s.AO_flg;
    auto& y = s.Yomi;
    // Flips each of the sixteen engine flags through a pointer to it.
    for (bool* b : {&y.BarUFlg, &y.EndOFlg, &y.EndIFlg, &y.LengthMarkFlg, &y.KanaDiFlg, &y.KanaHeadNgFlg,
                    &y.KanaEndNgFlg, &y.TsuToFlg, &y.ArrowFlg, &y.RemNakaTenFlg, &y.DoPreCutFlg,
                    &y.DoSeqConsFlg, &y.DoExtractFlg, &y.DoMidCutFlg, &y.UseFilesFlg, &y.AbbreSkipFlg})
        *b = !*b;
    return s;
}

// The reader starts from Start(), so any field it skips keeps its start value and then differs
// from `written`.
TEST(SettingsFile, WrittenFileReadsBackEveryValue) {
    TempDir dir;
    const Settings written = EveryValueChanged();
    ASSERT_TRUE(WriteRngFile(dir.u16(), written));

    Settings read = Start();
    ASSERT_TRUE(ReadRngFile(dir.u16(), read, kDesign));
    EXPECT_TRUE(read == written);
    // Only the file itself is left: the temp file was renamed over it.
    EXPECT_EQ(testing::Entries(dir.path()), std::set<std::string>{"Quillora.rng"});
}

// Each decoded line must split into exactly a key and a value, with the keys in the order of
// RngRecords.
TEST(SettingsFile, WriterWritesThe47RecordsInOrder) {
    Settings s = Start();
    const std::string bytes = EncodeRngFile(s);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");  // no byte-order mark

    const std::vector<std::u16string> lines = DecodeRngLines(bytes);
    ASSERT_EQ(lines.size(), 47u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::u16string> f = SplitCommaRecord(lines[i]);
        ASSERT_EQ(f.size(), 2u) << i;
        EXPECT_EQ(f[0], RngRecords[i].key) << i;
    }
    // Every line ends in CR LF, nothing else follows.
    std::size_t crlf = 0;
    // Counts CR LF pairs by stepping 2 past each match. Together with 47 lines, this means no line
    // ends otherwise.
    for (std::size_t i = 0; (i = bytes.find("\r\n", i)) != std::string::npos; i += 2) ++crlf;
    EXPECT_EQ(crlf, 47u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    // Keys need not match the field names: ImeIndex is written as IMEIndex and AO_flg as AO_Flg.
    // Font names are quoted and booleans are True or False.
    EXPECT_EQ(lines[0], u"MainFrmLeft,-1");
    EXPECT_EQ(lines[12], u"IMEIndex,20");
    EXPECT_EQ(lines[15], u"UsrMainFont,\"Leelawadee UI\"");
    EXPECT_EQ(lines[16], u"UsrIPAFont,\"Segoe UI\"");
    EXPECT_EQ(lines[19], u"NarrowDownFlg,True");
    EXPECT_EQ(lines[30], u"BarUFlg,False");
    EXPECT_EQ(lines[40], u"AO_Flg,True");
    EXPECT_EQ(lines[46], u"AbbreSkipFlg,False");
}

TEST(SettingsFile, RecordTableMatchesTheEngineOptionsDefaults) {
    // The start values of keys 31-47 are the engine's own defaults.
    const Settings s = Start();
    // A default-built YomiOptions carries the engine's defaults. Only LengthMarkFlg is compared
    // with it directly; the others are checked against fixed values.
    const quillora::yomi::YomiOptions y;
    EXPECT_EQ(s.Yomi.LengthMarkFlg, y.LengthMarkFlg);
    EXPECT_TRUE(s.Yomi.LengthMarkFlg && s.Yomi.KanaDiFlg && s.Yomi.KanaEndNgFlg && s.Yomi.ArrowFlg &&
                s.Yomi.RemNakaTenFlg && s.Yomi.DoPreCutFlg && s.Yomi.DoExtractFlg && s.Yomi.DoMidCutFlg &&
                s.Yomi.UseFilesFlg);
    EXPECT_FALSE(s.Yomi.BarUFlg || s.Yomi.EndOFlg || s.Yomi.EndIFlg || s.Yomi.KanaHeadNgFlg ||
                 s.Yomi.TsuToFlg || s.Yomi.DoSeqConsFlg || s.Yomi.AbbreSkipFlg);
}

// One reading case: the raw bytes written as Quillora.rng, a name used for the test name and for
// printing, and the checks run after reading.
struct ReadCase {
    const char* name;
    std::string file;
    std::function<void(const Settings&)> check;
};

// Makes gtest print the case name instead of the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SettingsRead : public ::testing::TestWithParam<ReadCase> {};

// Each case starts from Start() and the read must succeed, so a check sees the reading rules
// applied over start values.
TEST_P(SettingsRead, AppliesTheReadingRules) {
    TempDir dir;
    WriteBytes(dir.path() / "Quillora.rng", GetParam().file);
    Settings s = Start();
    ASSERT_TRUE(ReadRngFile(dir.u16(), s, kDesign));
    GetParam().check(s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    ::testing::Values(
        ReadCase{"MissingBooleanIsFalse", "KanaFlg,True\r\n",
                 [](const Settings& s) {
                     // Once a file is read, a missing boolean is false even when its start value
                     // is true.
                     EXPECT_FALSE(s.AutoPasteFlg);  // start value True, key missing
                     EXPECT_FALSE(s.Yomi.LengthMarkFlg);
                     EXPECT_TRUE(s.KanaFlg);
                     EXPECT_EQ(s.UsrMainFontSize, 26);  // integers keep their start value
                 }},
        ReadCase{"LowerCaseTrueIsFalse", "KanaFlg,true\r\nBoldFlg,TRUE\r\nEiwaFlg,\"True\"\r\n",
                 [](const Settings& s) {
                     // Only the exact text True counts as true.
                     EXPECT_FALSE(s.KanaFlg);
                     EXPECT_FALSE(s.BoldFlg);
                     EXPECT_TRUE(s.EiwaFlg);  // quotes only group
                 }},
        ReadCase{"FirstOfTwoLinesWins",
                 "MainFrmLeft,10\r\nMainFrmLeft,20\r\nBoldFlg,True\r\nBoldFlg,False\r\n",
                 [](const Settings& s) {
                     EXPECT_EQ(s.MainFrmLeft, 10);
                     EXPECT_TRUE(s.BoldFlg);
                 }},
        ReadCase{"UnquotedFontNameIgnored", "UsrMainFont,Yu Gothic UI\r\nUsrIPAFont,\"Noto Sans\"\r\n",
                 [](const Settings& s) {
                     // Unquoted, the space splits the value into two fields, so the line has three
                     // fields and is skipped.
                     EXPECT_EQ(s.UsrMainFont, u"Leelawadee UI");
                     EXPECT_EQ(s.UsrIPAFont, u"Noto Sans");
                 }},
        ReadCase{"BadAndEmptyIntegers",
                 "UsrMainFontSize,abc\r\nTransMainFontSize,\r\nIMEIndex,2x\r\nClassIndex,+3\r\n"
                 "Lv2Column0Wd,1.5\r\nMainFrmTop,99999999999\r\nMainFrmWidth,-\r\nBookIndex, 2\r\n"
                 "MainFrmHeight,-2147483648\r\n",
                 [](const Settings& s) {
                     // An unusable integer gets a fixed value per key, not always its start value:
                     // UsrMainFontSize becomes 18 here, though a missing key keeps 26. "+3",
                     // "1.5", a lone "-" and out-of-range text are all refused. " 2" is accepted
                     // because fields are trimmed.
                     EXPECT_EQ(s.UsrMainFontSize, 18);
                     EXPECT_EQ(s.TransMainFontSize, 26);
                     EXPECT_EQ(s.ImeIndex, 0);
                     EXPECT_EQ(s.ClassIndex, 0);
                     EXPECT_EQ(s.Lv2Column0Wd, -1);
                     EXPECT_EQ(s.MainFrmTop, -1);
                     EXPECT_EQ(s.MainFrmWidth, -1);
                     EXPECT_EQ(s.BookIndex, 2);
                     // Written as -2147483647 - 1 because the literal 2147483648 does not fit in
                     // an int. The smallest int is read as it is.
                     EXPECT_EQ(s.MainFrmHeight, -2147483647 - 1);
                 }},
        ReadCase{
            "UnknownBlankAndMalformedLinesIgnored",
            "\r\n   \r\nSomething,else\r\nMainFrmLeft,1,2\r\nMainFrmleft,7\r\n,\r\nMainFrmLeft , 120\r\n",
            [](const Settings& s) { EXPECT_EQ(s.MainFrmLeft, 120); }},
        ReadCase{"PageHeightReadIntoBoth", "CurrentPConHeight,300\n",
                 [](const Settings& s) {
                     // A lone LF also ends a line.
                     EXPECT_EQ(s.CurrentPConHeight, 300);
                     EXPECT_EQ(s.FirstPConHeight, 300);
                 }},
        ReadCase{"MissingOrUnusablePageHeightIsDesignHeight", "CurrentPConHeight,abc\rMainFrmLeft,5\r",
                 [](const Settings& s) {
                     // Both heights fall back to the design height passed in.
                     EXPECT_EQ(s.CurrentPConHeight, kDesign);
                     EXPECT_EQ(s.FirstPConHeight, kDesign);
                     EXPECT_EQ(s.MainFrmLeft, 5);  // lone CR ends a line too
                 }},
        ReadCase{"Utf16LittleEndianWithMark",
                 Bytes("\xFF\xFE"
                       "U\0s\0r\0M\0a\0i\0n\0F\0o\0n\0t\0,\0\"\0\x38\x6E\x20\0A\0\"\0\r\0\n\0"),
                 [](const Settings& s) { EXPECT_EQ(s.UsrMainFont, u"\u6E38 A"); }},
        ReadCase{"Utf16BigEndianWithMark", Bytes("\xFE\xFF\0K\0a\0n\0a\0F\0l\0g\0,\0T\0r\0u\0e"),
                 [](const Settings& s) { EXPECT_TRUE(s.KanaFlg); }},
        ReadCase{"Utf8WithMark", "\xEF\xBB\xBFKanaFlg,True\r\nUsrIPAFont,\"\xE6\xB8\xB8\"\r\n",
                 [](const Settings& s) {
                     EXPECT_TRUE(s.KanaFlg);  // the mark is not part of the first key
                     EXPECT_EQ(s.UsrIPAFont, u"\u6E38");
                 }}),
    [](const ::testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.name); });

// With no file the read reports false, resets position, size and page heights (to the 260 passed),
// and leaves the booleans alone.
TEST(SettingsFile, MissingFileGivesStartValues) {
    TempDir dir;
    Settings s = Start();
    s.MainFrmLeft = 50;
    s.MainFrmWidth = 900;
    s.CurrentPConHeight = 10;
    s.BoldFlg = true;  // not touched without a file
    EXPECT_FALSE(ReadRngFile(dir.u16(), s, 260));
    EXPECT_EQ(s.MainFrmLeft, -1);
    EXPECT_EQ(s.MainFrmWidth, -1);
    EXPECT_EQ(s.CurrentPConHeight, 260);
    EXPECT_EQ(s.FirstPConHeight, 260);
    EXPECT_TRUE(s.BoldFlg);
    EXPECT_TRUE(s.AutoPasteFlg);
}

// The first write goes into a folder that does not exist and must report false.
TEST(SettingsFile, FailedWriteKeepsTheOldFileAndSaysSo) {
    TempDir dir;
    Settings s = Start();
    EXPECT_FALSE(WriteRngFile((dir.path() / "missing").u16string(), s));

    // A folder squatting on the file's name cannot be replaced by the new file.
    std::filesystem::create_directory(dir.path() / "Quillora.rng");
    EXPECT_FALSE(WriteRngFile(dir.u16(), s));
    // The folder in the file's place is still there after the failed write.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Quillora.rng"));
    EXPECT_EQ(testing::Entries(dir.path()).size(), 1u);  // no temp file left behind
}

// Outside quotes, commas and spaces separate fields, and tabs and spaces around fields are
// trimmed. A doubled quote inside quotes gives one quote. An unclosed quote runs to the end of the
// line. Text after a closing quote starts a new field. A blank line gives no fields at all.
TEST(SettingsFile, CommaRecordSplitting) {
    struct Case {
        std::u16string line;
        std::vector<std::u16string> fields;
    };
    const Case cases[] = {
        {u"MainFrmLeft,120", {u"MainFrmLeft", u"120"}},
        {u"MainFrmLeft, 120", {u"MainFrmLeft", u"120"}},
        {u"  MainFrmLeft\t,\t120  ", {u"MainFrmLeft", u"120"}},
        {u"UsrIPAFont,Segoe UI", {u"UsrIPAFont", u"Segoe", u"UI"}},
        {u"MainFrmLeft,", {u"MainFrmLeft", u""}},
        {u"a,,b", {u"a", u"", u"b"}},
        {u"UsrMainFont,\"Yu Gothic UI\"", {u"UsrMainFont", u"Yu Gothic UI"}},
        {u"k,\"say \"\"hi\"\"\"", {u"k", u"say \"hi\""}},
        {u"k,\"open quote", {u"k", u"open quote"}},
        {u"k,\"ab\"cd", {u"k", u"ab", u"cd"}},
        {u"", {}},
        {u"   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommaRecord(c.line), c.fields) << std::string(c.line.begin(), c.line.end());

    // GetRngInfo takes the first line with two fields and a case-sensitive key match. "x,1,2" has
    // three fields, so x gives empty. The empty MainFrmLeft value comes before 5 and wins.
    const std::vector<std::u16string> lines{u"x,1,2", u"MainFrmLeft,", u"MainFrmLeft,5"};
    EXPECT_EQ(GetRngInfo(lines, u"MainFrmLeft"), u"");  // the first two-field line wins
    EXPECT_EQ(GetRngInfo(lines, u"x"), u"");
    EXPECT_EQ(GetRngInfo(lines, u"mainfrmleft"), u"");
}

// Size and page height shrink as dpi grows: 96 gives 1000x775 with page 312, 120 gives 800x620
// with 249, and 144 gives 667x517 with 208. FirstPConHeight, the engine flags, AO_flg, EiwaFlg,
// EnglishFlg, ClassIndex and BookIndex stay as they were.
TEST(SettingsFile, ResetAt96And120Dpi) {
    struct Case {
        int dpi, width, height, page;
    };
    for (const Case c : {Case{96, 1000, 775, 312}, Case{120, 800, 620, 249}, Case{144, 667, 517, 208}}) {
        Settings s = EveryValueChanged();
        const Settings before = s;
        ResetToInitialValues(s, c.dpi, kSysFont);
        EXPECT_EQ(s.MainFrmLeft, -1);
        EXPECT_EQ(s.MainFrmTop, -1);
        EXPECT_EQ(s.MainFrmWidth, c.width) << c.dpi;
        EXPECT_EQ(s.MainFrmHeight, c.height) << c.dpi;
        EXPECT_EQ(s.CurrentPConHeight, c.page) << c.dpi;
        EXPECT_EQ(s.FirstPConHeight, before.FirstPConHeight);
        EXPECT_EQ(s.ImeIndex, 0);
        EXPECT_EQ(s.UsrMainFont, kSysFont);
        EXPECT_EQ(s.UsrIPAFont, u"Segoe UI");
        EXPECT_EQ(s.UsrMainFontSize, 18);
        EXPECT_EQ(s.TransMainFontSize, 18);
        EXPECT_EQ(
            (std::array{s.Lv2Column0Wd, s.Lv2Column2Wd, s.Lv2Column3Wd, s.Lv2Column4Wd, s.Lv2Column5Wd}),
            (std::array{150, 100, 100, 150, 250}));
        EXPECT_FALSE(s.OtherJpFlg || s.BoldFlg || s.KanaFlg);
        EXPECT_TRUE(s.NarrowDownFlg && s.TransRenFlg && s.AutoPasteFlg && s.TransClearFlg &&
                    s.ResetInputFlg && s.RegClearFlg && s.LastVisibleFlg && s.HintKanaFlg);
        // Left alone by the reset.
        EXPECT_TRUE(s.Yomi.BarUFlg == before.Yomi.BarUFlg &&
                    s.Yomi.AbbreSkipFlg == before.Yomi.AbbreSkipFlg &&
                    s.Yomi.LengthMarkFlg == before.Yomi.LengthMarkFlg);
        EXPECT_EQ(s.AO_flg, before.AO_flg);
        EXPECT_EQ(s.EiwaFlg, before.EiwaFlg);
        EXPECT_EQ(s.EnglishFlg, before.EnglishFlg);
        EXPECT_EQ(s.ClassIndex, before.ClassIndex);
        EXPECT_EQ(s.BookIndex, before.BookIndex);
    }
}

// A page area plus splitter equal to the column (596 + 4 = 600) gives the last argument back
// instead of the page area. 300 does not fill the column and is kept.
TEST(SettingsFile, PageHeightWrittenWhileExerciseFillsTheColumn) {
    // column 600, splitter 4: a page area of 596 fills the column.
    EXPECT_EQ(PConHeightToWrite(596, 600, 4, 249), 249);
    EXPECT_EQ(PConHeightToWrite(300, 600, 4, 249), 300);

    TempDir dir;
    Settings s = Start();
    s.FirstPConHeight = 260;
    s.CurrentPConHeight = PConHeightToWrite(596, 600, 4, s.FirstPConHeight);
    ASSERT_TRUE(WriteRngFile(dir.u16(), s));
    Settings r = Start();
    // The return value is not checked here; the page height read back is what matters.
    ReadRngFile(dir.u16(), r, kDesign);
    EXPECT_EQ(r.CurrentPConHeight, 260);
}

}  // namespace
}  // namespace quillora::app
