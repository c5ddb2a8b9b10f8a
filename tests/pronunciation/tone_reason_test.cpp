// The reasons the engine records for each syllable's tone (the laboratory's "why this tone"
// panel): one syllable per rule of the tone table, plus the readings that do not come from the
// rules.
#include "pronunciation/engine/tone_reason.h"
#include "pronunciation/engine/yomi.h"
#include "yomi_test_util.h"

#include <gtest/gtest.h>

namespace quillora::yomi {
namespace {

using yomi_test::U8;

YomiOptions NoFiles() {
    YomiOptions o;
    o.UseFilesFlg = false;
    o.DoPreCutFlg = o.DoMidCutFlg = o.DoExtractFlg = false;
    return o;
}

std::vector<SyllableTone> Tones(std::u16string_view thai, const YomiOptions& opt = NoFiles()) {
    std::vector<SyllableTone> tones;
    YomiEngine engine;
    engine.YomiConv1(thai, opt, std::filesystem::path(), &tones);
    return tones;
}

TEST(ToneReason, EveryRuleOfTheToneTable) {
    struct Case {
        const char16_t* thai;
        const char16_t* head;
        int cls, mark;
        ToneBasis basis;
        ToneEnding ending;
        bool longVowel;
        int tone;
        const char16_t* ipa;
    };
    using B = ToneBasis;
    using E = ToneEnding;
    const Case cases[] = {
        // middle class: live, dead short, dead long, the four marks
        {u"กา", u"ก", 2, 0, B::Live, E::Open, true, 1, u"kaa"},
        {u"กะ", u"ก", 2, 0, B::DeadShort, E::ShortOpen, false, 2, u"ka\u0300ʔ"},
        {u"กาก", u"ก", 2, 0, B::DeadLong, E::Stop, true, 2, u"ka\u0300ak"},
        {u"ก่า", u"ก", 2, 1, B::Mark, E::Open, true, 2, u"ka\u0300a"},
        {u"ก้า", u"ก", 2, 2, B::Mark, E::Open, true, 3, u"ka\u0302a"},
        {u"ก๊า", u"ก", 2, 3, B::Mark, E::Open, true, 4, u"ka\u0301a"},
        {u"ก๋า", u"ก", 2, 4, B::Mark, E::Open, true, 5, u"ka\u030Ca"},
        // high class: live, dead short, dead long, marks 1 and 2
        {u"ขา", u"ข", 3, 0, B::Live, E::Open, true, 5, u"kha\u030Ca"},
        {u"ขะ", u"ข", 3, 0, B::DeadShort, E::ShortOpen, false, 2, u"kha\u0300ʔ"},
        {u"ขาด", u"ข", 3, 0, B::DeadLong, E::Stop, true, 2, u"kha\u0300at"},
        {u"ข่า", u"ข", 3, 1, B::Mark, E::Open, true, 2, u"kha\u0300a"},
        {u"ข้า", u"ข", 3, 2, B::Mark, E::Open, true, 3, u"kha\u0302a"},
        // low class: live (with a sonorant final), dead short, dead long, marks 1 and 2
        {u"คาม", u"ค", 1, 0, B::Live, E::Sonorant, true, 1, u"khaam"},
        {u"คะ", u"ค", 1, 0, B::DeadShort, E::ShortOpen, false, 4, u"kha\u0301ʔ"},
        {u"คาด", u"ค", 1, 0, B::DeadLong, E::Stop, true, 3, u"kha\u0302at"},
        {u"ค่า", u"ค", 1, 1, B::Mark, E::Open, true, 3, u"kha\u0302a"},
        {u"ค้า", u"ค", 1, 2, B::Mark, E::Open, true, 4, u"kha\u0301a"},
        // a high-class ห leading a sonorant lends its class: live -> rising
        {u"หมา", u"หม", 3, 0, B::Live, E::Open, true, 5, u"ma\u030Ca"},
        // short vowel closed by a stop: dead short
        {u"คิด", u"ค", 1, 0, B::DeadShort, E::Stop, false, 4, u"khi\u0301t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.thai));
        const auto tones = Tones(c.thai);
        ASSERT_EQ(tones.size(), 1u);
        const SyllableTone& st = tones[0];
        const ToneReason& r = st.why;
        EXPECT_EQ(r.source, ToneSource::Rules);
        EXPECT_EQ(std::u16string(r.head, r.head[1] ? 2 : 1), c.head);
        EXPECT_EQ(r.toneClass, c.cls);
        EXPECT_EQ(r.mark, c.mark);
        EXPECT_EQ(r.basis, c.basis);
        EXPECT_EQ(r.ending, c.ending);
        EXPECT_EQ(r.longVowel, c.longVowel);
        EXPECT_EQ(r.tone, c.tone);
        EXPECT_EQ(st.ipa, c.ipa);
    }
}

TEST(ToneReason, OneEntryPerSyllableInOrderWithTheirSources) {
    // ไทย is a built-in word, ๆ a sign, ก a lone letter in its own run, ๑ a digit run.
    const auto tones = Tones(u"ไทยดีๆ ก ๑");
    ASSERT_EQ(tones.size(), 5u);
    EXPECT_EQ(tones[0].thai, u"ไทย");
    EXPECT_EQ(tones[0].why.source, ToneSource::FixedWord);
    EXPECT_EQ(tones[1].thai, u"ดี");
    EXPECT_EQ(tones[1].why.source, ToneSource::Rules);
    EXPECT_EQ(tones[2].why.source, ToneSource::Sign);
    EXPECT_EQ(tones[3].why.source, ToneSource::SingleConsonant);
    EXPECT_EQ(tones[4].why.source, ToneSource::Number);
    // A second conversion starts afresh.
    std::vector<SyllableTone> again = tones;
    YomiEngine().YomiConv1(u"ดี", NoFiles(), {}, &again);
    EXPECT_EQ(again.size(), 1u);
}

TEST(ToneReason, WordListAndNoToneReadings) {
    // จันทร์ is a line of the fixture's mokuon.txt (scan index 0).
    YomiOptions opt;
    std::vector<SyllableTone> tones;
    YomiEngine().YomiConv1(u"จันทร์", opt, yomi_test::FixtureLists(), &tones);
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].why.source, ToneSource::WordList);
    EXPECT_EQ(tones[0].why.list, 0);
    EXPECT_EQ(U8(DescribeToneReason(tones[0].why).rule),
              "単語ファイル mokuon.txt の読み：声調はファイルの記載どおり");
    // Short open vowels read plain carry no tone at all.
    YomiOptions plain = NoFiles();
    plain.ShortPlainFlg = true;
    const auto p = Tones(u"คะ", plain);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].why.source, ToneSource::NoToneSign);
    EXPECT_EQ(p[0].ipa, u"kha");
}

