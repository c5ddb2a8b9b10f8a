// YomiConv2 / YomiConv1 end to end: runs, spaces, quotes, word lists, abbreviations, digits,
// the series collapse and the trust colour.
#include "pronunciation/engine/yomi.h"

#include "yomi_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace quillora::yomi;
using yomi_test::FixtureLists;
using yomi_test::TempDir;
using yomi_test::U8;
using yomi_test::WriteUtf16;

namespace {

// Any expected field equal to this one-character string is skipped by the comparisons in
// CasesTable.
const std::u16string kAny = u"\x01";  // "not checked"

// set adjusts default options before the call. thai, kana, ipa and pat are the expected allThai,
// allKana, allIPA and allPat, and color is the expected yColor.
struct Case {
    const char* name;
    std::u16string input;
    std::function<void(YomiOptions&)> set;
    bool withLists;  // the fixture folder, else an empty folder
    std::u16string thai, kana, ipa, pat;
    std::uint32_t color;
};

// The set hook for cases that run on the default options.
void NoChange(YomiOptions&) {}

// Each case goes through both YomiConv2 and YomiConv1 with the same options and folder, and their
// four strings must match. Only the colour is checked for YomiConv2 alone, because later tests
// show the two colour some inputs differently.
TEST(Pipeline, CasesTable) {
    TempDir empty;
    // Each pattern string holds one space-led code per run. Separators and quotes give 0, and even
    // empty input gives " 0". Red comes with a lone consonant without a reading, a digit without a
    // table line, a word after a dependent sign, and list words when UseFilesFlg is off. Digits
    // stay blue when the folder has no table and they pass through unread.
    const Case cases[] = {
        {"fixed word 301", u"อย่าง", NoChange, true, u"อย่าง", u"ヤーング_", u"ya\u0300a\u014B", u" 301",
         kColorBlue},
        {"fixed word before a dependent sign", u"อย่างิ", NoChange, true, u"อย่าง", kAny, kAny, u" 301",
         kColorRed},
        {"fixed word 306 and the repeat sign", u"ไทยๆ", NoChange, true, u"ไทย ๆ", u"タイ (反復)",
         u"thay (rep)", u" 306 700", kColorBlue},
        {"ellipsis sign", u"ไทยฯ", NoChange, true, u"ไทย ฯ", u"タイ (省略)", u"thay (ellipsis)", u" 306 700",
         kColorBlue},
        {"double quotes", u"\"ไทย\"", NoChange, true, u"\"ไทย\"", u"\"タイ\"", u"\"thay\"", u" 0 306 0",
         kColorBlue},
        // "abc " is one run holding one space: it widens like a lone space.
        {"Latin between Thai", u"ไทยabc ไทย", NoChange, true, u"ไทยabc ไทย", u"タイabc   タイ",
         u"thayabc  thay", u" 306 0 306", kColorBlue},
        {"single space widens", u"ไทย ไทย", NoChange, true, u"ไทย ไทย", u"タイ   タイ", u"thay  thay",
         u" 306 0 306", kColorBlue},
        {"two spaces pass through", u"ไทย  ไทย", NoChange, true, u"ไทย  ไทย", u"タイ  タイ", u"thay  thay",
         u" 306 0 306", kColorBlue},
        {"lone dependent vowel is dropped", u"ิ", NoChange, true, u"", u"", u"", u" ", kColorRed},
        {"ณ alone", u"ณ", NoChange, true, u"ณ", u"ナッ¯", u"na\u0301\u0294", u" 600", kColorBlue},
        // A lone consonant without a reading keeps its empty reading but is not "read".
        {"other consonant alone", u"ก", NoChange, true, u"ก", u"", u"", u" 600", kColorRed},
        {"consonant alone after a word", u"ไทย ก", NoChange, true, u"ไทย ก", kAny, kAny, u" 306 0 600",
         kColorRed},
        {"mokuon wins over foreign", u"จันทร์", NoChange, true, u"จันทร์", u"ヂャン", u"can", u" 500",
         kColorBlue},
        {"foreign list (UTF-8 file)", u"คอมพิวเตอร์", NoChange, true, u"คอมพิวเตอร์", u"コムピウター↘",
         u"khɔmphiwtə̂ə", u" 510", kColorBlue},
        {"scan list, flag not looked at", u"ศุกร์", NoChange, true, u"ศุกร์", u"スック", u"suk", u" 500",
         kColorBlue},
        {"last list", u"ไม", NoChange, true, u"ไม", u"マイリスト", u"may-list", u" 580", kColorBlue},
        {"no lists without UseFilesFlg", u"จันทร์", [](YomiOptions& o) { o.UseFilesFlg = false; }, true, kAny,
         kAny, kAny, kAny, kColorRed},
        {"abbreviation masked", u"ก.ม.ไทย", [](YomiOptions& o) { o.AbbreSkipFlg = true; }, true, u"⁕⁕⁕⁕ไทย",
         u"⁕⁕⁕⁕タイ", u"⁕⁕⁕⁕thay", u" 0 306", kColorBlue},
        {"abbreviation switched off", u"ร.ร.", NoChange, true, u"ร.ร.", kAny, kAny, kAny, kColorRed},
        {"digits from the table", u"๑๒", NoChange, true, u"{ หนึ่ง สอง }", u"{ ヌング_ ソーング↗ }",
         u"{ nɯ̀ŋ sɔ̌ɔŋ }", u" 800", kColorBlue},
        {"digit without a line", u"๑๔", NoChange, true, u"{ หนึ่ง }", kAny, kAny, u" 800", kColorRed},
        {"digits without the table", u"๑๒", NoChange, false, u"๑๒", u"๑๒", u"๑๒", u" 800", kColorBlue},
        {"digits between words", u"ไทย๑ไทย", NoChange, true, u"ไทย{ หนึ่ง }ไทย", kAny, kAny, u" 306 800 306",
         kColorBlue},
        {"engine codes in the input pass through", u"Φ‖ΦZ ไทย", NoChange, true, u"Φ‖ΦZ ไทย", u"Φ‖ΦZ   タイ",
         u"Φ‖ΦZ  thay", u" 0 306", kColorBlue},
        {"empty input", u"", NoChange, true, u"", u"", u"", u" 0", kColorBlue},
    };
    // One engine serves every case, switching between the fixture folder and an empty one from
    // call to call.
    YomiEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YomiOptions opt;
        c.set(opt);
        auto r = engine.YomiConv2(c.input, opt, c.withLists ? FixtureLists() : empty.path());
        if (c.thai != kAny) {
            // U8 converts to UTF-8, so a failure prints readable text.
            EXPECT_EQ(U8(r.allThai), U8(c.thai));
        }
        if (c.kana != kAny) {
            EXPECT_EQ(U8(r.allKana), U8(c.kana));
        }
        if (c.ipa != kAny) {
            EXPECT_EQ(U8(r.allIPA), U8(c.ipa));
        }
        if (c.pat != kAny) {
            EXPECT_EQ(U8(r.allPat), U8(c.pat));
        }
        // Colours are compared by name, so a failure shows the name rather than the number.
        EXPECT_EQ(ColorName(r.yColor), std::string(ColorName(c.color)));
        // The laboratory variant gives the same strings.
        auto lab = engine.YomiConv1(c.input, opt, c.withLists ? FixtureLists() : empty.path());
        EXPECT_EQ(lab.allThai, r.allThai);
        EXPECT_EQ(lab.allKana, r.allKana);
        EXPECT_EQ(lab.allIPA, r.allIPA);
        EXPECT_EQ(lab.allPat, r.allPat);
    }
}

