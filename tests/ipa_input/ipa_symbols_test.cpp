// The trigger rule, the candidate list of every trigger and the names of the symbols.
#include "ipa_input/core/ipa_symbols.h"

#include <gtest/gtest.h>

#include <string>

using namespace quillora::ipa;

namespace {

// Decodes UTF-8 by its lead byte: below 0x80 one byte, 110xxxxx two, 1110xxxx three, otherwise
// four. Each continuation byte adds six bits: lead 0xC3 keeps 0x03, and continuation 0xB8 makes
// (0x03<<6)|0x38 = 0xF8. Each code point becomes one char16_t, matching the
// one-code-unit-per-symbol lists.
std::u16string fromUtf8(const std::string& s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            cp = c & 0x07;
            extra = 3;
        }
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += 1 + extra;
        out.push_back(static_cast<char16_t>(cp));
    }
    return out;
}

struct ListCase {
    char16_t trigger;
    // Each symbol must be a single UTF-16 code unit, since the test compares CandAr[i] with one
    // unit of the decoded string.
    const char* symbols;  // UTF-8, one symbol per code unit, in display order
};

// Written as the symbols themselves (the code writes code units), so a slip in either shows.
const ListCase kLists[] = {
    {u'/', "ʔʕˀʡʖˤʢ"},
    {u':', "ːˑˈˌ\xCC\x86.|‖‿"},
    {u'@', "\xCC\x81\xCC\x80\xCC\x82\xCC\x8C\xCC\xAC"},
    {u'A', "aæʌɑɐɒ"},
    {u'B', "bɓʙβ"},
    {u'C', "cʗčçɕ"},
    {u'D', "dʣʤðɗɖʥ"},
    {u'E', "eəɛᵊɚɘʚɜɞ"},
    {u'F', "f"},
    {u'G', "ɡɠgɢʛɣˠɤ"},
    {u'H', "hʰħɦɧɥʜ"},
    {u'I', "iıɪɨɩ"},
    {u'J', "jʲʝǰɟʄ"},
    {u'K', "kᵏ"},
    {u'L', "lˡɫɬɭʟɮλƛ"},
    {u'M', "mɱɯɰ"},
    {u'N', "nŋⁿɴɲɳ"},
    {u'O', "oɔɵœɶʘɷø"},
    {u'P', "pᵖɸ"},
    {u'Q', "q"},
    {u'R', "rɴ˞ɺɽɹɻʀʁ"},
    {u'S', "sʃšʂ"},
    {u'T', "tθʦʧʨʇᵗᶿ"},
    {u'U', "uʉʊɯ"},
    {u'V', "vʋʌ"},
    {u'W', "wʷʍ"},
    {u'X', "xˣχ"},
    {u'Y', "yʎʏʸ"},
    {u'Z', "zʒžʑʐ"},
};

}  // namespace

// For every trigger: IsTrigger accepts it and records it in Trigger, and SetCandAr fills the list
// in order with a matching count. Every candidate must have a name. SetIPACandAr builds the guide
// row with the trigger in slot 0 and the list after it.
TEST(IpaCandidates, EveryTriggerHasItsListAndEveryCandidateANames) {
    IpaCandidateState st;
    for (const ListCase& c : kLists) {
        const std::u16string want = fromUtf8(c.symbols);
        SCOPED_TRACE(std::string(1, static_cast<char>(c.trigger)));
        ASSERT_TRUE(IsTrigger(c.trigger, st));
        EXPECT_EQ(st.Trigger, c.trigger);
        SetCandAr(c.trigger, st);
        ASSERT_EQ(st.CandCnt, static_cast<int>(want.size()));
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(st.CandAr[i], std::u16string(1, want[i])) << "candidate " << i;
            EXPECT_FALSE(GetIPAName(st.CandAr[i]).empty()) << "candidate " << i << " has no name";
        }
        // The guide's row: the trigger, then the same list, the rest empty.
        SetIPACandAr(c.trigger, st);
        EXPECT_EQ(st.IPACandAr[0], std::u16string(1, c.trigger));
        EXPECT_EQ(st.IPACandCnt, static_cast<int>(want.size()));
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(st.IPACandAr[i + 1], std::u16string(1, want[i]));
        // Slots after the list up to index 9 must be empty, so the guide shows no stale symbols.
        for (std::size_t i = want.size() + 1; i < 10; ++i) EXPECT_TRUE(st.IPACandAr[i].empty());
    }
    // The guide offers exactly the triggers listed here, one row each.
    EXPECT_EQ(GuideTriggers().size(), std::size(kLists));
}

TEST(IpaCandidates, OnlyUpperCaseLettersAndThreeSignsTrigger) {
    IpaCandidateState st;
    st.Trigger = u'E';
    // Lower-case letters, digits, other punctuation, spaces, and non-Latin or accented letters are
    // all rejected. A rejection must leave the previous Trigger unchanged.
    for (char16_t c : std::u16string(u"aoz09.,;?!#[` \x3000\x0E01\x00C4")) {
        EXPECT_FALSE(IsTrigger(c, st)) << static_cast<int>(c);
        EXPECT_EQ(st.Trigger, u'E');
    }
    SetCandAr(u'a', st);
    EXPECT_EQ(st.CandCnt, 0);
    SetIPACandAr(u'a', st);
    EXPECT_TRUE(st.IPACandAr[0].empty());
    EXPECT_EQ(st.IPACandCnt, 0);
}

// SetCandAr overwrites only as many slots as the new list has. CandCnt is what bounds the entries
// offered, not the array contents.
TEST(IpaCandidates, AShorterListLeavesOlderEntriesThatTheCountExcludes) {
    IpaCandidateState st;
    SetCandAr(u'E', st);
    SetCandAr(u'K', st);
    EXPECT_EQ(st.CandCnt, 2);
    EXPECT_EQ(st.CandAr[1], u"\x1D4F");
    EXPECT_EQ(st.CandAr[2], u"\x025B");  // from "E": must never be offered
}

// A name depends only on the first code unit: "zz" is named as "z", while the empty string,
// upper-case "A" and U+03A9 have no name.
TEST(IpaNames, TableAndRules) {
    EXPECT_EQ(GetIPAName(u"\x027E"), u"釣針のR");  // named though no list offers it
    EXPECT_EQ(GetIPAName(u"\x03A9"), u"");
    EXPECT_EQ(GetIPAName(u""), u"");
    EXPECT_EQ(GetIPAName(u"g"), u"輪上の尾のG");
    EXPECT_EQ(GetIPAName(u"a"), u"小文字のA");
    EXPECT_EQ(GetIPAName(u"zz"), u"小文字のZ");
    EXPECT_EQ(GetIPAName(u"A"), u"");
    EXPECT_EQ(GetIPAInfo(u"\x0254"), u"Unicode: 0254/開いたO");
    EXPECT_EQ(GetIPAInfo(u"\x025B"), u"Unicode: 025B/エプシロン");
    EXPECT_EQ(GuideTip(u"\x025B"), u"025B/ エプシロン");
    EXPECT_EQ(GuideTip(u"F"), u"0046/ ");

    int named = 0;
    // A char32_t counter lets the loop end after 0xFFFF; a char16_t counter would wrap to 0 and
    // never stop. Exactly 154 single code units are named.
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if (!GetIPAName(std::u16string(1, static_cast<char16_t>(c))).empty()) ++named;
    EXPECT_EQ(named, 154);
}
