// ConvThaiNumber: digit by digit from the table, braces, pattern 800, unread digits.
#include "pronunciation/engine/thai_number.h"

#include "yomi_test_util.h"

#include <gtest/gtest.h>

using namespace quillora::yomi;
using yomi_test::U8;

namespace {

TEST(ThaiNumber, DigitByDigit) {
    // Two lines share ๒, so the case ๑๒ expects both readings, in table order. The quoted fields
    // of ๑ are decoded, as its expected IPA and kana show.
    const auto list =
        ParseThaiNumber({u"1,๑,หนึ่ง,\"nΦUΦ:\",\"ヌΦング\",1", u"1,๒,สอง,sɔɔ,ソー,2", u"1,๒,ยี่,yii,イー,2"});
    YomiOptions opt;
    struct {
        std::u16string run, thai, ipa, kana;
        bool unread;
    } cases[] = {
        {u"๑", u"{ หนึ่ง }", u"{ nɯː }", u"{ ヌング }", false},
        {u"๑๒", u"{ หนึ่ง สอง ยี่ }", u"{ nɯː sɔɔ yii }", u"{ ヌング ソー イー }", false},  // every line
        {u"๓", u"{ }", u"{ }", u"{ }", true},
        {u"๑๓", u"{ หนึ่ง }", u"{ nɯː }", u"{ ヌング }", true},
    };
    // A digit without a line adds nothing to the braces and sets unread. For ๑๓, ๑ is still read
    // while ๓ is dropped.
    for (const auto& c : cases) {
        auto r = ConvThaiNumber(c.run, &list, opt);
        EXPECT_EQ(U8(r.thai), U8(c.thai)) << U8(c.run);
        EXPECT_EQ(U8(r.ipa), U8(c.ipa)) << U8(c.run);
        EXPECT_EQ(U8(r.kana), U8(c.kana)) << U8(c.run);
        EXPECT_EQ(r.pat, u"800");
        EXPECT_EQ(r.unread, c.unread) << U8(c.run);
    }
    // With KanaEndNgFlg off, the final ング of ๑'s kana becomes ン.
    opt.KanaEndNgFlg = false;
    EXPECT_EQ(U8(ConvThaiNumber(u"๑", &list, opt).kana), U8(u"{ ヌン }"));
}

TEST(ThaiNumber, WithoutTableTheRunPassesThrough) {
    // Without a table, the run is copied unchanged into all three readings. It still gets pattern
    // 800 and is not marked unread.
    auto r = ConvThaiNumber(u"๑๒๓", nullptr, YomiOptions{});
    EXPECT_EQ(r.thai, u"๑๒๓");
    EXPECT_EQ(r.kana, u"๑๒๓");
    EXPECT_EQ(r.ipa, u"๑๒๓");
    EXPECT_EQ(r.pat, u"800");
    EXPECT_FALSE(r.unread);
}

}  // namespace
