// AbbreviDecoder: expansion with coded spaces, masking, file order, no word boundary.
#include "pronunciation/engine/abbreviation.h"

#include "yomi_test_util.h"

#include <gtest/gtest.h>

using namespace quillora::yomi;
using yomi_test::U8;

namespace {

TEST(Abbreviation, ExpandAndMask) {
    const auto list = ParseAbbreviation({u"1,ก.ม.,กฎหมาย", u"1,พ.ศ.,\"พุทธ ศักราช\"", u"0,ร.ร.,โรงเรียน"});
    struct {
        const char* name;
        std::u16string in;
        bool skip;
        std::u16string out;
        bool flag;
    } cases[] = {
        {"expanded, coded spaces around", u"ก.ม.", false, u"ΦSPกฎหมายΦSP", true},
        {"spaces inside the wording coded too", u"พ.ศ.", false, u"ΦSPพุทธΦSPศักราชΦSP", true},
        {"inside a longer word as well", u"xก.ม.y", false, u"xΦSPกฎหมายΦSPy", true},
        {"every occurrence", u"ก.ม.ก.ม.", false, u"ΦSPกฎหมายΦSPΦSPกฎหมายΦSP", true},
        {"flag 0 lines are not used", u"ร.ร.", false, u"ร.ร.", false},
        {"masked: one mask per character", u"ก.ม.ไป", true, u"⁕⁕⁕⁕ไป", false},
        {"nothing to do", u"ไป", false, u"ไป", false},
    };
    YomiOptions opt;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opt.AbbreSkipFlg = c.skip;
        bool flag = false;
        EXPECT_EQ(U8(AbbreviDecoder(c.in, &list, opt, flag)), U8(c.out));
        EXPECT_EQ(flag, c.flag);
    }
}

TEST(Abbreviation, FileOrderAndNoList) {
    // A later line sees the text an earlier line wrote.
    const auto list = ParseAbbreviation({u"1,ab,cd", u"1,cd,ef"});
    YomiOptions opt;
    bool flag = false;
    EXPECT_EQ(U8(AbbreviDecoder(u"ab", &list, opt, flag)), U8(u"ΦSPΦSPefΦSPΦSP"));
    flag = false;
    EXPECT_EQ(AbbreviDecoder(u"ก.ม.", nullptr, opt, flag), u"ก.ม.");
    EXPECT_FALSE(flag);
}

}  // namespace
