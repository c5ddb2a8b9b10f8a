/*
 * Checks the Thai character helpers of the notation layer: the class predicates, the consonant
 * table lookup, two-letter heads, decoding of the Φ-coded IPA under the reading options, and two
 * substring replacers. Each test walks a table of inputs against expected outputs. The last test
 * compares ReplaceStrBase with a brute-force search over every short string of a and b.
 */
#include "pronunciation/engine/notation.h"

#include <gtest/gtest.h>

#include <string>

namespace quillora::yomi {
namespace {

// IsToneMark returns an int, 0 for any non-tone character and 1 to 4 for ่ ้ ๊ ๋ in code order. ฃ
// and ฅ count as normal Thai but not as consonants. Thai digits are numbers and not normal Thai.
TEST(Notation, CharacterClasses) {
    struct Case {
        char16_t c;
        bool norm, number, conso;
        int tone;
    };
    const Case cases[] = {
        {u'ก', true, false, true, 0},     {u'ฃ', true, false, false, 0},  {u'ฅ', true, false, false, 0},
        {u'ฤ', true, false, true, 0},     {u'ฮ', true, false, true, 0},   {u'ฯ', true, false, false, 0},
        {u'ะ', true, false, false, 0},    {u'เ', true, false, false, 0},  {u'่', true, false, false, 1},
        {u'้', true, false, false, 2},     {u'๊', true, false, false, 3},   {u'๋', true, false, false, 4},
        {u'๏', true, false, false, 0},    {u'๐', false, true, false, 0},  {u'๙', false, true, false, 0},
        {u'๚', true, false, false, 0},    {u'๛', true, false, false, 0},  {0x0E00, false, false, false, 0},
        {0x0E5C, false, false, false, 0}, {u'a', false, false, false, 0},
    };
    for (const auto& c : cases) {
        // The code point is printed with any failure, so the failing row can be found.
        SCOPED_TRACE(static_cast<int>(c.c));
        EXPECT_EQ(IsNormThai(c.c), c.norm);
        EXPECT_EQ(IsThaiNumber(c.c), c.number);
        EXPECT_EQ(IsConsonant(c.c), c.conso);
        EXPECT_EQ(IsToneMark(c.c), c.tone);
    }
    int consonants = 0;
    // The count runs over the whole Thai block, so a change to a code point the table above does
    // not list still fails here.
    for (char16_t c = 0x0E00; c < 0x0E80; ++c) consonants += IsConsonant(c) ? 1 : 0;
    EXPECT_EQ(consonants, 44);
}

// IsDependent judges the whole string. It is true only for one character that is a following vowel
// ะ..ู or a mark ็..์. An empty string, which stands for the end of text, is false.
TEST(Notation, IsDependentTakesTheWholeString) {
    for (char16_t c = 0x0E00; c < 0x0E80; ++c) {
        // ะ..ู, then ็ ่ ้ ๊ ๋ ์; not ํ or ๎, not the leading vowels.
        const bool expected = (c >= 0x0E30 && c <= 0x0E39) || (c >= 0x0E47 && c <= 0x0E4C);
        // std::hex prints the failing code point in the same form as the ranges above.
        EXPECT_EQ(IsDependent(std::u16string(1, c)), expected) << std::hex << int(c);
    }
    EXPECT_FALSE(IsDependent(u""));  // end of text
    EXPECT_FALSE(IsDependent(u"ิิ"));
    EXPECT_FALSE(IsDependent(u" "));
}

// GetConsoInfo writes the initial sound, the final sound and a class number through three
// out-parameters. ฃ, ฅ, vowels and Latin come back empty with class 0. Codes such as ΦG, ΦY, ΦW
// and Φ? stay encoded here; DecodeIpa turns them into IPA later.
TEST(Notation, ConsonantTable) {
    struct Case {
        char16_t c;
        const char16_t* head;
        const char16_t* fin;
        int cls;
    };
    const Case cases[] = {
        {u'ก', u"k", u"k", 2},  {u'ข', u"kh", u"k", 3},  {u'ฃ', u"", u"", 0},    {u'ค', u"kh", u"k", 1},
        {u'ฅ', u"", u"", 0},    {u'ง', u"ΦG", u"ΦG", 1}, {u'จ', u"c", u"t", 2},  {u'ฉ', u"ch", u"t", 3},
        {u'ซ', u"s", u"t", 1},  {u'ญ', u"y", u"n", 1},   {u'ฎ', u"d", u"t", 2},  {u'ฏ', u"t", u"t", 2},
        {u'ฐ', u"th", u"t", 3}, {u'ณ', u"n", u"n", 1},   {u'บ', u"b", u"p", 2},  {u'ผ', u"ph", u"", 3},
        {u'ฝ', u"f", u"", 3},   {u'ฟ', u"f", u"p", 1},   {u'ย', u"y", u"ΦY", 1}, {u'ร', u"r", u"n", 1},
        {u'ฤ', u"r", u"", 0},   {u'ล', u"l", u"n", 1},   {u'ฦ', u"l", u"", 0},   {u'ว', u"w", u"ΦW", 1},
        {u'ษ', u"s", u"t", 3},  {u'ห', u"h", u"", 3},    {u'ฬ', u"l", u"n", 1},  {u'อ', u"Φ?", u"", 2},
        {u'ฮ', u"h", u"", 1},   {u'ะ', u"", u"", 0},     {u'A', u"", u"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.c));
        // The outputs are prefilled with junk, so a lookup that leaves any out-parameter untouched
        // fails the comparison.
        std::u16string h = u"junk", f = u"junk";
        int gp = 9;
        GetConsoInfo(c.c, h, f, gp);
        EXPECT_EQ(h, c.head);
        EXPECT_EQ(f, c.fin);
        EXPECT_EQ(gp, c.cls);
    }
}

// Only the listed pairs are two-letter heads, and ห before a sonorant reads as that sonorant
// alone, so หน gives n. ทร, ศร, สร, a reversed pair, a single letter, a pair followed by a vowel,
// empty text and หอ are all rejected. For each of them GetDblConsoIpa returns an empty string.
TEST(Notation, TwoLetterHeads) {
    struct Case {
        const char16_t* pair;
        const char16_t* head;
    };
    const Case yes[] = {
        {u"กร", u"kr"},  {u"กล", u"kl"},  {u"ตร", u"tr"},  {u"ปร", u"pr"},  {u"ปล", u"pl"},  {u"กว", u"kw"},
        {u"ขร", u"khr"}, {u"ขล", u"khl"}, {u"ขว", u"khw"}, {u"คร", u"khr"}, {u"คล", u"khl"}, {u"พร", u"phr"},
        {u"พล", u"phl"}, {u"คว", u"khw"}, {u"ผล", u"phl"}, {u"หง", u"ΦG"},  {u"หญ", u"y"},   {u"หน", u"n"},
        {u"หม", u"m"},   {u"หย", u"y"},   {u"หร", u"r"},   {u"หล", u"l"},   {u"หว", u"w"},
    };
    for (const auto& c : yes) {
        EXPECT_TRUE(IsDoubleConso(c.pair));
        EXPECT_EQ(GetDblConsoIpa(c.pair), c.head);
    }
    for (const char16_t* no : {u"ทร", u"ศร", u"สร", u"รก", u"ก", u"กรา", u"", u"หอ"}) {
        EXPECT_FALSE(IsDoubleConso(no));
        EXPECT_EQ(GetDblConsoIpa(no), u"");
    }
}

// DecodeIpa maps the Φ codes to IPA letters. BarUFlg writes ΦU as ʉ instead of ɯ. EndOFlg writes
// ΦW as o instead of w, and EndIFlg writes ΦY as i instead of y. Text without codes, such as
// double spaces and the (rep) tag, passes through unchanged.
TEST(Notation, DecodeIpaUnderOptions) {
    struct Case {
        bool barU, endO, endI;
        const char16_t* in;
        const char16_t* out;
    };
    const Case cases[] = {
        {false, false, false, u"thaΦY", u"thay"},
        {false, false, true, u"thaΦY", u"thai"},
        {false, false, false, u"ΦUΦU", u"ɯɯ"},
        {true, false, false, u"ΦUΦU", u"ʉʉ"},
        {false, false, false, u"khaaΦW", u"khaaw"},
        {false, true, false, u"khaaΦW", u"khaao"},
        {false, false, false, u"ΦGΦ?ΦEΦ:ΦAΦO", u"ŋʔɛːəɔ"},
        {true, true, true, u"ΦUΦ:a ΦY ΦW", u"ʉːa i o"},
        {false, false, false, u"kin  (rep)", u"kin  (rep)"},
    };
    for (const auto& c : cases) {
        // A fresh YomiOptions per case, so only the three flags under test differ from the
        // defaults.
        YomiOptions o;
        o.BarUFlg = c.barU;
        o.EndOFlg = c.endO;
        o.EndIFlg = c.endI;
        EXPECT_EQ(DecodeIpa(c.in, o), c.out);
    }
}

// ReplaceStr edits its argument in place, so each case copies the literal first. The last row
// shows it works on Thai code units as well.
TEST(Notation, ReplaceStr) {
    struct Case {
        const char16_t* s;
        const char16_t* sub;
        const char16_t* rep;
        const char16_t* out;
    };
    const Case cases[] = {
        {u"aba", u"a", u"aa", u"aabaa"},  // the replacement is not searched again
        {u"aabb", u"ab", u"", u"ab"},     // nor is text joined by a deletion
        {u"aaaa", u"aa", u"b", u"bb"},    // left to right, not overlapping
        {u"ΦZΦZ", u"ΦZ", u" ", u"  "},   {u"abc", u"x", u"y", u"abc"},
        {u"abc", u"", u"y", u"abc"},  // empty pattern changes nothing
        {u"", u"a", u"b", u""},          {u"กินข้าว", u"ข้าว", u" ข้าว ", u"กิน ข้าว "},
    };
    for (const auto& c : cases) {
        std::u16string s = c.s;
        ReplaceStr(s, c.sub, c.rep);
        EXPECT_EQ(s, c.out);
    }
}

// ReplaceStrBase searches again from the front after each replacement, until no match is left. In
// the xaab row each step matches text that the previous replacement created. When the replacement
// contains the pattern, the result equals the one-pass ReplaceStr.
TEST(Notation, ReplaceStrBaseRestartsFromTheStart) {
    struct Case {
        const char16_t* s;
        const char16_t* sub;
        const char16_t* rep;
        const char16_t* out;
    };
    const Case cases[] = {
        {u"aabb", u"ab", u"", u""},            // a deletion joins "a" and "b" again
        {u"aab", u"ab", u"b", u"b"},           // "aab" -> "ab" -> "b"
        {u"xaab", u"ab", u"bba", u"xbbbbaa"},  // xaab, xabba, xbbaba, xbbbbaa
        {u"aba", u"a", u"aa", u"aabaa"},       // would never end: each occurrence once
        {u"abc", u"x", u"y", u"abc"},         {u"abc", u"", u"y", u"abc"},
    };
    for (const auto& c : cases) {
        std::u16string s = c.s;
        ReplaceStrBase(s, c.sub, c.rep);
        EXPECT_EQ(s, c.out);
    }
}

// The reference definition: find the first occurrence from the start, replace, repeat.
std::u16string NaiveBase(std::u16string s, const std::u16string& sub, const std::u16string& rep) {
    // s is taken by value, so the caller's copy stays intact. The loop ends only once the pattern
    // is gone, which is why the caller skips replacements that contain it.
    for (std::size_t p; (p = s.find(sub)) != std::u16string::npos;) s.replace(p, sub.size(), rep);
    return s;
}

TEST(Notation, ReplaceStrBaseAgreesWithTheRepeatedSearch) {
    // Every string over {a,b} up to length 8, against short patterns that do not reproduce
    // themselves (for those the repeated search ends).
    const std::u16string subs[] = {u"ab", u"aa", u"aba", u"b"};
    const std::u16string reps[] = {u"", u"b", u"ba", u"bb", u"bba"};
    // This covers 511 strings in all. Bit i of bits picks b or a for position i, so len 3 with
    // bits 5 (binary 101) builds bab.
    for (int len = 0; len <= 8; ++len) {
        for (int bits = 0; bits < (1 << len); ++bits) {
            std::u16string s;
            for (int i = 0; i < len; ++i) s += (bits >> i) & 1 ? u'b' : u'a';
            for (const auto& sub : subs) {
                for (const auto& rep : reps) {
                    // Pairs where the replacement holds the pattern are skipped, since NaiveBase
                    // might never return for them.
                    if (rep.find(sub) != std::u16string::npos) continue;
                    std::u16string got = s;
                    ReplaceStrBase(got, sub, rep);
                    // ASSERT stops at the first mismatch instead of reporting thousands of
                    // failures.
                    ASSERT_EQ(got, NaiveBase(s, sub, rep));
                }
            }
        }
    }
}

}  // namespace
}  // namespace quillora::yomi
