// The Thai alphabet chart ("コーカイ表"): tile tables, frame colours and class labels, hints,
// and the layout arithmetic of its two panels. Toolkit-free; TWhereFrm draws from this.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillora::thai {

// Tile contents in tile order (one character each).
extern const std::array<std::u16string_view, 44> ConsAr;
extern const std::array<std::u16string_view, 9> TandokuAr;  // single (unpaired) low letters
extern const std::array<std::u16string_view, 11> NumAr;
extern const std::array<std::u16string_view, 17> VowelAr;
extern const std::array<std::u16string_view, 17> VoSoAr;  // sound of each vowel (IPA)
extern const std::array<std::u16string_view, 4> ToneAr;
extern const std::array<std::u16string_view, 3> SymAr;

// Frame colour of a consonant tile as a BGR value (red in the low byte):
// blue by default, lime for middle, red for high, black for ฤ and ๅ.
inline constexpr std::uint32_t kWakuBlue = 16711680;
inline constexpr std::uint32_t kWakuLime = 65280;
inline constexpr std::uint32_t kWakuRed = 255;
inline constexpr std::uint32_t kWakuBlack = 0;
std::uint32_t GetWakuColor(std::u16string_view s);

// "低" / "中" / "高", or empty for ฤ and ๅ.
std::u16string ConsClassLabel(std::u16string_view s);
// For low letters "単" (in TandokuAr) or "対"; empty for the others.
std::u16string ConsPairLabel(std::u16string_view s);

// Hints: name/meaning/頭子音:initial/末子音:final for consonants, name/value for digits,
// name/description for vowels and tone marks, the consonant table's name/meaning for signs.
std::u16string ConsHint(std::u16string_view s);
std::u16string NumHint(std::u16string_view s);
std::u16string VowelHint(std::u16string_view s);
std::u16string SymHint(std::u16string_view s);

struct ChartRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ChartRect&) const = default;
};

// Cell and tile sizes of a panel.
struct ChartGrid {
    int Bw = 0;  // cell width
    int Bh = 0;  // cell height
    int Lm = 0;  // left margin
    int Tm = 0;  // top margin
    int w = 0;   // tile width
    int h = 0;   // tile height
    int G = 0;   // extra gap before rows 4 and 5 (right panel only)
    bool operator==(const ChartGrid&) const = default;
};

// Left panel: consonants in rows of 11, digits one row below with an extra gap.
ChartGrid LeftGrid(int panelWidth, int panelHeight);
ChartRect ConsTileRect(const ChartGrid& g, int p);  // p = 0..43
ChartRect NumTileRect(const ChartGrid& g, int p);   // p = 0..10

// Right panel: 6 rows by 5 columns of vowels, tone marks, signs and caption labels.
ChartGrid RightGrid(int panelWidth, int panelHeight);
ChartRect RightTileRect(const ChartGrid& g, int row, int col);
// A caption label of size labelW x labelH centred in cell (row, col).
ChartRect RightLabelRect(const ChartGrid& g, int row, int col, int labelW, int labelH);

enum class ChartTable { Vowel, Tone, Sym, Label };

struct RightCell {
    int row;
    int col;
    ChartTable table;
    int index;                  // index in VowelAr / ToneAr / SymAr; label number for labels
    std::u16string_view label;  // two lines joined by CR LF for labels
};
// The 30 cells of the right panel, row by row.
extern const std::array<RightCell, 30> RightCells;

// Where the chart opens: centred horizontally on the main window, its top under the main
// window's input panel. Values are those of the main window's frame.
struct WhereOrigin {
    int left;
    int top;
};
WhereOrigin WherePosition(int mainLeft, int mainTop, int mainWidth, int chartWidth, int menuBarHeight,
                          int toolBarHeight, int inputPanelHeight, int captionHeight);

}  // namespace quillora::thai
