// Lookups of the Thai character tables: exact texts, clearing of the outputs, and which
// table finds which sign.
#include "thai_input/core/UThai1.h"

#include <gtest/gtest.h>

#include <string>

using namespace quillora::thai;

namespace {

// The five texts of one consonant lookup, in ConsoOf's order: name, key word, class, initial sound
// and final sound.
struct Conso {
    std::u16string s1, s2, s3, s4, s5;
};

// Copies the fields into one struct so that a test can compare all five together.
Conso ConsoOf(char16_t c) {
    const ThaiConsoInfo i = GetThaiConsoInfo(c);
    return {i.name, i.keyWord, i.consClass, i.initialSound, i.finalSound};
}

// Returns the vowel table's name and description; both come back empty when the table has no
// entry.
std::pair<std::u16string, std::u16string> VowelOf(char16_t c) {
    const ThaiSignInfo i = GetThaiVowelInfo(c);
    return {i.name, i.description};
}

std::pair<std::u16string, std::u16string> NumOf(char16_t c) {
    const ThaiSignInfo i = GetThaiNumInfo(c);
    return {i.name, i.description};
}

struct ConsoCase {
    char16_t code;
    Conso want;
};

// Each field is compared exactly, so any odd width, spacing or mark in a table row is fixed as the
// expected text. SCOPED_TRACE tags a failure with the code point as a number.
TEST(ThaiConsoInfo, RowsCharacterForCharacter) {
    const ConsoCase cases[] = {
        {0x0E01, {u"コー カィ", u"鶏", u"中", u"k", u"k"}},
        {0x0E02, {u"コー カィ", u"卵", u"高", u"kh", u"k"}},
        // half-width initial ﾝ
        {0x0E07, {u"\uFF9Dゴー \uFF9Dグー", u"蛇", u"低", u"ŋ", u"ŋ"}},
        // ideographic space between the two words
        {0x0E08, {u"チョー\u3000チャーン", u"皿", u"中", u"c", u"t"}},
        {0x0E09, {u"チョー\u3000チン\uFF78\uFF9E", u"小シンバル", u"高", u"ch", u"t"}},
        // the voiced mark twice
        {0x0E0A, {u"チョー\u3000チャーン\uFF78\uFF9E\uFF9E", u"象", u"低", u"ch", u"t"}},
        {0x0E19, {u"ノーヌー", u"ネズミ", u"低", u"n", u"n"}},
        {0x0E2B, {u"ホー ヒー\uFF8C\uFF9F", u"箱", u"高", u"h", u"-"}},
        {0x0E2D, {u"オー アーン", u"洗面器", u"中", u"ʔ", u"-"}},
        {0x0E24, {u"ルー", u"", u"", u"r", u"-"}},
        {0x0E26, {u"ルー", u"(廃字)", u"", u"", u"-"}},
        {0x0E2F, {u"パイヤーン・ノーイ", u"省略記号", u"", u"", u""}},
        {0x0E46, {u"マイ・ヤモック", u"反復記号", u"", u"", u""}},
        {0x0E45, {u"LAKKHANG YAO", u"", u"", u"(r)ɯɯ", u"-"}},
        {0x0E3A, {u"PINTHU", u"", u"", u"", u"-"}},
        {0x0E4D, {u"NIKHAHIT", u"", u"", u"", u"-"}},
    };
    for (const ConsoCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        const Conso got = ConsoOf(c.code);
        EXPECT_EQ(got.s1, c.want.s1);
        EXPECT_EQ(got.s2, c.want.s2);
        EXPECT_EQ(got.s3, c.want.s3);
        EXPECT_EQ(got.s4, c.want.s4);
        EXPECT_EQ(got.s5, c.want.s5);
    }
}

// Covers U+0E01 to U+0E2E inclusive; every one must have a name and a non-empty final sound, where
// "-" counts as non-empty.
TEST(ThaiConsoInfo, EveryConsonantLetterIsKnown) {
    for (char16_t c = 0x0E01; c <= 0x0E2E; ++c) {
        const Conso got = ConsoOf(c);
        EXPECT_FALSE(got.s1.empty()) << static_cast<int>(c);
        EXPECT_FALSE(got.s5.empty()) << static_cast<int>(c);
    }
}

// Latin letters, a space, code points inside the Thai block that no table lists, U+F8C7 and 0 must
// give empty strings in every output of all three lookups.
TEST(ThaiLookups, OutsideCharactersClearEveryOutput) {
    for (char16_t c :
         {u'A', u' ', char16_t(0x0E3B), char16_t(0x0E00), char16_t(0x0E5C), char16_t(0xF8C7), char16_t(0)}) {
        SCOPED_TRACE(static_cast<int>(c));
        const Conso k = ConsoOf(c);
        EXPECT_TRUE(k.s1.empty() && k.s2.empty() && k.s3.empty() && k.s4.empty() && k.s5.empty());
        EXPECT_EQ(VowelOf(c), std::make_pair(std::u16string(), std::u16string()));
        EXPECT_EQ(NumOf(c), std::make_pair(std::u16string(), std::u16string()));
    }
}

// Each case states which of the three tables gives a name. U+0E2F and U+0E46 are the only cases
// found in two tables, the consonant and vowel tables.
TEST(ThaiLookups, WhichTableFindsWhichSign) {
    struct Case {
        char16_t code;
        bool conso, vowel, num;
    };
    const Case cases[] = {
        {0x0E2F, true, true, false},  {0x0E46, true, true, false},  {0x0E3F, false, false, true},
        {0x0E3A, true, false, false}, {0x0E45, true, false, false}, {0x0E4D, true, false, false},
        {0x0E31, false, true, false}, {0x0E4C, false, true, false}, {0x0E50, false, false, true},
        {0x0E59, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // A non-empty name is the test of whether a table knows the character; the other fields
        // are not checked here.
        EXPECT_EQ(!ConsoOf(c.code).s1.empty(), c.conso);
        EXPECT_EQ(!VowelOf(c.code).first.empty(), c.vowel);
        EXPECT_EQ(!NumOf(c.code).first.empty(), c.num);
    }
    // The signs filed in two tables carry the same two texts in both.
    for (char16_t c : {char16_t(0x0E2F), char16_t(0x0E46)}) {
        const Conso k = ConsoOf(c);
        EXPECT_EQ(VowelOf(c), std::make_pair(k.s1, k.s2));
    }
}

// For digits, the description holds the plain digit, so U+0E50 gives "0" and U+0E59 gives "9".
TEST(ThaiLookups, SignsAndDigits) {
    EXPECT_EQ(VowelOf(0x0E40),
              std::make_pair(std::u16string(u"サラ・エ"), std::u16string(u"１本棒、母音のエ")));
    EXPECT_EQ(VowelOf(0x0E4B),
              std::make_pair(std::u16string(u"マイ・チャッタワー"), std::u16string(u"第４声調符号")));
    EXPECT_EQ(NumOf(0x0E3F), std::make_pair(std::u16string(u"バーツ"), std::u16string(u"通貨記号")));
    EXPECT_EQ(NumOf(0x0E50), std::make_pair(std::u16string(u"スーン"), std::u16string(u"0")));
    EXPECT_EQ(NumOf(0x0E59), std::make_pair(std::u16string(u"カウ"), std::u16string(u"9")));
}

// A hint is the name, a slash and the second text from the first table that names the character.
// U+0E46 shows that the consonant table is tried before the vowel table. A character with no name
// anywhere gives an empty hint.
TEST(ThaiCharHint, FirstTableWithANameWins) {
    EXPECT_EQ(ThaiCharHint(0x0E45), u"LAKKHANG YAO/");  // name, slash, nothing after
    EXPECT_EQ(ThaiCharHint(0x0E01), u"コー カィ/鶏");
    EXPECT_EQ(ThaiCharHint(0x0E46), u"マイ・ヤモック/反復記号");  // from the consonant table
    EXPECT_EQ(ThaiCharHint(0x0E38), u"サラ・ウ/下付き短母音のウ");
    EXPECT_EQ(ThaiCharHint(0x0E3F), u"バーツ/通貨記号");
    EXPECT_EQ(ThaiCharHint(u'"'), u"");
    EXPECT_EQ(ThaiCharHint(0xF8C7), u"");
}

}  // namespace
