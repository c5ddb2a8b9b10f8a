/*
 * Holds the widget-free data and logic behind IPA input. One table maps each trigger to its
 * candidate list, and a name table sorted by code gives each symbol's Japanese name; lower-case
 * letters other than g are named by rule. The single IpaCandidateState from CandState is shared by
 * the trigger filter and the candidate window: IsTrigger records the key, SetCandAr fills CandAr
 * and CandCnt from it, and the window reads them. SetIPACandAr fills the separate IPACandAr row
 * that the guide shows. GetIPAInfo, GuideTip and Hex4 format a symbol's code and name.
 */
#include "ipa_input/core/ipa_symbols.h"

#include <algorithm>
#include <iterator>

namespace quillora::ipa {

namespace {

// Each list holds one UTF-16 code unit per candidate, because SetCandAr and SetIPACandAr copy it
// one character at a time.
struct CandidateRow {
    char16_t trigger;
    std::u16string_view list;
};

// One list per trigger, in display order: the first is preselected, candidate k is digit k.
// The guide shows the same lists.
constexpr CandidateRow kCandidates[] = {
    {u'/', u"\x0294\x0295\x02C0\x02A1\x0296\x02E4\x02A2"},
    {u':', u"\x02D0\x02D1\x02C8\x02CC\x0306\x002E\x007C\x2016\x203F"},
    {u'@', u"\x0301\x0300\x0302\x030C\x032C"},
    {u'A', u"\x0061\x00E6\x028C\x0251\x0250\x0252"},
    {u'B', u"\x0062\x0253\x0299\x03B2"},
    {u'C', u"\x0063\x0297\x010D\x00E7\x0255"},
    {u'D', u"\x0064\x02A3\x02A4\x00F0\x0257\x0256\x02A5"},
    {u'E', u"\x0065\x0259\x025B\x1D4A\x025A\x0258\x029A\x025C\x025E"},
    {u'F', u"\x0066"},
    {u'G', u"\x0261\x0260\x0067\x0262\x029B\x0263\x02E0\x0264"},
    {u'H', u"\x0068\x02B0\x0127\x0266\x0267\x0265\x029C"},
    {u'I', u"\x0069\x0131\x026A\x0268\x0269"},
    {u'J', u"\x006A\x02B2\x029D\x01F0\x025F\x0284"},
    {u'K', u"\x006B\x1D4F"},
    {u'L', u"\x006C\x02E1\x026B\x026C\x026D\x029F\x026E\x03BB\x019B"},
    {u'M', u"\x006D\x0271\x026F\x0270"},
    {u'N', u"\x006E\x014B\x207F\x0274\x0272\x0273"},
    {u'O', u"\x006F\x0254\x0275\x0153\x0276\x0298\x0277\x00F8"},
    {u'P', u"\x0070\x1D56\x0278"},
    {u'Q', u"\x0071"},
    {u'R', u"\x0072\x0274\x02DE\x027A\x027D\x0279\x027B\x0280\x0281"},
    {u'S', u"\x0073\x0283\x0161\x0282"},
    {u'T', u"\x0074\x03B8\x02A6\x02A7\x02A8\x0287\x1D57\x1DBF"},
    {u'U', u"\x0075\x0289\x028A\x026F"},
    {u'V', u"\x0076\x028B\x028C"},
    {u'W', u"\x0077\x02B7\x028D"},
    {u'X', u"\x0078\x02E3\x03C7"},
    {u'Y', u"\x0079\x028E\x028F\x02B8"},
    {u'Z', u"\x007A\x0292\x017E\x0291\x0290"},
};

struct NameRow {
    char16_t code;
    std::u16string_view name;
};

// Japanese names of the symbols, sorted by code. The lower-case letters other than g are named
// by rule in GetIPAName ("小文字のA" ...).
constexpr NameRow kNames[] = {
    {0x002E, u"ピリオド(音節の切れ目)"},
    {0x0067, u"輪上の尾のG"},
    {0x007C, u"縦の線(Minor group)"},
    {0x00E6, u"アッシュ"},
    {0x00E7, u"セディーユつきのC"},
    {0x00F0, u"エズ"},
    {0x00F8, u"斜線つきのO"},
    {0x010D, u"くさびつきのC"},
    {0x0127, u"横棒つきのH"},
    {0x0131, u"点なしのI"},
    {0x014B, u"エング"},
    {0x0153, u"小文字OとEの合字"},
    {0x0161, u"くさびつきのS"},
    {0x017E, u"くさびつきのZ"},
    {0x019B, u"横棒つきのラムダ"},
    {0x01F0, u"くさびつきのJ"},
    {0x0250, u"逆さのA"},
    {0x0251, u"筆記体のA"},
    {0x0252, u"逆さ筆記体のA"},
    {0x0253, u"上かぎつきのB"},
    {0x0254, u"開いたO"},
    {0x0255, u"曲がった尾つきのC"},
    {0x0256, u"右向き尾つきのD"},
    {0x0257, u"上かぎつきのD"},
    {0x0258, u"逆向きのE"},
    {0x0259, u"シュワー"},
    {0x025A, u"右かぎつきのシュワー"},
    {0x025B, u"エプシロン"},
    {0x025C, u"逆向きのエプシロン"},
    {0x025E, u"閉じた逆向きのエプシロン"},
    {0x025F, u"横棒つき,点なしのJ"},
    {0x0260, u"上かぎつきのG"},
    {0x0261, u"開いた尾のG"},
    {0x0262, u"小型大文字G"},
    {0x0263, u"ガンマ"},
    {0x0264, u"羊の角(Ram's horns)"},
    {0x0265, u"逆さのH"},
    {0x0266, u"上かぎつきのH"},
    {0x0267, u"上かぎつきのヘング"},
    {0x0268, u"横棒つきのI"},
    {0x0269, u"イオタ"},
    {0x026A, u"小型大文字I"},
    {0x026B, u"ティルデつきのL"},
    {0x026C, u"帯びつきのL"},
    {0x026D, u"右向き尾つきのL"},
    {0x026E, u"Lとエッジュの合字"},
    {0x026F, u"逆さのM"},
    {0x0270, u"右足つき逆さのM"},
    {0x0271, u"(右側に)左向き尾つきのM"},
    {0x0272, u"(左側に)左向き尾つきのN"},
    {0x0273, u"右向き尾つきのN"},
    {0x0274, u"小型大文字N"},
    {0x0275, u"横棒つきのO"},
    {0x0276, u"小型大文字OとEの合字"},
    {0x0277, u"閉じたオメガ"},
    {0x0278, u"フィー(ファイ)"},
    {0x0279, u"逆さのR"},
    {0x027A, u"逆さ足長のR"},
    {0x027B, u"右向き尾つき逆さのR"},
    {0x027D, u"右向き尾つきのR"},
    {0x027E, u"釣針のR"},
    {0x0280, u"小型大文字R"},
    {0x0281, u"上下逆の小型大文字R"},
    {0x0282, u"(左側に)右向き尾つきのS"},
    {0x0283, u"エッシュ"},
    {0x0284, u"上かぎ,横棒つき,点なしのJ"},
    {0x0287, u"逆さのT"},
    {0x0288, u"右向き尾つきのT"},
    {0x0289, u"横棒つきのU"},
    {0x028A, u"ユプシロン"},
    {0x028B, u"筆記体のV"},
    {0x028C, u"逆さのV"},
    {0x028D, u"逆さのW"},
    {0x028E, u"逆さのY"},
    {0x028F, u"小型大文字Y"},
    {0x0290, u"右向き尾つきのZ"},
    {0x0291, u"曲がった尾つきのZ"},
    {0x0292, u"エッジュ(尾つきのZ)"},
    {0x0294, u"声門閉鎖(Glottal Stop)"},
    {0x0295, u"逆向きの声門閉鎖"},
    {0x0296, u"上下逆の声門閉鎖"},
    {0x0297, u"縦長のC"},
    {0x0298, u"矢の的(Bull's eye)"},
    {0x0299, u"小型大文字B"},
    {0x029A, u"閉じたエプシロン"},
    {0x029B, u"上かぎつき小型大文字G"},
    {0x029C, u"小型大文字H"},
    {0x029D, u"曲がった尾つきのJ"},
    {0x029F, u"小型大文字L"},
    {0x02A1, u"横棒つきの声門閉鎖"},
    {0x02A2, u"横棒つき逆向きの声門閉鎖"},
    {0x02A3, u"DとZの合字"},
    {0x02A4, u"Dとエッジュの合字"},
    {0x02A5, u"Dと曲がった尾つきのZの合字"},
    {0x02A6, u"TとSの合字"},
    {0x02A7, u"Tとエッシュの合字"},
    {0x02A8, u"Tと曲がった尾つきのCの合字"},
    {0x02B0, u"上つきのH (帯気音)"},
    {0x02B2, u"上つきのJ"},
    {0x02B7, u"上つきのW"},
    {0x02B8, u"上つきのY (非IPA)"},
    {0x02C0, u"上つきの声門閉鎖 (非IPA)"},
    {0x02C8, u"短い縦線(上) 第1強勢"},
    {0x02CC, u"短い縦線(下) 第2強勢"},
    {0x02D0, u"長音符"},
    {0x02D1, u"半長音符"},
    {0x02DE, u"右かぎ"},
    {0x02E0, u"上つきのガンマ"},
    {0x02E1, u"上つきのL"},
    {0x02E3, u"上つきのX"},
    {0x02E4, u"上つき逆向きの声門閉鎖"},
    {0x0300, u"重アクセント(Grave accent)"},
    {0x0301, u"鋭アクセント(Accute accent)"},
    {0x0302, u"曲アクセント(下声:タイ語)"},
    {0x0306, u"ブリーヴ(短音符)"},
    {0x030C, u"くさび(上声:タイ語)"},
    {0x032C, u"下つきのくさび(有声音)"},
    {0x03B2, u"ベータ"},
    {0x03B8, u"テータ(シータ)"},
    {0x03BB, u"ラムダ"},
    {0x03C7, u"キー(カイ)"},
    {0x1D4A, u"上つきのシュワー"},
    {0x1D4F, u"上つきのK (非IPA)"},
    {0x1D56, u"上つきのP (非IPA)"},
    {0x1D57, u"上つきのT (非IPA)"},
    {0x1DBF, u"上つきのテータ"},
    {0x2016, u"二重の縦の線(Major group)"},
    {0x203F, u"下部連結線"},
    {0x207F, u"上つきのN"},
};

// Checks at compile time that the codes strictly increase, so a duplicate code also fails;
// lower_bound in GetIPAName depends on this order.
constexpr bool namesSorted() {
    for (std::size_t i = 1; i < std::size(kNames); ++i)
        if (kNames[i - 1].code >= kNames[i].code) return false;
    return true;
}
static_assert(namesSorted(), "the name table is searched by bisection");

}  // namespace

// One state for the whole program, created on first use.
IpaCandidateState& CandState() {
    static IpaCandidateState state;
    return state;
}

// A linear search; an unknown trigger gives an empty list.
std::u16string_view CandidateList(char16_t tg) {
    for (const CandidateRow& r : kCandidates)
        if (r.trigger == tg) return r.list;
    return {};
}

// The guide's rows follow this order, which differs from the order of the candidate table.
std::u16string_view GuideTriggers() { return u":@/ABCDEFGHIJKLMNOPQRSTUVWXYZ"; }

bool IsTrigger(char16_t c, IpaCandidateState& st) {
    // Only upper-case A to Z and the three punctuation keys are triggers; lower-case letters and
    // all other characters are typed as usual.
    const bool trigger = (c >= u'A' && c <= u'Z') || c == u'/' || c == u':' || c == u'@';
    // Trigger is written only on a match, so a non-trigger key leaves the previous trigger in
    // place.
    if (trigger) st.Trigger = c;
    return trigger;
}

void SetCandAr(char16_t tg, IpaCandidateState& st) {
    const std::u16string_view list = CandidateList(tg);
    // Entries past the new count are not cleared; the window bounds its reads by CandCnt. An
    // unknown trigger sets CandCnt to 0.
    for (std::size_t i = 0; i < list.size(); ++i) st.CandAr[i] = std::u16string(1, list[i]);
    st.CandCnt = static_cast<int>(list.size());
}

void SetIPACandAr(char16_t tg, IpaCandidateState& st) {
    for (std::u16string& e : st.IPACandAr) e.clear();
    const std::u16string_view list = CandidateList(tg);
    // Slot 0 holds the trigger only when the trigger has candidates, and the list follows from
    // slot 1, so IPACandCnt counts candidates only. For F, which has one candidate, slot 0 is "F",
    // slot 1 is its candidate and the count is 1.
    if (!list.empty()) st.IPACandAr[0] = std::u16string(1, tg);
    for (std::size_t i = 0; i < list.size(); ++i) st.IPACandAr[i + 1] = std::u16string(1, list[i]);
    st.IPACandCnt = static_cast<int>(list.size());
}

std::u16string GetIPAName(std::u16string_view s) {
    if (s.empty()) return {};
    const char16_t c = s.front();
    // Lower-case letters other than g map to the upper-case letter: 'k' gives "小文字のK".
    if (c >= u'a' && c <= u'z' && c != u'g')
        return std::u16string(u"小文字の") + static_cast<char16_t>(c - u'a' + u'A');
    const NameRow* end = std::end(kNames);
    const NameRow* it =
        std::lower_bound(std::begin(kNames), end, c, [](const NameRow& r, char16_t v) { return r.code < v; });
    if (it == end || it->code != c) return {};
    return std::u16string(it->name);
}

std::u16string Hex4(char16_t c) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    // Produces four upper-case hex digits, zero-padded and filled from the right: 0x2E gives
    // "002E".
    std::u16string out(4, u'0');
    for (int i = 3; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = digits[c & 0xF];
        c = static_cast<char16_t>(c >> 4);
    }
    return out;
}

std::u16string GetIPAInfo(std::u16string_view s) {
    // An empty symbol still yields the prefix and the slash.
    if (s.empty()) return u"Unicode: /";
    // Only the first character counts: "k" gives "Unicode: 006B/小文字のK".
    return u"Unicode: " + Hex4(s.front()) + u"/" + GetIPAName(s);
}

std::u16string GuideTip(std::u16string_view s) {
    if (s.empty()) return {};
    // The same content for the guide's tool tip, with a space after the slash: "006B/ 小文字のK".
    return Hex4(s.front()) + u"/ " + GetIPAName(s);
}

// This range is the Unicode Combining Diacritical Marks block.
bool IsCombiningMark(char16_t c) { return c >= 0x0300 && c <= 0x036F; }

}  // namespace quillora::ipa