// Whatever two words read as, a separator between them shows up as the behaviour says.
TEST(Pipeline, SeparatorsBetweenWords) {
    YomiEngine engine;
    const YomiOptions opt;
    const auto dir = FixtureLists();
    // Each word is read alone first. The joined result must then be the two readings with the
    // separator between them, widened only for a single space.
    const auto a = engine.YomiConv2(u"ไป", opt, dir);
    const auto b = engine.YomiConv2(u"มา", opt, dir);
    ASSERT_EQ(a.yColor, kColorBlue);
    ASSERT_EQ(b.yColor, kColorBlue);
    struct Sep {
        std::u16string text, kana, ipa;
    } seps[] = {
        {u" ", u"   ", u"  "},        // one space: three in the kana, two in the IPA
        {u"  ", u"  ", u"  "},        // two spaces: unchanged
        {u"abc", u"abc", u"abc"},     // Latin
        {u"\"", u"\"", u"\""},        // a double quote
        {u" \" ", u" \" ", u" \" "},  // two spaces in one run: unchanged
        {u"12", u"12", u"12"},        // Arabic digits
    };
    for (const Sep& s : seps) {
        SCOPED_TRACE(U8(s.text));
        auto r = engine.YomiConv2(u"ไป" + s.text + u"มา", opt, dir);
        EXPECT_EQ(U8(r.allThai), U8(a.allThai + s.text + b.allThai));
        EXPECT_EQ(U8(r.allKana), U8(a.allKana + s.kana + b.allKana));
        EXPECT_EQ(U8(r.allIPA), U8(a.allIPA + s.ipa + b.allIPA));
        // Every separator, whatever it holds, adds exactly one 0 code to the pattern.
        EXPECT_EQ(U8(r.allPat), U8(a.allPat + u" 0" + b.allPat));
        EXPECT_EQ(r.yColor, kColorBlue);
    }
}

