// Japanese hint texts for single Thai characters: consonant names with their key words,
// class and sounds; vowel signs, tone marks and other signs; digits and the Baht sign.
// Fixed data: the on-screen keyboard hints and the alphabet chart tiles read these texts.
#include "thai_input/core/UThai1.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace quillora::thai {

namespace {

// One consonant row; GetThaiConsoInfo copies s1..s5 in order into name, keyWord, consClass,
// initialSound and finalSound. The pointers refer to string literals with static storage, which
// lets the tables be constexpr.
struct ConsoRow {
    char16_t code;
    const char16_t* s1;
    const char16_t* s2;
    const char16_t* s3;
    const char16_t* s4;
    const char16_t* s5;
};

// GetThaiVowelInfo and GetThaiNumInfo copy s1 into name and s2 into description.
struct SignRow {
    char16_t code;
    const char16_t* s1;
    const char16_t* s2;
};

// Sorted by code so a lookup is a binary search.
constexpr ConsoRow kConso[] = {
    {0x0E01, u"コー カィ", u"鶏", u"中", u"k", u"k"},
    {0x0E02, u"コー カィ", u"卵", u"高", u"kh", u"k"},
    {0x0E03, u"コー クーァト", u"瓶(廃字)", u"高", u"kh", u"-"},
    {0x0E04, u"コー クワーィ", u"水牛", u"低", u"kh", u"k"},
    {0x0E05, u"コー コン", u"人(廃字)", u"低", u"kh", u"-"},
    {0x0E06, u"コー ラカング", u"鐘", u"低", u"kh", u"k"},
    {0x0E07, u"ﾝゴー ﾝグー", u"蛇", u"低", u"ŋ", u"ŋ"},
    {0x0E08, u"チョー　チャーン", u"皿", u"中", u"c", u"t"},
    {0x0E09, u"チョー　チンｸﾞ", u"小シンバル", u"高", u"ch", u"t"},
    {0x0E0A, u"チョー　チャーンｸﾞﾞ", u"象", u"低", u"ch", u"t"},
    {0x0E0B, u"ソー ソー", u"鎖", u"低", u"s", u"t"},
    {0x0E0C, u"チョー カチュー", u"樹木", u"低", u"ch", u"t"},
    {0x0E0D, u"ヨー インｸﾞ", u"女性", u"低", u"y", u"n"},
    {0x0E0E, u"ドー チャダー", u"冠", u"中", u"d", u"t"},
    {0x0E0F, u"トー パタッｸ", u"牛扱い棒", u"中", u"t", u"t"},
    {0x0E10, u"トー ターン", u"台座", u"高", u"th", u"t"},
    {0x0E11, u"トー モントー", u"モントー夫人", u"低", u"th", u"t"},
    {0x0E12, u"トー プータォ", u"老人", u"低", u"th", u"t"},
    {0x0E13, u"ノー ネーン", u"少年僧", u"低", u"n", u"n"},
    {0x0E14, u"ドー デッｸ", u"子供", u"中", u"d", u"t"},
    {0x0E15, u"トー タォ", u"亀", u"中", u"t", u"t"},
    {0x0E16, u"トー トゥンｸﾞ", u"袋", u"高", u"th", u"t"},
    {0x0E17, u"トー タハーン", u"兵士", u"低", u"th", u"t"},
    {0x0E18, u"トー トンｸﾞ", u"旗", u"低", u"th", u"t"},
    {0x0E19, u"ノーヌー", u"ネズミ", u"低", u"n", u"n"},
    {0x0E1A, u"ボー バイマーィ", u"葉", u"中", u"b", u"p"},
    {0x0E1B, u"ポー プラー", u"魚", u"中", u"p", u"p"},
    {0x0E1C, u"ポー プンｸﾞ", u"蜜蜂", u"高", u"ph", u"-"},
    {0x0E1D, u"フォー ファー", u"フタ", u"高", u"f", u"-"},
    {0x0E1E, u"ポー パーン", u"脚付き盆", u"低", u"ph", u"p"},
    {0x0E1F, u"フォー ファン", u"歯", u"低", u"f", u"p"},
    {0x0E20, u"ポー サムパォ", u"ジャンク船", u"低", u"ph", u"p"},
    {0x0E21, u"モー マー", u"馬", u"低", u"m", u"m"},
    {0x0E22, u"ヨー ヤッｸ", u"鬼", u"低", u"y", u"y"},
    {0x0E23, u"ロー ルーァ", u"船", u"低", u"r", u"n"},
    {0x0E24, u"ルー", u"", u"", u"r", u"-"},
    {0x0E25, u"ロー リンｸﾞ", u"猿", u"低", u"l", u"n"},
    {0x0E26, u"ルー", u"(廃字)", u"", u"", u"-"},
    {0x0E27, u"ウォー ウェーン", u"指輪", u"低", u"w", u"w"},
    {0x0E28, u"ソー サーラー", u"休憩所", u"高", u"s", u"t"},
    {0x0E29, u"ソー ルースィー", u"仙人", u"高", u"s", u"t"},
    {0x0E2A, u"ソー スーァ", u"虎", u"高", u"s", u"t"},
    {0x0E2B, u"ホー ヒーﾌﾟ", u"箱", u"高", u"h", u"-"},
    {0x0E2C, u"ロー チュラー", u"凧", u"低", u"l", u"n"},
    {0x0E2D, u"オー アーン", u"洗面器", u"中", u"ʔ", u"-"},
    {0x0E2E, u"ホー ノッｸフーｸ", u"ふくろう", u"低", u"h", u"-"},
    {0x0E2F, u"パイヤーン・ノーイ", u"省略記号", u"", u"", u""},
    {0x0E3A, u"PINTHU", u"", u"", u"", u"-"},
    {0x0E45, u"LAKKHANG YAO", u"", u"", u"(r)ɯɯ", u"-"},
    {0x0E46, u"マイ・ヤモック", u"反復記号", u"", u"", u""},
    {0x0E4D, u"NIKHAHIT", u"", u"", u"", u"-"},
};

// Must stay ascending by code, like kConso, because Find searches it by bisection. 0x0E2F and
// 0x0E46 also have rows in kConso, and ThaiCharHint answers those two from kConso.
constexpr SignRow kVowel[] = {
    {0x0E2F, u"パイヤーン・ノーイ", u"省略記号"},
    {0x0E30, u"サラ・ア", u"短母音のア"},
    {0x0E31, u"マイ・ハンアカット", u"上付き短母音のア"},
    {0x0E32, u"サラ・アー", u"長母音のアー"},
    {0x0E33, u"サラ・アム", u"母音のアム"},
    {0x0E34, u"サラ・イ", u"短母音のイ"},
    {0x0E35, u"サラ・イー", u"長母音のイー"},
    {0x0E36, u"サラ・ウェ", u"上付き短母音のウ"},
    {0x0E37, u"サラ・ウェー", u"上付き長母音のウー"},
    {0x0E38, u"サラ・ウ", u"下付き短母音のウ"},
    {0x0E39, u"サラ・ウー", u"下付き長母音のウー"},
    {0x0E40, u"サラ・エ", u"１本棒、母音のエ"},
    {0x0E41, u"サラ・アエ", u"２本棒、母音のエ"},
    {0x0E42, u"サラ・オ", u"母音のオ"},
    {0x0E43, u"マイ・ムーアン", u"巻き棒、母音のアイ"},
    {0x0E44, u"マイ・マラーイ", u"破壊棒、母音のアイ"},
    {0x0E46, u"マイ・ヤモック", u"反復記号"},
    {0x0E47, u"マイ・タイクー", u"短音符号"},
    {0x0E48, u"マイ・エーク", u"第１声調符号"},
    {0x0E49, u"マイ・トー", u"第２声調符号"},
    {0x0E4A, u"マイ・トゥリー", u"第３声調符号"},
    {0x0E4B, u"マイ・チャッタワー", u"第４声調符号"},
    {0x0E4C, u"ガーラン", u"黙音符号"},
};

// Ascending by code: the Baht sign 0x0E3F comes before the digits 0x0E50..0x0E59, whose
// description is the digit's value.
constexpr SignRow kNum[] = {
    {0x0E3F, u"バーツ", u"通貨記号"}, {0x0E50, u"スーン", u"0"}, {0x0E51, u"ヌング", u"1"},
    {0x0E52, u"ソーング", u"2"},      {0x0E53, u"サーム", u"3"}, {0x0E54, u"スィー", u"4"},
    {0x0E55, u"ハー", u"5"},          {0x0E56, u"ホック", u"6"}, {0x0E57, u"チェット", u"7"},
    {0x0E58, u"ペート", u"8"},        {0x0E59, u"カウ", u"9"},
};

// Needs rows sorted ascending by code with unique codes; a row out of order can make its own code,
// or a neighbour's, come back not found.
template <typename Row, std::size_t N>
const Row* Find(const Row (&rows)[N], char16_t c1) {
    // With the heterogeneous comparator, lower_bound yields the first row whose code is not below
    // c1: 0x0E30 in kConso lands on the 0x0E3A row.
    auto it = std::lower_bound(std::begin(rows), std::end(rows), c1,
                               [](const Row& r, char16_t c) { return r.code < c; });
    // lower_bound returns the insertion point even when the code is absent, so the equality test
    // is what turns the 0x0E30 case into nullptr.
    return (it != std::end(rows) && it->code == c1) ? &*it : nullptr;
}

}  // namespace

