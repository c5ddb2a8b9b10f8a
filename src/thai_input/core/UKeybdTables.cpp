// Key captions of the four keyboard pages and the look of the Thai keys.
#include "thai_input/core/UKeybdTables.h"

#include <algorithm>
#include <array>

namespace quillora::thai {

namespace {

// The Latin lower page; its captions also label the physical keys of the Thai pages.
constexpr KeyTable kLatinLower = {
    u"1",   // 0
    u"2",   // 1
    u"3",   // 2
    u"4",   // 3
    u"5",   // 4
    u"6",   // 5
    u"7",   // 6
    u"8",   // 7
    u"9",   // 8
    u"0",   // 9
    u"-",   // 10
    u"^",   // 11
    u"\\",  // 12
    u"q",   // 13
    u"w",   // 14
    u"e",   // 15
    u"r",   // 16
    u"t",   // 17
    u"y",   // 18
    u"u",   // 19
    u"i",   // 20
    u"o",   // 21
    u"p",   // 22
    u"@",   // 23
    u"[",   // 24
    u"a",   // 25
    u"s",   // 26
    u"d",   // 27
    u"f",   // 28
    u"g",   // 29
    u"h",   // 30
    u"j",   // 31
    u"k",   // 32
    u"l",   // 33
    u";",   // 34
    u":",   // 35
    u"]",   // 36
    u"z",   // 37
    u"x",   // 38
    u"c",   // 39
    u"v",   // 40
    u"b",   // 41
    u"n",   // 42
    u"m",   // 43
    u",",   // 44
    u".",   // 45
    u"/",   // 46
    u"\\",  // 47
};

constexpr KeyTable withoutKey(KeyTable t, std::size_t index) {
    t[index] = {};
    return t;
}

}  // namespace

// Labels of the physical JIS keys, Kedmanee pages: the Latin captions, except the
// Hankaku/Zenkaku key, which the Thai pages explain with a note instead.
const KeyTable SuperAr20 = withoutKey(kLatinLower, 12);

// Labels of the physical JIS keys, Pattachote pages (the same keys).
const KeyTable SuperAr21 = SuperAr20;

// Kedmanee, unshifted.
const KeyTable LowerAr20 = {
    u"\u0E45",  // 0 ๅ
    u"/",       // 1
    u"-",       // 2
    u"\u0E20",  // 3 ภ
    u"\u0E16",  // 4 ถ
    u"\u0E38",  // 5 ◌ุ
    u"\u0E36",  // 6 ◌ึ
    u"\u0E04",  // 7 ค
    u"\u0E15",  // 8 ต
    u"\u0E08",  // 9 จ
    u"\u0E02",  // 10 ข
    u"\u0E0A",  // 11 ช
    u"_",       // 12
    u"\u0E46",  // 13 ๆ
    u"\u0E44",  // 14 ไ
    u"\u0E33",  // 15 ำ
    u"\u0E1E",  // 16 พ
    u"\u0E30",  // 17 ะ
    u"\u0E31",  // 18 ◌ั
    u"\u0E35",  // 19 ◌ี
    u"\u0E23",  // 20 ร
    u"\u0E19",  // 21 น
    u"\u0E22",  // 22 ย
    u"\u0E1A",  // 23 บ
    u"\u0E25",  // 24 ล
    u"\u0E1F",  // 25 ฟ
    u"\u0E2B",  // 26 ห
    u"\u0E01",  // 27 ก
    u"\u0E14",  // 28 ด
    u"\u0E40",  // 29 เ
    u"\u0E49",  // 30 ◌้
    u"\u0E48",  // 31 ◌่
    u"\u0E32",  // 32 า
    u"\u0E2A",  // 33 ส
    u"\u0E27",  // 34 ว
    u"\u0E07",  // 35 ง
    u"\u0E03",  // 36 ฃ
    u"\u0E1C",  // 37 ผ
    u"\u0E1B",  // 38 ป
    u"\u0E41",  // 39 แ
    u"\u0E2D",  // 40 อ
    u"\u0E34",  // 41 ◌ิ
    u"\u0E37",  // 42 ◌ื
    u"\u0E17",  // 43 ท
    u"\u0E21",  // 44 ม
    u"\u0E43",  // 45 ใ
    u"\u0E1D",  // 46 ฝ
    u"",        // 47
};

// Kedmanee, shifted.
const KeyTable UpperAr20 = {
    u"+",       // 0
    u"\u0E51",  // 1 ๑
    u"\u0E52",  // 2 ๒
    u"\u0E53",  // 3 ๓
    u"\u0E54",  // 4 ๔
    u"\u0E39",  // 5 ◌ู
    u"\u0E3F",  // 6 ฿
    u"\u0E55",  // 7 ๕
    u"\u0E56",  // 8 ๖
    u"\u0E57",  // 9 ๗
    u"\u0E58",  // 10 ๘
    u"\u0E59",  // 11 ๙
    u"%",       // 12
    u"\u0E50",  // 13 ๐
    u"\"",      // 14
    u"\u0E0E",  // 15 ฎ
    u"\u0E11",  // 16 ฑ
    u"\u0E18",  // 17 ธ
    u"\u0E4D",  // 18 ◌ํ
    u"\u0E4A",  // 19 ◌๊
    u"\u0E13",  // 20 ณ
    u"\u0E2F",  // 21 ฯ
    u"\u0E0D",  // 22 ญ
    u"\u0E10",  // 23 ฐ
    u",",       // 24
    u"\u0E24",  // 25 ฤ
    u"\u0E06",  // 26 ฆ
    u"\u0E0F",  // 27 ฏ
    u"\u0E42",  // 28 โ
    u"\u0E0C",  // 29 ฌ
    u"\u0E47",  // 30 ◌็
    u"\u0E4B",  // 31 ◌๋
    u"\u0E29",  // 32 ษ
    u"\u0E28",  // 33 ศ
    u"\u0E0B",  // 34 ซ
    u".",       // 35
    u"\u0E05",  // 36 ฅ
    u"(",       // 37
    u")",       // 38
    u"\u0E09",  // 39 ฉ
    u"\u0E2E",  // 40 ฮ
    u"\u0E3A",  // 41 ◌ฺ
    u"\u0E4C",  // 42 ◌์
    u"?",       // 43
    u"\u0E12",  // 44 ฒ
    u"\u0E2C",  // 45 ฬ
    u"\u0E26",  // 46 ฦ
    u"",        // 47
};

// Pattachote, unshifted. Key 36 is the private-use U+F8C7 on purpose.
const KeyTable LowerAr21 = {
    u"=",       // 0
    u"\u0E52",  // 1 ๒
    u"\u0E53",  // 2 ๓
    u"\u0E54",  // 3 ๔
    u"\u0E55",  // 4 ๕
    u"\u0E39",  // 5 ◌ู
    u"\u0E57",  // 6 ๗
    u"\u0E58",  // 7 ๘
    u"\u0E59",  // 8 ๙
    u"\u0E50",  // 9 ๐
    u"\u0E51",  // 10 ๑
    u"\u0E56",  // 11 ๖
    u"_",       // 12
    u"\u0E47",  // 13 ◌็
    u"\u0E15",  // 14 ต
    u"\u0E22",  // 15 ย
    u"\u0E2D",  // 16 อ
    u"\u0E23",  // 17 ร
    u"\u0E48",  // 18 ◌่
    u"\u0E14",  // 19 ด
    u"\u0E21",  // 20 ม
    u"\u0E27",  // 21 ว
    u"\u0E41",  // 22 แ
    u"\u0E43",  // 23 ใ
    u"\u0E0C",  // 24 ฌ
    u"\u0E49",  // 25 ◌้
    u"\u0E17",  // 26 ท
    u"\u0E07",  // 27 ง
    u"\u0E01",  // 28 ก
    u"\u0E31",  // 29 ◌ั
    u"\u0E35",  // 30 ◌ี
    u"\u0E32",  // 31 า
    u"\u0E19",  // 32 น
    u"\u0E40",  // 33 เ
    u"\u0E44",  // 34 ไ
    u"\u0E02",  // 35 ข
    u"\uF8C7",  // 36 private use
    u"\u0E1A",  // 37 บ
    u"\u0E1B",  // 38 ป
    u"\u0E25",  // 39 ล
    u"\u0E2B",  // 40 ห
    u"\u0E34",  // 41 ◌ิ
    u"\u0E04",  // 42 ค
    u"\u0E2A",  // 43 ส
    u"\u0E30",  // 44 ะ
    u"\u0E08",  // 45 จ
    u"\u0E1E",  // 46 พ
    u"",        // 47
};

// Pattachote, shifted.
const KeyTable UpperAr21 = {
    u"+",       // 0
    u"\"",      // 1
    u"/",       // 2
    u",",       // 3
    u"?",       // 4
    u"\u0E38",  // 5 ◌ุ
    u"_",       // 6
    u".",       // 7
    u"(",       // 8
    u")",       // 9
    u"-",       // 10
    u"%",       // 11
    u"\u0E3F",  // 12 ฿
    u"\u0E4A",  // 13 ◌๊
    u"\u0E24",  // 14 ฤ
    u"\u0E46",  // 15 ๆ
    u"\u0E0D",  // 16 ญ
    u"\u0E29",  // 17 ษ
    u"\u0E36",  // 18 ◌ึ
    u"\u0E1D",  // 19 ฝ
    u"\u0E0B",  // 20 ซ
    u"\u0E16",  // 21 ถ
    u"\u0E12",  // 22 ฒ
    u"\u0E2F",  // 23 ฯ
    u"\u0E26",  // 24 ฦ
    u"\u0E4B",  // 25 ◌๋
    u"\u0E18",  // 26 ธ
    u"\u0E33",  // 27 ำ
    u"\u0E13",  // 28 ณ
    u"\u0E4C",  // 29 ◌์
    u"\u0E37",  // 30 ◌ื
    u"\u0E1C",  // 31 ผ
    u"\u0E0A",  // 32 ช
    u"\u0E42",  // 33 โ
    u"\u0E06",  // 34 ฆ
    u"\u0E11",  // 35 ฑ
    u"\u0E4D",  // 36 ◌ํ
    u"\u0E0E",  // 37 ฎ
    u"\u0E0F",  // 38 ฏ
    u"\u0E10",  // 39 ฐ
    u"\u0E20",  // 40 ภ
    u"\u0E31",  // 41 ◌ั
    u"\u0E28",  // 42 ศ
    u"\u0E2E",  // 43 ฮ
    u"\u0E1F",  // 44 ฟ
    u"\u0E09",  // 45 ฉ
    u"\u0E2C",  // 46 ฬ
    u"",        // 47
};

// Latin lower page.
const KeyTable LowerAr = kLatinLower;

// Latin upper page; key 5 holds "&&" so the button shows one ampersand.
const KeyTable UpperAr = {
    u"!",   // 0
    u"\"",  // 1
    u"#",   // 2
    u"$",   // 3
    u"%",   // 4
    u"&&",  // 5
    u"'",   // 6
    u"(",   // 7
    u")",   // 8
    u"",    // 9
    u"=",   // 10
    u"~",   // 11
    u"|",   // 12
    u"Q",   // 13
    u"W",   // 14
    u"E",   // 15
    u"R",   // 16
    u"T",   // 17
    u"Y",   // 18
    u"U",   // 19
    u"I",   // 20
    u"O",   // 21
    u"P",   // 22
    u"`",   // 23
    u"{",   // 24
    u"A",   // 25
    u"S",   // 26
    u"D",   // 27
    u"F",   // 28
    u"G",   // 29
    u"H",   // 30
    u"J",   // 31
    u"K",   // 32
    u"L",   // 33
    u"+",   // 34
    u"*",   // 35
    u"}",   // 36
    u"Z",   // 37
    u"X",   // 38
    u"C",   // 39
    u"V",   // 40
    u"B",   // 41
    u"N",   // 42
    u"M",   // 43
    u"<",   // 44
    u">",   // 45
    u"?",   // 46
    u"_",   // 47
};
const KeyTable& ThaiCaptionTable(bool upper, int imeIndex) {
    if (imeIndex == kImePattachote) return upper ? UpperAr21 : LowerAr21;
    return upper ? UpperAr20 : LowerAr20;
}

const KeyTable& ThaiSuperTable(int imeIndex) { return imeIndex == kImePattachote ? SuperAr21 : SuperAr20; }

std::u16string FirstUnit(std::u16string_view caption) {
    return caption.empty() ? std::u16string{} : std::u16string(1, caption.front());
}

namespace {

struct LookRule {
    bool upper;
    int ime;
    KeyLook look;
    std::array<int, 10> keys;  // unused slots hold -1
};

constexpr KeyLook kTall{15, 70, false};    // letters that rise above the line
constexpr KeyLook kBelow{18, 90, true};    // marks written below a consonant
constexpr KeyLook kAbove{18, 30, true};    // marks written above a consonant
constexpr KeyLook kLowKey{15, 80, false};  // the Hankaku/Zenkaku key

const LookRule kLookRules[] = {
    {false, kImeKedmanee, kTall, {0, 13, -1, -1, -1, -1, -1, -1, -1, -1}},
    {false, kImeKedmanee, kBelow, {5, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    {false, kImeKedmanee, kAbove, {6, 18, 19, 30, 31, 41, 42, -1, -1, -1}},
    {false, kImeKedmanee, kLowKey, {12, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    {false, kImePattachote, kBelow, {5, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    {false, kImePattachote, kLowKey, {12, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    {false, kImePattachote, kAbove, {13, 18, 25, 29, 30, 41, -1, -1, -1, -1}},
    {true, kImeKedmanee, kBelow, {5, 41, -1, -1, -1, -1, -1, -1, -1, -1}},
    {true, kImeKedmanee, kTall, {15, 22, 23, 25, 27, 37, 38, 46, -1, -1}},
    {true, kImeKedmanee, kAbove, {18, 19, 30, 31, 42, -1, -1, -1, -1, -1}},
    {true, kImePattachote, kBelow, {5, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    {true, kImePattachote, kTall, {6, 8, 9, 14, 15, 16, 24, 37, 38, 39}},
    {true, kImePattachote, kAbove, {13, 18, 25, 29, 30, 36, 41, -1, -1, -1}},
};

}  // namespace

KeyLook ThaiKeyLook(bool upper, int imeIndex, int index) {
    for (const LookRule& r : kLookRules) {
        if (r.upper != upper || r.ime != imeIndex) continue;
        if (std::find(r.keys.begin(), r.keys.end(), index) != r.keys.end()) return r.look;
    }
    return KeyLook{};
}

}  // namespace quillora::thai