// With default options the abbreviation is expanded into its wording and read. AbbreFlg is set and
// the colour is yellow, while YomiConv1 colours the same input green.
TEST(Pipeline, AbbreviationExpandedIsReadAndYellow) {
    YomiEngine engine;
    YomiOptions opt;
    auto r = engine.YomiConv2(u"ก.ม.", opt, FixtureLists());
    EXPECT_TRUE(r.AbbreFlg);
    EXPECT_EQ(r.yColor, kColorYellow);
    std::u16string joined;
    for (char16_t c : r.allThai)
        if (c != u' ') joined += c;
    EXPECT_EQ(U8(joined), U8(u"กฎหมาย"));  // the wording, not the abbreviation
    EXPECT_EQ(r.allThai.front(), u' ');    // the coded spaces around the wording come back
    EXPECT_EQ(r.allThai.back(), u' ');
    // The pattern opens and closes with the 0 codes of those surrounding spaces.
    EXPECT_EQ(r.allPat.substr(0, 3), u" 0 ");
    EXPECT_EQ(r.allPat.substr(r.allPat.size() - 2), u" 0");
    EXPECT_EQ(engine.YomiConv1(u"ก.ม.", opt, FixtureLists()).yColor, kColorGreen);
}

// Four identical ก are shortened until no two stand side by side. This sets SeriesFlg and turns
// the result yellow, or lime in YomiConv1. Three ม are left as they are and set no flag.
TEST(Pipeline, SeriesCollapse) {
    YomiEngine engine;
    YomiOptions opt;
    auto r = engine.YomiConv2(u"กกกก", opt, FixtureLists());
    EXPECT_TRUE(r.SeriesFlg);
    EXPECT_EQ(r.yColor, kColorYellow);
    EXPECT_EQ(r.allThai.find(u"กก"), std::u16string::npos);
    EXPECT_EQ(engine.YomiConv1(u"กกกก", opt, FixtureLists()).yColor, kColorLime);

    auto m = engine.YomiConv2(u"มมม", opt, FixtureLists());
    EXPECT_FALSE(m.SeriesFlg);
    EXPECT_NE(m.yColor, kColorYellow);
    EXPECT_EQ(m.allThai.substr(0, 2), u"มม");
}

TEST(Pipeline, ListEntryNotUsedBeforeDependentSign) {
    YomiEngine engine;
    YomiOptions opt;
    auto r = engine.YomiConv2(u"ไม้", opt, FixtureLists());  // "ไม" is listed, but ้ follows
    // The listed pattern code and the list's IPA must both be absent, so neither part of the entry
    // leaks in.
    EXPECT_EQ(r.allPat.find(u"580"), std::u16string::npos) << U8(r.allPat);
    EXPECT_EQ(r.allIPA.find(u"list"), std::u16string::npos) << U8(r.allIPA);
    // A two-field line of a scan list is ignored by the scanner.
    auto c = engine.YomiConv2(u"ชา", opt, FixtureLists());
    EXPECT_EQ(c.allPat.find(u"580"), std::u16string::npos) << U8(c.allPat);
}

