/*
 * Tests the two stages of turning Thai syllable codes into kana. GetNormalKana and GetComplexKana
 * take head, vowel, final and tone codes and build an intermediate kana notation that still holds
 * Φ and μ markers. They always run with default YomiOptions. DecodeKana then turns that notation
 * into the final text, and there the options decide how each marker comes out. IsLongVowel's split
 * of the vowel codes into long and short is checked on its own.
 */
#include "pronunciation/engine/kana.h"

#include <gtest/gtest.h>

#include <string>

namespace quillora::yomi {
namespace {

TEST(Kana, RenderOneSyllable) {
    struct Case {
        const char16_t* head;
        const char16_t* vowel;
        const char16_t* fin;
        const char16_t* tone;
        const char16_t* kana;  // still in the kana notation
    };
    // Default options are enough here, since rendering only places the markers; for example k+aa+k
    // with ↘ gives ガーΦク↘ (long vowel ー, final as Φク, tone arrow last), while kh+a+t gives カッΦト
    // (short vowel closed by ッ).
    const YomiOptions o;
    const Case cases[] = {
        {u"k", u"aa", u"k", u"↘", u"ガーΦク↘"},
        {u"kh", u"a", u"t", u"", u"カッΦト"},
        {u"ΦG", u"a", u"", u"", u"μンガ"},
        {u"c", u"i", u"", u"", u"μヂ"},
        {u"khw", u"uu", u"", u"", u"クウー"},
        {u"khw", u"u", u"", u"", u"クウ"},
        {u"kw", u"ee", u"", u"", u"グウェー"},
        {u"s", u"ii", u"", u"↗", u"スィー↗"},
        {u"r", u"i", u"u", u"", u"リウ"},  // the ิว syllables
        {u"k", u"ΦAΦA", u"n", u"", u"グーン"},
        {u"Φ?", u"ΦO", u"Φ?", u"_", u"オッ_"},
        {u"tr", u"ΦEΦE", u"p", u"", u"トゥレーΦプ"},
        {u"m", u"a", u"p", u"¯", u"マッΦプ¯"},
        {u"n", u"oo", u"m", u"", u"ノーΦム"},
        {u"d", u"ΦU", u"ΦG", u"", u"ドゥΦング"},
        {u"y", u"e", u"ΦY", u"", u"イェΦイ"},
        {u"h", u"a", u"ΦW", u"", u"ハΦウ"},
        {u"k", u"ΦOΦO", u"n", u"", u"ゴーン"},
        {u"x", u"a", u"k", u"", u"ッΦク"},  // head outside the table
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetNormalKana(c.head, c.vowel, c.fin, c.tone, o), c.kana);
    }
}

// Only diphthong vowel codes are rendered here; the last case shows that a plain vowel such as
// "aa" yields an empty string.
TEST(Kana, RenderDiphthongs) {
    struct Case {
        const char16_t* head;
        const char16_t* vowel;
        const char16_t* fin;
        const char16_t* tone;
        const char16_t* kana;
    };
    const YomiOptions o;
    const Case cases[] = {
        {u"k", u"ua", u"n", u"", u"グΦワン"},
        {u"r", u"iΦ:a", u"n", u"", u"リーΦアン"},
        {u"r", u"iΦ:a", u"k", u"↘", u"リーΦアッΦク↘"},  // diphthongs count as short
        {u"h", u"iΦ:a", u"", u"", u"ヒィーΦア"},
        {u"h", u"ia", u"", u"", u"ヒΦア"},
        {u"kw", u"ia", u"Φ?", u"", u"クウィΦアッ"},
        {u"khw", u"uΦ:a", u"", u"", u"クウーΦワ"},
        {u"ΦG", u"ΦUΦ:a", u"", u"", u"μングーΦア"},
        {u"ch", u"ΦUa", u"Φ?", u"_", u"チュΦアッ_"},
        {u"t", u"uΦ:a", u"ΦW", u"", u"トゥーΦワΦウ"},
        {u"k", u"uΦ:a", u"u", u"", u"グーΦワ"},  // the ิว final is GetNormalKana's only
        {u"k", u"aa", u"", u"", u""},            // not a diphthong
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetComplexKana(c.head, c.vowel, c.fin, c.tone, o), c.kana);
    }
}

