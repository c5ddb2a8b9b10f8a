#include "pronunciation/engine/kana.h"
#include "pronunciation/engine/notation.h"
#include "pronunciation/engine/syllable_match.h"

#include <gtest/gtest.h>

#include <string>

namespace quillora::yomi {
namespace {

// The matcher the scanner would call for the first character.
bool MatchAt(const std::u16string& s, int dn, SyllableMatch& m, const YomiOptions& o) {
    const char16_t c = s[dn - 1];
    if (c == u'เ') return Matching_1ee(s, dn, m, o);
    if (c == u'แ') return Matching_2ee(s, dn, m, o);
    if (c == u'โ') return Matching_oo(s, dn, m, o);
    if (c == u'ใ' || c == u'ไ') return Matching_ai(s, dn, m, o);
    return Matching_hcon(s, dn, m, o);
}

struct Reading {
    const char16_t* text;  // one syllable and what follows it
    int rule;
    int cnt;
    const char16_t* ipa;   // decoded with the options of the test
    const char16_t* kana;
};

void ExpectReadings(const Reading* begin, const Reading* end, const YomiOptions& o) {
    for (const Reading* r = begin; r != end; ++r) {
        const std::u16string text = r->text;
        SCOPED_TRACE(r->rule);
        SyllableMatch m;
        ASSERT_TRUE(MatchAt(text, 1, m, o));
        EXPECT_EQ(m.rule, r->rule);
        EXPECT_EQ(m.cnt, r->cnt);
        EXPECT_EQ(m.thai, text.substr(0, r->cnt));
        EXPECT_EQ(DecodeIpa(m.ipa, o), r->ipa);
        EXPECT_EQ(DecodeKana(m.kana, o), r->kana);
    }
}

TEST(VowelPatterns, WorkedReadings) {
    const Reading cases[] = {
        {u"กิน ", 150, 3, u"kin", u"ギン"},
        {u"มาก ", 156, 3, u"ma\u0302ak", u"マーク↘"},
        {u"ไม่ ", 2, 3, u"ma\u0302y", u"マイ↘"},
        {u"ครับ ", 161, 4, u"khra\u0301p", u"クラップ¯"},
        {u"เรียน ", 48, 5, u"ri\u02D0an", u"リーアン"},
    };
    ExpectReadings(std::begin(cases), std::end(cases), YomiOptions{});
}

TEST(VowelPatterns, FamiliesAndTones) {
    const Reading cases[] = {
        // two-letter head first, then the single consonant (CC/C)
        {u"กราบ ", 155, 4, u"kra\u0300ap", u"グラープ_"},
        {u"ราบ ", 156, 3, u"ra\u0302ap", u"ラープ↘"},
        {u"ขวา ", 185, 3, u"khwa\u030Ca", u"クワー↗"},
        {u"หมา ", 185, 3, u"ma\u030Ca", u"マー↗"},  // ห-led head takes the high class
        {u"กลับ ", 161, 4, u"kla\u0300p", u"グラップ_"},
        // กร: a final letter tries 191 first, otherwise the fixed reading 200
        {u"กรม ", 191, 3, u"krom", u"グロム"},
        {u"กร ", 200, 2, u"k\u0254\u0254n", u"ゴーン"},
        {u"จร ", 201, 2, u"c\u0254\u0254n", u"ヂョーン"},
        {u"คน ", 192, 2, u"khon", u"コン"},
        {u"ผล ", 192, 2, u"pho\u030Cn", u"ポン↗"},  // ผล + space is no 191
        {u"ตัว ", 160, 3, u"tu\u02D0a", u"トゥーワ"},
        {u"ทำ ", 184, 2, u"tham", u"タム"},
        {u"หิ้ว ", 108, 4, u"hi\u0302u", u"ヒウ↘"},
        {u"คะ ", 188, 2, u"kha\u0301\u0294", u"カッ¯"},
        {u"ฤา ", 186, 2, u"raa", u"ラー"},  // unclassed head: mid
        {u"เขียว ", 48, 5, u"khi\u030C\u02D0aw", u"キーアウ↗"},
        {u"เงิน ", 64, 4, u"\u014B\u0259\u0259n", u"グーン"},
        {u"เกาะ ", 66, 4, u"k\u0254\u0300\u0294", u"ゴッ_"},
        {u"เพียะ ", 46, 5, u"phi\u0301a\u0294", u"ピアッ¯"},
        {u"เคลียะ ", 45, 6, u"khli\u0301a\u0294", u"クリアッ¯"},
        {u"เรือ ", 60, 4, u"r\u026F\u02D0a", u"ルーア"},
        {u"เห็น ", 78, 4, u"he\u030Cn", u"ヘン↗"},
        {u"เหม ", 89, 3, u"me\u030Ce", u"メー↗"},
        {u"เลย ", 80, 3, u"l\u0259\u0259y", u"ルーイ"},
        {u"เอา ", 82, 3, u"\u0294aw", u"アウ"},
        {u"แม่ ", 24, 3, u"m\u025B\u0302\u025B", u"メー↘"},
        {u"แกะ ", 29, 3, u"k\u025B\u0300\u0294", u"ゲッ_"},
        {u"โต๊ะ ", 6, 4, u"to\u0301\u0294", u"トッ¯"},
        {u"ใจ ", 4, 2, u"cay", u"ヂャイ"},
    };
    ExpectReadings(std::begin(cases), std::end(cases), YomiOptions{});
}

TEST(VowelPatterns, FollowingDependentSignFailsAShape) {
    // ์ after the final: 150 does not fit, the shorter 182 (H ิ) reads กิ.
    const Reading cases[] = {
        {u"กิน์ ", 182, 2, u"ki\u0300\u0294", u"ギッ_"},
        // ่ after the final: 156 (H า F) does not fit, 186 (H า) reads มา.
        {u"มาก่ ", 186, 2, u"maa", u"マー"},
    };
    ExpectReadings(std::begin(cases), std::end(cases), YomiOptions{});
}

TEST(VowelPatterns, ShortPlain) {
    YomiOptions o;
    o.ShortPlainFlg = true;
    const Reading cases[] = {
        {u"คะ ", 188, 2, u"kha", u"カ"},
        {u"แกะ ", 29, 3, u"k\u025B", u"ゲ"},
        {u"เกาะ ", 66, 4, u"k\u0254", u"ゴ"},
        {u"มาก ", 156, 3, u"ma\u0302ak", u"マーク↘"},  // rows without a plain vowel keep their reading
    };
    ExpectReadings(std::begin(cases), std::end(cases), o);
}

TEST(VowelPatterns, NoMatch) {
    const YomiOptions o;
    SyllableMatch m;
    const std::u16string texts[] = {u"เ ", u"เก", u"ก ", u"ก", u"ไ ", u"แ ", u"โ ", u"ก่ "};
    for (const auto& t : texts) EXPECT_FALSE(MatchAt(t, 1, m, o)) << t.size();
    // Out-of-range positions never read past the text.
    const std::u16string t = u"กิน ";
    EXPECT_FALSE(Matching_hcon(t, 0, m, o));
    EXPECT_FALSE(Matching_hcon(t, 5, m, o));
    EXPECT_FALSE(Matching_hcon(t, 99, m, o));
    EXPECT_FALSE(Matching_1ee(t, 4, m, o));
    // A matcher reads only from its position.
    const std::u16string two = u"ไก่กิน ";
    ASSERT_TRUE(Matching_hcon(two, 4, m, o));
    EXPECT_EQ(m.rule, 150);
    EXPECT_EQ(m.thai, u"กิน");
}

}  // namespace
}  // namespace quillora::yomi