TEST(Pipeline, LengthMarkOffAlsoForListReadings) {
    TempDir dir;
    // One UTF-16 line of four comma fields: a leading 1, the word, then the quoted IPA and the
    // quoted kana.
    WriteUtf16(dir.path() / "shortToLong.txt", {u"1,น้ำ,\"náːm\",\"ナーム¯\""});
    YomiEngine engine;
    YomiOptions opt;
    auto on = engine.YomiConv2(u"น้ำ มา", opt, dir.path());
    // With the length mark on, the first call pins the codes for the list word, the separator and
    // the ordinary word.
    EXPECT_EQ(on.allPat, u" 560 0 186");
    EXPECT_NE(on.allIPA.find(u"ː"), std::u16string::npos);
    opt.LengthMarkFlg = false;
    // เมีย is added so a reading built by the engine, not just the list reading, is checked for a
    // missing ː.
    auto off = engine.YomiConv2(u"น้ำ มา เมีย", opt, dir.path());
    EXPECT_EQ(off.allIPA.find(u"ː"), std::u16string::npos) << U8(off.allIPA);
    EXPECT_EQ(off.allIPA.substr(0, 3), u"nám");
}

// Rewriting a list file changes the very next result, even after calls that could reuse lists.
// Removing the file leaves the word without its list reading.
TEST(Pipeline, EditedListTakesEffectAtNextConversion) {
    TempDir dir;
    const auto file = dir.path() / "mokuon.txt";
    WriteUtf16(file, {u"1,จันทร์,\"first\",\"イチ\""});
    YomiEngine engine;
    YomiOptions opt;
    for (int i = 0; i < 3; ++i)  // also once the engine reuses the lists of its last conversion
        EXPECT_EQ(U8(engine.YomiConv2(u"จันทร์", opt, dir.path()).allIPA), "first");
    WriteUtf16(file, {u"1,จันทร์,\"second-reading\",\"ニ\""});
    EXPECT_EQ(U8(engine.YomiConv2(u"จันทร์", opt, dir.path()).allIPA), "second-reading");
    std::filesystem::remove(file);
    // Without the file the word no longer gets the list's pattern code.
    EXPECT_NE(engine.YomiConv2(u"จันทร์", opt, dir.path()).allPat, u" 500");
    // The one-off entry point reads the files itself.
    WriteUtf16(file, {u"1,จันทร์,\"third\",\"サン\""});
    EXPECT_EQ(U8(YomiConv2(u"จันทร์", opt, dir.path()).allIPA), "third");
}

// The lists an engine reuses from its last conversion are those of that call's folder and options.
TEST(Pipeline, ReusedListsFollowTheFolderAndOptionsOfEachCall) {
    // Folders alternate, with a UseFilesFlg-off call mixed in, over three rounds. Lists kept from
    // one call must never show up in a call with another folder or other options.
    TempDir one, two;
    WriteUtf16(one.path() / "mokuon.txt", {u"1,จันทร์,\"one\",\"イチ\""});
    WriteUtf16(two.path() / "mokuon.txt", {u"1,จันทร์,\"two\",\"ニ\""});
    YomiEngine engine;
    YomiOptions opt, noFiles;
    noFiles.UseFilesFlg = false;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(U8(engine.YomiConv2(u"จันทร์", opt, one.path()).allIPA), "one");
        EXPECT_EQ(U8(engine.YomiConv2(u"จันทร์", opt, one.path()).allIPA), "one");
        EXPECT_EQ(U8(engine.YomiConv2(u"จันทร์", opt, two.path()).allIPA), "two");
        EXPECT_EQ(U8(engine.YomiConv2(u"จันทร์", opt, two.path()).allIPA), "two");
        // noFiles must not take the word from the lists, even though folder two was just read.
        EXPECT_NE(engine.YomiConv2(u"จันทร์", noFiles, two.path()).allPat, u" 500");
    }
}

TEST(Pipeline, ListReplacedByRenameTakesEffectAtNextConversion) {
    TempDir dir;
    const auto file = dir.path() / "mokuon.txt";
    WriteUtf16(file, {u"1,จันทร์,\"first\",\"イチ\""});
    YomiEngine engine;
    YomiOptions opt;
    for (int i = 0; i < 3; ++i)  // the table folder is being watched after the first ones
        EXPECT_EQ(U8(engine.YomiConv2(u"จันทร์", opt, dir.path()).allIPA), "first");
    const auto tmp = dir.path() / "mokuon.tmp";
    WriteUtf16(tmp, {u"1,จันทร์,\"other\",\"ニシ\""});  // same size
    // The new file gets the old file's size and write time, so only the rename itself sets it
    // apart from the file already read.
    std::filesystem::last_write_time(tmp, std::filesystem::last_write_time(file));
    std::filesystem::rename(tmp, file);
    EXPECT_EQ(U8(engine.YomiConv2(u"จันทร์", opt, dir.path()).allIPA), "other");
}