TEST(ToneReason, JapaneseWording) {
    const auto tones = Tones(u"ก่าหมาคาด");
    ASSERT_EQ(tones.size(), 3u);
    const ToneReasonText a = DescribeToneReason(tones[0].why);
    EXPECT_EQ(U8(a.cls), "中子音字");
    EXPECT_EQ(U8(a.mark), "マイエーク（◌่）");
    EXPECT_EQ(U8(a.rule), "中子音字＋マイエーク（◌่） → 低声");
    EXPECT_EQ(a.tone, u"低声（IPA a\u0300、カナ _）");
    const ToneReasonText b = DescribeToneReason(tones[1].why);
    EXPECT_EQ(U8(b.head), "หม（ห が先導）");
    EXPECT_EQ(U8(b.rule), "高子音字の生音節・符号なし → 上声");
    EXPECT_EQ(b.tone, u"上声（IPA a\u030C、カナ ↗）");
    const ToneReasonText c = DescribeToneReason(tones[2].why);
    EXPECT_EQ(U8(c.ending), "死音節（末子音 ด：閉鎖音 k/t/p）");
    EXPECT_EQ(U8(c.vowel), "長母音");
    EXPECT_EQ(U8(c.rule), "低子音字の死音節（長母音） → 下声");
}

}  // namespace
}  // namespace quillora::yomi