// A row may have empty fields (0x0E24 has no key word or class), but every row has a name, so only
// a missing code gives an empty name.
ThaiConsoInfo GetThaiConsoInfo(char16_t c1) {
    if (const ConsoRow* r = Find(kConso, c1))
        return {std::u16string(r->s1), std::u16string(r->s2), std::u16string(r->s3), std::u16string(r->s4),
                std::u16string(r->s5)};
    // All five fields empty; callers test name.
    return {};
}

ThaiSignInfo GetThaiVowelInfo(char16_t c1) {
    if (const SignRow* r = Find(kVowel, c1)) return {std::u16string(r->s1), std::u16string(r->s2)};
    return {};
}

ThaiSignInfo GetThaiNumInfo(char16_t c1) {
    if (const SignRow* r = Find(kNum, c1)) return {std::u16string(r->s1), std::u16string(r->s2)};
    return {};
}

// Consonants contribute only name and key word, not class or sounds: 0x0E01 gives "コー カィ/鶏", and
// 0x0E51 misses two tables and gives "ヌング/1".
std::u16string ThaiCharHint(char16_t c) {
    // An empty name is the not-found signal, because every row of all three tables has a non-empty
    // s1.
    if (ThaiConsoInfo i = GetThaiConsoInfo(c); !i.name.empty()) return i.name + u"/" + i.keyWord;
    if (ThaiSignInfo i = GetThaiVowelInfo(c); !i.name.empty()) return i.name + u"/" + i.description;
    if (ThaiSignInfo i = GetThaiNumInfo(c); !i.name.empty()) return i.name + u"/" + i.description;
    return {};
}

}  // namespace quillora::thai