// With RemNakaTenFlg off the kana pieces are joined by ・. The same input with defaults gives a
// space in CasesTable.
TEST(Pipeline, RemNakaTenOffJoinsKanaWithDots) {
    YomiEngine engine;
    YomiOptions opt;
    opt.RemNakaTenFlg = false;
    auto r = engine.YomiConv2(u"ไทยๆ", opt, FixtureLists());
    EXPECT_EQ(U8(r.allKana), U8(u"タイ・(反復)"));
}

// Options travel with each call: two conversions at once with different options and one engine
// give what each gives alone.
TEST(Pipeline, ConcurrentConversionsDoNotDisturbEachOther) {
    // Expected results come from single calls. Two threads then convert 300 times each on the
    // shared engine, and any kana or colour that differs clears that thread's flag.
    YomiEngine engine;
    YomiOptions a, b;
    b.ArrowFlg = false;
    b.AbbreSkipFlg = true;
    b.UseFilesFlg = false;
    const std::u16string text = u"ก.ม. จันทร์ ข้าว ๑๒ กกกก";
    const auto wantA = engine.YomiConv2(text, a, FixtureLists());
    const auto wantB = engine.YomiConv2(text, b, FixtureLists());
    // The two option sets must give different kana, otherwise a mix-up between the threads could
    // not be seen.
    ASSERT_NE(wantA.allKana, wantB.allKana);
    bool okA = true, okB = true;
    std::thread ta([&] {
        for (int i = 0; i < 300; ++i) {
            auto r = engine.YomiConv2(text, a, FixtureLists());
            // Each flag is written only by its own thread and read only after join.
            okA = okA && r.allKana == wantA.allKana && r.yColor == wantA.yColor;
        }
    });
    std::thread tb([&] {
        for (int i = 0; i < 300; ++i) {
            auto r = engine.YomiConv2(text, b, FixtureLists());
            okB = okB && r.allKana == wantB.allKana && r.yColor == wantB.yColor;
        }
    });
    ta.join();
    tb.join();
    EXPECT_TRUE(okA);
    EXPECT_TRUE(okB);
}

TEST(Pipeline, HelpersOfTheRunCutting) {
    // JudgeState gives one digit per character: 1 for ก, 3 for a, 5 for ๑, 3 for the space and 1
    // for the tone mark.
    EXPECT_EQ(JudgeState(u"กa๑ ่"), u"13531");
    // GetBaseThai cuts the text wherever the JudgeState digit changes, which gives the four runs
    // below.
    auto runs = GetBaseThai(u"ไทยab๑๒ไ", JudgeState(u"ไทยab๑๒ไ"));
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], u"ไทย");
    EXPECT_EQ(runs[1], u"ab");
    EXPECT_EQ(runs[2], u"๑๒");
    EXPECT_EQ(runs[3], u"ไ");
    // GetType uses the same digits, and an empty string counts as 3.
    EXPECT_EQ(GetType(u""), 3);
    EXPECT_EQ(GetType(u"๑"), 5);
    EXPECT_EQ(GetType(u"ก"), 1);
    EXPECT_EQ(GetType(u"a"), 3);
    // One ΦZ between other text is true. Two in a row, or none, is false.
    EXPECT_TRUE(IsInOneSpace(u"aΦZb"));
    EXPECT_FALSE(IsInOneSpace(u"ΦZΦZ"));
    EXPECT_FALSE(IsInOneSpace(u"ab"));
    // NoConv triples ΦZ in the kana and doubles it in the IPA, the same widening a single space
    // gets in CasesTable, and gives pattern 0.
    auto nc = NoConv(u"ΦZ");
    EXPECT_EQ(nc.kana, u"ΦZΦZΦZ");
    EXPECT_EQ(nc.ipa, u"ΦZΦZ");
    EXPECT_EQ(nc.pat, u"0");
}

}  // namespace
