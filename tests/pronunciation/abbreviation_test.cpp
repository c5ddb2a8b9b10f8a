// AbbreviDecoder: expansion with coded spaces, masking, file order, no word boundary.
#include "pronunciation/engine/abbreviation.h"

#include "yomi_test_util.h"

#include "pronunciation/engine/notation.h"

#include <gtest/gtest.h>

#include <random>

using namespace quillora::yomi;
using yomi_test::U8;

namespace {

TEST(Abbreviation, ExpandAndMask) {
    const auto list = ParseAbbreviation({u"1,ก.ม.,กฎหมาย", u"1,พ.ศ.,\"พุทธ ศักราช\"", u"0,ร.ร.,โรงเรียน"});
    // Each case gives the input, the AbbreSkipFlg setting, the expected text and the expected
    // flag; the masked case changes the text yet expects the flag to stay false.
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
    // opt is shared by all cases, so each iteration must set AbbreSkipFlg itself.
    YomiOptions opt;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opt.AbbreSkipFlg = c.skip;
        // The flag starts false in each case, so the value checked reflects only this call.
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
    // Traced: line one turns "ab" into "ΦSPcdΦSP", then line two turns its "cd" into "ΦSPefΦSP",
    // which leaves the doubled coded spaces on each side.
    EXPECT_EQ(U8(AbbreviDecoder(u"ab", &list, opt, flag)), U8(u"ΦSPΦSPefΦSPΦSP"));
    flag = false;
    // A null list gives back the input unchanged and leaves the flag false.
    EXPECT_EQ(AbbreviDecoder(u"ก.ม.", nullptr, opt, flag), u"ก.ม.");
    EXPECT_FALSE(flag);
}

// Only abbreviations that occur are replaced; the result must be that of replacing every line
// in file order, also when a wording writes another line's abbreviation.
TEST(Abbreviation, EqualsTheLineByLineProcedure) {
    // The fixed seed makes all 400 rounds repeatable, so a failing round number can be rerun.
    std::mt19937 rng(5);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Dots, a space and a Thai letter in a small alphabet make overlapping abbreviations and
    // wordings that hold other abbreviations likely.
    const char16_t alphabet[] = {u'a', u'b', u'.', u' ', u'\u0E01'};
    auto word = [&](int maxLen) {
        std::u16string w;
        for (int n = pick(1, maxLen); n > 0; --n) w.push_back(alphabet[pick(0, 4)]);
        return w;
    };
    for (int round = 0; round < 400; ++round) {
        std::vector<std::u16string> lines;
        for (int i = pick(0, 6); i > 0; --i) lines.push_back(u"1,\"" + word(3) + u"\",\"" + word(4) + u"\"");
        const auto list = ParseAbbreviation(lines);
        const std::u16string text = word(25);
        for (bool skip : {false, true}) {
            YomiOptions opt;
            opt.AbbreSkipFlg = skip;
            std::u16string naive = text;
            // The reference walks the parsed entries in order and replaces every occurrence in the
            // running text: with the mask, one kAbbreviationMask per abbreviation character;
            // otherwise the wording padded with spaces, with every space then coded as ΦSP.
            for (const auto& e : list.entries) {
                std::u16string rep =
                    skip ? std::u16string(e.abbr.size(), kAbbreviationMask) : u" " + e.wording + u" ";
                if (!skip) ReplaceStr(rep, u" ", u"\u03A6SP");
                ReplaceStr(naive, e.abbr, rep);
            }
            bool flag = false;
            ASSERT_EQ(U8(AbbreviDecoder(text, &list, opt, flag)), U8(naive)) << "round " << round;
            // The flag is expected only when expansion, not masking, changed the text.
            EXPECT_EQ(flag, !skip && naive != text);
        }
    }
}

}  // namespace
