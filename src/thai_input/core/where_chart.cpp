/*
 * Data and geometry for the Thai alphabet chart. The exported arrays list what each tile shows.
 * Classification helpers choose frame colours and class or pair labels from three small private
 * lists, and the hint functions fetch UThai1 texts by the first code unit of a tile's string.
 * LeftGrid and RightGrid derive cell sizes from the panel size, and the rectangle functions place
 * tiles on those grids by index or by row and column, with RightCells saying what fills each
 * right-hand cell. WherePosition places the chart window just below the main window's bars.
 */
#include "thai_input/core/where_chart.h"

#include "thai_input/core/UThai1.h"

#include <algorithm>
#include <cmath>

namespace quillora::thai {

// 42 consonants in code order, then the two extra letters; ConsTileRect puts index p at row p/11,
// column p%11, so the 44 entries fill exactly four rows of 11.
const std::array<std::u16string_view, 44> ConsAr{
    u"ก", u"ข", u"ค", u"ฆ", u"ง", u"จ", u"ฉ", u"ช", u"ซ", u"ฌ", u"ญ", u"ฎ", u"ฏ", u"ฐ", u"ฑ",
    u"ฒ", u"ณ", u"ด", u"ต", u"ถ", u"ท", u"ธ", u"น", u"บ", u"ป", u"ผ", u"ฝ", u"พ", u"ฟ", u"ภ",
    u"ม", u"ย", u"ร", u"ล", u"ว", u"ศ", u"ษ", u"ส", u"ห", u"ฬ", u"อ", u"ฮ", u"ฤ", u"ๅ"};

// A subset of the low-class consonants; ConsPairLabel gives 単 for these and 対 for every other
// low-class string.
const std::array<std::u16string_view, 9> TandokuAr{u"ง", u"ญ", u"ณ", u"น", u"ม", u"ร", u"ล", u"ว", u"ฬ"};

const std::array<std::u16string_view, 11> NumAr{u"๐", u"๑", u"๒", u"๓", u"๔", u"๕",
                                                u"๖", u"๗", u"๘", u"๙", u"฿"};

const std::array<std::u16string_view, 17> VowelAr{
    u"\u0E30", u"\u0E31", u"\u0E32", u"\u0E33", u"\u0E34", u"\u0E35", u"\u0E36", u"\u0E37", u"\u0E38",
    u"\u0E39", u"\u0E40", u"\u0E41", u"\u0E42", u"\u0E43", u"\u0E44", u"\u0E47", u"\u0E4C"};

// Parallel to VowelAr by index; the last two signs (0x0E47, 0x0E4C) have no sound and stay empty.
const std::array<std::u16string_view, 17> VoSoAr{u"aʔ", u"a",  u"aa", u"am", u"iʔ", u"ii",
                                                 u"ɯʔ", u"ɯɯ", u"uʔ", u"uu", u"ee", u"ɛɛ",
                                                 u"oo", u"ay", u"ay", u"",   u""};

const std::array<std::u16string_view, 4> ToneAr{u"\u0E48", u"\u0E49", u"\u0E4A", u"\u0E4B"};

// Index 0 is an ASCII period, which no UThai1 table holds.
const std::array<std::u16string_view, 3> SymAr{u".", u"\u0E46", u"\u0E2F"};

namespace {

// Any string in none of the three lists counts as low class, even one that is not a consonant at
// all.
constexpr std::array<std::u16string_view, 9> kMiddle{u"ก", u"จ", u"ฎ", u"ฏ", u"ด", u"ต", u"บ", u"ป", u"อ"};
constexpr std::array<std::u16string_view, 10> kHigh{u"ข", u"ฉ", u"ฐ", u"ถ", u"ผ",
                                                    u"ฝ", u"ศ", u"ษ", u"ส", u"ห"};
constexpr std::array<std::u16string_view, 2> kOther{u"ฤ", u"ๅ"};

template <std::size_t N>
bool contains(const std::array<std::u16string_view, N>& a, std::u16string_view s) {
    return std::find(a.begin(), a.end(), s) != a.end();
}

enum class ConsClass { Low, Middle, High, Other };

// The three lists share no entry, so the order of the checks does not change the result.
ConsClass classOf(std::u16string_view s) {
    if (contains(kMiddle, s)) return ConsClass::Middle;
    if (contains(kHigh, s)) return ConsClass::High;
    if (contains(kOther, s)) return ConsClass::Other;
    return ConsClass::Low;
}

// An empty string gives 0, which no lookup table holds, so the hint functions then get all-empty
// info.
char16_t firstUnit(std::u16string_view s) { return s.empty() ? char16_t(0) : s.front(); }

// Sizes drop their fraction (toward zero), as the design arithmetic does.
int trunc(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

// Only the low class falls out of the switch, giving the blue frame.
std::uint32_t GetWakuColor(std::u16string_view s) {
    switch (classOf(s)) {
    case ConsClass::Middle: return kWakuLime;
    case ConsClass::High: return kWakuRed;
    case ConsClass::Other: return kWakuBlack;
    case ConsClass::Low: break;
    }
    return kWakuBlue;
}

std::u16string ConsClassLabel(std::u16string_view s) {
    switch (classOf(s)) {
    case ConsClass::Low: return u"低";
    case ConsClass::Middle: return u"中";
    case ConsClass::High: return u"高";
    case ConsClass::Other: break;
    }
    return {};
}

// Empty for the middle, high and other classes, which are not split into single and paired
// letters.
std::u16string ConsPairLabel(std::u16string_view s) {
    if (classOf(s) != ConsClass::Low) return {};
    return contains(TandokuAr, s) ? u"単" : u"対";
}

// A character missing from the consonant table still gives the separators and labels with empty
// fields between them.
std::u16string ConsHint(std::u16string_view s) {
    const ThaiConsoInfo i = GetThaiConsoInfo(firstUnit(s));
    return i.name + u"/" + i.keyWord + u"/頭子音:" + i.initialSound + u"/末子音:" + i.finalSound;
}

std::u16string NumHint(std::u16string_view s) {
    const ThaiSignInfo i = GetThaiNumInfo(firstUnit(s));
    return i.name + u"/" + i.description;
}

std::u16string VowelHint(std::u16string_view s) {
    const ThaiSignInfo i = GetThaiVowelInfo(firstUnit(s));
    return i.name + u"/" + i.description;
}

// For a character in no table, such as SymAr's period, this gives just "/".
std::u16string SymHint(std::u16string_view s) {
    const ThaiConsoInfo i = GetThaiConsoInfo(firstUnit(s));
    return i.name + u"/" + i.keyWord;
}

// Example: for a 600×320 panel, Bw = trunc(52.63) = 52, Bh = trunc(59.26) = 59, Lm = trunc(10.4) =
// 10, Tm = trunc(11.8) = 11, w = trunc(50.96) = 50 and h = trunc(55.46) = 55.
ChartGrid LeftGrid(int panelWidth, int panelHeight) {
    ChartGrid g;
    g.Bw = trunc(panelWidth / 11.4);
    g.Bh = trunc(panelHeight / 5.4);
    g.Lm = trunc(0.2 * g.Bw);
    g.Tm = trunc(0.2 * g.Bh);
    g.w = trunc(0.98 * g.Bw);
    g.h = trunc(0.94 * g.Bh);
    return g;
}

ChartRect ConsTileRect(const ChartGrid& g, int p) {
    const int row = p / 11;
    const int col = p % 11;
    // With the grid above, p = 12 gives row 1, column 1, so x = 52 + 10 + 1 = 63 and y = 59 + 11 +
    // 2 = 72; the half-differences centre the tile in its cell.
    return {col * g.Bw + g.Lm + (g.Bw - g.w) / 2, row * g.Bh + g.Tm + (g.Bh - g.h) / 2, g.w, g.h};
}

ChartRect NumTileRect(const ChartGrid& g, int p) {
    // The digit row sits at row 4, below the four consonant rows, with the top margin added twice
    // as an extra gap; p runs over NumAr's 11 entries.
    return {p * g.Bw + g.Lm + (g.Bw - g.w) / 2, 2 * g.Tm + 4 * g.Bh + (g.Bh - g.h) / 2, g.w, g.h};
}

ChartGrid RightGrid(int panelWidth, int panelHeight) {
    ChartGrid g;
    g.Bw = trunc(panelWidth / 5.4);
    g.Bh = trunc(panelHeight / 6.4);
    g.Lm = trunc(0.2 * g.Bw);
    g.Tm = trunc(0.2 * g.Bh);
    g.w = trunc(0.98 * g.Bw);
    g.h = trunc(0.98 * g.Bh);
    // G shares out the height left under six rows and the top margin, rounded up: for a height of
    // 330, Bh = 51, Tm = 10 and G = ceil(14 / 3.0) = 5.
    g.G = static_cast<int>(std::ceil((panelHeight - 6 * g.Bh - g.Tm) / 3.0));
    return g;
}

namespace {
// Row 4 moves down by G and row 5 by 2G, which sets the tone and symbol rows apart from the vowel
// block.
int rowGap(const ChartGrid& g, int row) { return row == 4 ? g.G : row == 5 ? 2 * g.G : 0; }
}  // namespace

ChartRect RightTileRect(const ChartGrid& g, int row, int col) {
    return {g.Lm + col * g.Bw + (g.Bw - g.w) / 2, g.Tm + row * g.Bh + (g.Bh - g.h) / 2 + rowGap(g, row), g.w,
            g.h};
}

// Uses the same cell origin as RightTileRect but centres a label of its own size.
ChartRect RightLabelRect(const ChartGrid& g, int row, int col, int labelW, int labelH) {
    return {g.Lm + col * g.Bw + (g.Bw - labelW) / 2, g.Tm + row * g.Bh + (g.Bh - labelH) / 2 + rowGap(g, row),
            labelW, labelH};
}

// Six rows of five cells. For Vowel, Tone and Sym the fourth field indexes VowelAr (0..16), ToneAr
// (0..3) or SymAr (0..2); for Label it numbers the labels 0..5, and the CR LF splits each caption
// over two lines.
const std::array<RightCell, 30> RightCells{{
    {0, 0, ChartTable::Label, 0, u"母音\r\n記号"},
    {0, 1, ChartTable::Vowel, 0, {}},
    {0, 2, ChartTable::Vowel, 1, {}},
    {0, 3, ChartTable::Vowel, 2, {}},
    {0, 4, ChartTable::Vowel, 3, {}},
    {1, 0, ChartTable::Vowel, 4, {}},
    {1, 1, ChartTable::Vowel, 5, {}},
    {1, 2, ChartTable::Vowel, 6, {}},
    {1, 3, ChartTable::Vowel, 7, {}},
    {1, 4, ChartTable::Vowel, 8, {}},
    {2, 0, ChartTable::Vowel, 9, {}},
    {2, 1, ChartTable::Vowel, 10, {}},
    {2, 2, ChartTable::Vowel, 11, {}},
    {2, 3, ChartTable::Vowel, 12, {}},
    {2, 4, ChartTable::Vowel, 13, {}},
    {3, 0, ChartTable::Vowel, 14, {}},
    {3, 1, ChartTable::Label, 1, u"マイ\r\nタイクー"},
    {3, 2, ChartTable::Vowel, 15, {}},
    {3, 3, ChartTable::Label, 2, u"黙音\r\n記号"},
    {3, 4, ChartTable::Vowel, 16, {}},
    {4, 0, ChartTable::Label, 3, u"声調\r\n記号"},
    {4, 1, ChartTable::Tone, 0, {}},
    {4, 2, ChartTable::Tone, 1, {}},
    {4, 3, ChartTable::Tone, 2, {}},
    {4, 4, ChartTable::Tone, 3, {}},
    {5, 0, ChartTable::Sym, 0, {}},
    {5, 1, ChartTable::Label, 4, u"反復\r\n記号"},
    {5, 2, ChartTable::Sym, 1, {}},
    {5, 3, ChartTable::Label, 5, u"省略\r\n記号"},
    {5, 4, ChartTable::Sym, 2, {}},
}};

// Centred horizontally on the main window, with integer division; a chart wider than the main
// window gets a left edge left of the main window's own. The top stacks the menu bar, tool bar,
// input panel and caption heights onto the main window's top.
WhereOrigin WherePosition(int mainLeft, int mainTop, int mainWidth, int chartWidth, int menuBarHeight,
                          int toolBarHeight, int inputPanelHeight, int captionHeight) {
    return {mainLeft + (mainWidth - chartWidth) / 2,
            mainTop + menuBarHeight + toolBarHeight + inputPanelHeight + captionHeight};
}

}  // namespace quillora::thai
