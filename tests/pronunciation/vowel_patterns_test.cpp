/*
 * Tests the syllable matchers. Each case is one Thai syllable followed by a space. MatchAt sends
 * it, by its first character, to the matcher for a leading vowel (เ, แ, โ, ใ/ไ) or otherwise to
 * the head-consonant matcher. The test then checks the pattern number, the matched length, the
 * matched Thai and the decoded IPA and kana. Table-driven tests go through ExpectReadings, one
 * test reaches every pattern number with a made-up text, and NoMatch covers rejected texts and
 * out-of-range positions. YomiOptions reach both the matcher and the decoders, so a flag such as
 * ShortPlainFlg shows in the expected strings.
 */
#include "pronunciation/engine/kana.h"
#include "pronunciation/engine/notation.h"
#include "pronunciation/engine/syllable_match.h"

#include <gtest/gtest.h>

#include <string>

namespace quillora::yomi {
namespace {

// The matcher the scanner would call for the first character.
bool MatchAt(const std::u16string& s, int dn, SyllableMatch& m, const YomiOptions& o) {
    // dn is 1-based, so dn = 1 reads s[0]. MatchAt itself does no range check: callers must pass 1
    // <= dn <= s.size(), and the out-of-range cases call the matchers directly.
    const char16_t c = s[dn - 1];
    if (c == u'เ') return Matching_1ee(s, dn, m, o);
    if (c == u'แ') return Matching_2ee(s, dn, m, o);
    if (c == u'โ') return Matching_oo(s, dn, m, o);
    // ใ and ไ share one matcher.
    if (c == u'ใ' || c == u'ไ') return Matching_ai(s, dn, m, o);
    // Any other first character, a consonant head included, is tried as a head-consonant syllable.
    return Matching_hcon(s, dn, m, o);
}

// One row of expected matcher output for a text matched at position 1.
struct Reading {
    const char16_t* text;  // one syllable and what follows it
    // Pattern number the matcher must report.
    int rule;
    // Number of UTF-16 units the syllable takes, so the matched Thai is the text's first cnt
    // units: "กิน " with cnt 3 leaves out the trailing space.
    int cnt;
    const char16_t* ipa;  // decoded with the options of the test
    const char16_t* kana;
};

// Each row gets a fresh SyllableMatch and is traced by its rule number. ASSERT_TRUE returns from
// this helper, so a text that matches nothing ends the rest of the table as well.
void ExpectReadings(const Reading* begin, const Reading* end, const YomiOptions& o) {
    for (const Reading* r = begin; r != end; ++r) {
        const std::u16string text = r->text;
        SCOPED_TRACE(r->rule);
        SyllableMatch m;
        ASSERT_TRUE(MatchAt(text, 1, m, o));
        EXPECT_EQ(m.rule, r->rule);
        EXPECT_EQ(m.cnt, r->cnt);
        // The reported Thai must be exactly the prefix of cnt units, which ties cnt to the text.
        EXPECT_EQ(m.thai, text.substr(0, r->cnt));
        // ipa and kana are held encoded, so they are compared after decoding with the same options
        // the matcher saw.
        EXPECT_EQ(DecodeIpa(m.ipa, o), r->ipa);
        EXPECT_EQ(DecodeKana(m.kana, o), r->kana);
    }
}

// Everyday words under default options, e.g. ไม่ goes through Matching_ai as rule 2 and takes 3
// units.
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

// The first pair shows a two-letter head beating the single consonant: กราบ is rule 155 with 4
// units, ราบ is rule 156 with 3. Class decides the tone: ขวา and หมา both give the rising mark.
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

// A dependent sign after the would-be final makes the longer shape fail, and a shorter row takes
// over with a smaller cnt.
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
    // With ShortPlainFlg a short vowel loses its glottal stop and tone in both readings: คะ gives
    // "kha" and "カ" instead of the default "khá" plus ʔ and "カッ¯".
    o.ShortPlainFlg = true;
    const Reading cases[] = {
        {u"คะ ", 188, 2, u"kha", u"カ"},
        {u"แกะ ", 29, 3, u"k\u025B", u"ゲ"},
        {u"เกาะ ", 66, 4, u"k\u0254", u"ゴ"},
        {u"มาก ", 156, 3, u"ma\u0302ak", u"マーク↘"},  // rows without a plain vowel keep their reading
    };
    ExpectReadings(std::begin(cases), std::end(cases), o);
}

// One text per pattern number (head ม or กร, mark ่, final น): every shape is reachable, so no
// row is shadowed by an earlier one and each CC/C pair tries the two-letter head first.
TEST(VowelPatterns, EveryPatternNumberIsReachable) {
    struct Case {
        int rule;
        const char16_t* text;
    };
    // Numbered 1 to 192 and then 200 to 202. Each text is built from ม or กร, ่ and น, so pairs
    // differ only by the head.
    const Case cases[] = {
        {1, u"ไกร่ "},    {2, u"ไม่ "},    {3, u"ไกร "},    {4, u"ไม "},    {5, u"โกร่ะ "},   {6, u"โม่ะ "},
        {7, u"โกร่น "},   {8, u"โม่น "},   {9, u"โกร่ "},    {10, u"โม่ "},   {11, u"โกรน "},  {12, u"โกระ "},
        {13, u"โกร "},   {14, u"โมน "},  {15, u"โมะ "},   {16, u"โม "},   {17, u"แกร็น "},  {18, u"แม็น "},
        {19, u"แกร่น "},  {20, u"แม่น "},  {21, u"แกร่ะ "},  {22, u"แม่ะ "},  {23, u"แกร่ "},   {24, u"แม่ "},
        {25, u"แกรน "},  {26, u"แกระ "}, {27, u"แกร "},   {28, u"แมน "},  {29, u"แมะ "},   {30, u"แม "},
        {31, u"เกรื่อะ "}, {32, u"เมื่อะ "}, {33, u"เกรื่อน "}, {34, u"เมื่อน "}, {35, u"เกรี่ยะ "}, {36, u"เมี่ยะ "},
        {37, u"เกรี่ยน "}, {38, u"เมี่ยน "}, {39, u"เกรือะ "}, {40, u"เมือะ "}, {41, u"เกรือน "}, {42, u"เมือน "},
        {43, u"เกรื่อ "},  {44, u"เมื่อ "},  {45, u"เกรียะ "}, {46, u"เมียะ "}, {47, u"เกรียน "}, {48, u"เมียน "},
        {49, u"เกรี่ย "},  {50, u"เมี่ย "},  {51, u"เกริ่น "},  {52, u"เมิ่น "},  {53, u"เกร่าะ "}, {54, u"เม่าะ "},
        {55, u"เกร่อะ "}, {56, u"เม่อะ "}, {57, u"เกร่ย "},  {58, u"เม่ย "},  {59, u"เกรือ "},  {60, u"เมือ "},
        {61, u"เกรีย "},  {62, u"เมีย "},  {63, u"เกริน "},  {64, u"เมิน "},  {65, u"เกราะ "}, {66, u"เมาะ "},
        {67, u"เกร่า "},  {68, u"เม่า "},  {69, u"เกร่ะ "},  {70, u"เม่ะ "},  {71, u"เกรอะ "}, {72, u"เมอะ "},
        {73, u"เกร่อ "},  {74, u"เม่อ "},  {75, u"เกร่น "},  {76, u"เม่น "},  {77, u"เกร็น "},  {78, u"เม็น "},
        {79, u"เกรย "},  {80, u"เมย "},  {81, u"เกรา "},  {82, u"เมา "},  {83, u"เกระ "},  {84, u"เมะ "},
        {85, u"เกรอ "},  {86, u"เมอ "},  {87, u"เกรน "},  {88, u"เกร่ "},  {89, u"เกร "},   {90, u"เมน "},
        {91, u"เม่ "},    {92, u"เม "},   {93, u"กรั่วะ "},  {94, u"มั่วะ "},  {95, u"กรู่น "},   {96, u"มู่น "},
        {97, u"กรุ่น "},   {98, u"มุ่น "},   {99, u"กรื่อ "},   {100, u"มื่อ "},  {101, u"กรื่น "},  {102, u"มื่น "},
        {103, u"กรึ่น "},  {104, u"มึ่น "},  {105, u"กรี่น "},  {106, u"มี่น "},  {107, u"กริ่ว "},  {108, u"มิ่ว "},
        {109, u"กริ่น "},  {110, u"มิ่น "},  {111, u"กร่าน "}, {112, u"ม่าน "}, {113, u"กรัวะ "}, {114, u"มัวะ "},
        {115, u"กรั่ว "},  {116, u"มั่ว "},  {117, u"กรั่น "},  {118, u"มั่น "},  {119, u"กร่อน "}, {120, u"ม่อน "},
        {121, u"กร็อน "}, {122, u"ม็อน "}, {123, u"กร่วน "}, {124, u"ม่วน "}, {125, u"กรวน "}, {126, u"มวน "},
        {127, u"กรูน "},  {128, u"มูน "},  {129, u"กรู่ "},   {130, u"มู่ "},   {131, u"กรุน "},  {132, u"มุน "},
        {133, u"กรุ่ "},   {134, u"มุ่ "},   {135, u"กรือ "},  {136, u"มือ "},  {137, u"กรืน "},  {138, u"มืน "},
        {139, u"กรึน "},  {140, u"มึน "},  {141, u"กรึ่ "},   {142, u"มึ่ "},   {143, u"กรีน "},  {144, u"มีน "},
        {145, u"กรี่ "},   {146, u"มี่ "},   {147, u"กริว "},  {148, u"มิว "},  {149, u"กริน "},  {150, u"มิน "},
        {151, u"กริ่ "},   {152, u"มิ่ "},   {153, u"กร่ำ "},  {154, u"ม่ำ "},  {155, u"กราน "}, {156, u"มาน "},
        {157, u"กร่า "},  {158, u"ม่า "},  {159, u"กรัว "},  {160, u"มัว "},  {161, u"กรัน "},  {162, u"มัน "},
        {163, u"กร่ะ "},  {164, u"ม่ะ "},  {165, u"กรอน "}, {166, u"มอน "}, {167, u"กร่อ "},  {168, u"ม่อ "},
        {171, u"กร่น "},  {172, u"ม่น "},  {173, u"กรู "},   {174, u"มู "},   {175, u"กรุ "},   {176, u"มุ "},
        {177, u"กรึ "},   {178, u"มึ "},   {179, u"กรี "},   {180, u"มี "},   {181, u"กริ "},   {182, u"มิ "},
        {183, u"กรำ "},  {184, u"มำ "},  {185, u"กรา "},  {186, u"มา "},  {187, u"กระ "},  {188, u"มะ "},
        {189, u"กรอ "},  {190, u"มอ "},  {191, u"กรน "},  {192, u"มน "},  {200, u"กร "},   {201, u"จร "},
        {202, u"พร "},
    };
    // Default options throughout; only the rule number and the length are checked here.
    const YomiOptions o;
    for (const auto& c : cases) {
        SyllableMatch m;
        ASSERT_TRUE(MatchAt(c.text, 1, m, o)) << c.rule;
        EXPECT_EQ(m.rule, c.rule);
        // The match must use every unit but the trailing space. A shorter row matching first would
        // show as a smaller cnt as well as a different rule.
        EXPECT_EQ(m.cnt + 1, static_cast<int>(std::u16string(c.text).size())) << c.rule;
    }
}

// A lone leading vowel, a vowel without a following character, a bare consonant and a consonant
// with only a tone mark all match nothing. One SyllableMatch is reused across the calls.
TEST(VowelPatterns, NoMatch) {
    const YomiOptions o;
    SyllableMatch m;
    const std::u16string texts[] = {u"เ ", u"เก", u"ก ", u"ก", u"ไ ", u"แ ", u"โ ", u"ก่ "};
    for (const auto& t : texts) EXPECT_FALSE(MatchAt(t, 1, m, o)) << t.size();
    // Out-of-range positions never read past the text.
    const std::u16string t = u"กิน ";
    // Position 0, position 5 (one past the four units) and 99 return false instead of indexing
    // outside the string.
    EXPECT_FALSE(Matching_hcon(t, 0, m, o));
    EXPECT_FALSE(Matching_hcon(t, 5, m, o));
    EXPECT_FALSE(Matching_hcon(t, 99, m, o));
    // Position 4 is the space: Matching_1ee called directly there still fails, so it does not
    // depend on MatchAt's dispatch.
    EXPECT_FALSE(Matching_1ee(t, 4, m, o));
    // A matcher reads only from its position.
    const std::u16string two = u"ไก่กิน ";
    // Position 4 is where กิน starts inside ไก่กิน. The result is rule 150 with only กิน as its
    // Thai, so the ไก่ before the position plays no part.
    ASSERT_TRUE(Matching_hcon(two, 4, m, o));
    EXPECT_EQ(m.rule, 150);
    EXPECT_EQ(m.thai, u"กิน");
}

}  // namespace
}  // namespace quillora::yomi