// Doubled codes and codes ending in Φ: count as long, while diphthongs such as "iΦ:a" stay short
// even though they contain Φ:.
TEST(Kana, LongVowels) {
    for (const char16_t* v :
         {u"aa", u"ii", u"ΦUΦU", u"uu", u"ee", u"ΦEΦE", u"oo", u"ΦOΦO", u"ΦAΦA", u"Φ:", u"aΦ:"})
        EXPECT_TRUE(IsLongVowel(v));
    for (const char16_t* v : {u"a", u"i", u"ΦU", u"u", u"e", u"ΦE", u"o", u"ΦO", u"ΦA", u"ia", u"iΦ:a",
                              u"ΦUa", u"ΦUΦ:a", u"ua", u"uΦ:a", u""})
        EXPECT_FALSE(IsLongVowel(v));
}

// Each case pairs an input with a function that edits a fresh default YomiOptions; captureless
// lambdas convert to the plain function pointer, and `none` keeps the defaults.
TEST(Kana, DecodeUnderOptions) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
        void (*set)(YomiOptions&);
    };
    auto none = [](YomiOptions&) {};
    // Traced for カッΦト: the default drops a Φト final (カッ), TsuToFlg keeps it as ト, adding
    // FinalSmallFlg makes it the small ㇳ, and FinalSmallFlg alone still drops it.
    const Case cases[] = {
        {u"ガーΦク↘", u"ガーク↘", none},
        {u"カッΦト", u"カッ", none},
        {u"カッΦト", u"カット", [](YomiOptions& o) { o.TsuToFlg = true; }},
        {u"カッΦト", u"カッㇳ",
         [](YomiOptions& o) {
             o.TsuToFlg = true;
             o.FinalSmallFlg = true;
         }},
        {u"カッΦト", u"カッ", [](YomiOptions& o) { o.FinalSmallFlg = true; }},
        {u"μンガ", u"ガ", none},
        {u"μンガ", u"ンガ", [](YomiOptions& o) { o.KanaHeadNgFlg = true; }},
        {u"μヂ", u"ヂ", none},
        {u"μヂ", u"ジ", [](YomiOptions& o) { o.KanaDiFlg = false; }},
        {u"ガΦング", u"ガング", none},
        {u"ガΦング", u"ガン", [](YomiOptions& o) { o.KanaEndNgFlg = false; }},
        {u"ガΦウ", u"ガウ", none},
        {u"ガΦウ", u"ガオ", [](YomiOptions& o) { o.EndOFlg = true; }},
        {u"ガΦウ", u"ガォ",
         [](YomiOptions& o) {
             o.EndOFlg = true;
             o.FinalSmallFlg = true;
         }},
        {u"ガΦウ", u"ガゥ", [](YomiOptions& o) { o.FinalSmallFlg = true; }},
        {u"グΦワン", u"グワン", none},
        {u"Φク Φト Φプ Φム Φイ Φオ Φア Φワ Φツ", u"ク ト プ ム イ オ ア ワ ツ", none},
        {u"Φク Φト Φプ Φム Φイ Φオ Φア Φワ Φツ", u"ㇰ ㇳ \u31F7\u309A ㇺ ィ ォ ァ ヮ ツ",
         [](YomiOptions& o) { o.FinalSmallFlg = true; }},
        {u"マーク↘ ラ¯ ミ↗ ゴー_", u"マーク↘ ラ¯ ミ↗ ゴー_", none},
        {u"マーク↘ ラ¯ ミ↗ ゴー_", u"マーク ラ ミ ゴー", [](YomiOptions& o) { o.ArrowFlg = false; }},
        {u"(反復)", u"(反復)", none},
    };
    for (const auto& c : cases) {
        // A new YomiOptions for every case, so flags set by one case never carry into the next.
        YomiOptions o;
        c.set(o);
        EXPECT_EQ(DecodeKana(c.in, o), c.out);
    }
}

}  // namespace
}  // namespace quillora::yomi
