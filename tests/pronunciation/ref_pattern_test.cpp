// The laboratory's pattern lookup: "refPattern.txt" by number, DecodePat, and which selections
// count as a pattern number.
#include "pronunciation/engine/ref_pattern.h"
#include "yomi_test_util.h"

#include <gtest/gtest.h>

namespace quillora::yomi {
namespace {

using yomi_test::TempDir;
using yomi_test::U8;

TEST(RefPattern, SearchPatInfoTakesTheFirstSixFieldLineOfTheNumber) {
    TempDir tmp;
    const auto file = tmp.path() / "refPattern.txt";
    yomi_test::WriteUtf16(file,
                          {u"12,x,\"a\"", u"12,oo,\"โ□□ะ\",\"oΦ?\",\"オッ\",\"first\"",
                           u"12,oo,\"other\",\"o\",\"オ\",\"second\"", u"120,hcon,\"□\",\"a\",\"ア\",\"n\""});
    // The three-field line of 12 is passed over, the later six-field line of 12 loses to the
    // first, and 120 does not count as 12.
    const PatternInfo p = SearchPatInfo(12, file);
    EXPECT_EQ(U8(p.composition), "โ□□ะ");
    EXPECT_EQ(U8(p.ipa), "oΦ?");
    EXPECT_EQ(U8(p.kana), "オッ");
    EXPECT_EQ(U8(p.note), "first");
    EXPECT_TRUE(SearchPatInfo(1, file).composition.empty());
    // Both an absent number and a missing file give empty fields rather than an error.
    EXPECT_TRUE(SearchPatInfo(12, tmp.path() / "missing.txt").note.empty());
    // The shipped file describes the patterns the matchers give.
    const auto shipped = std::filesystem::path(QUILLORA_SOURCE_DIR) / "data" / "Tbl" / "refPattern.txt";
    EXPECT_FALSE(SearchPatInfo(185, shipped).composition.empty());
}

TEST(RefPattern, DecodePatAndNumbers) {
    YomiOptions opt;
    // Each placeholder symbol becomes its Thai sign while □ stays, and ΦU and Φ: below become ɯ
    // and ː.
    EXPECT_EQ(U8(DecodePat(u"□◇■□◆□♡□♥□♤□♠□△□▲□◎", opt)), "□ึ■□ื□ิ□ี□ั□ำ□ุ□ู□็");
    EXPECT_EQ(U8(DecodePat(u"ΦUΦ:a", opt)), "ɯːa");
    int n = 0;
    EXPECT_TRUE(ParsePatternNumber(u"  185 ", n));
    EXPECT_EQ(n, 185);
    // -10, the default PatNum, is accepted as a number.
    EXPECT_TRUE(ParsePatternNumber(u"-10", n));
    EXPECT_EQ(n, -10);
    // Every other negative, two numbers, trailing letters, a bare minus and an overflowing value
    // are refused.
    for (const char16_t* bad : {u"", u"  ", u"-1", u"185 186", u"12a", u"-", u"99999999999"})
        EXPECT_FALSE(ParsePatternNumber(bad, n)) << U8(bad);
}

}  // namespace
}  // namespace quillora::yomi
