/*
 * Checks the alphabet chart's toolkit-free logic. LeftGrid and RightGrid turn a panel size into a
 * ChartGrid, and the tile and label rect functions place every cell from that grid. GetWakuColor
 * and the two label functions classify each consonant. The character tables, RightCells and the
 * hint functions supply the text, and WherePosition places the window relative to the main window
 * and the input panel.
 */
#include "thai_input/core/where_chart.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace quillora::thai;

// Whole ChartGrid values are compared, and scaling the panel by one and a half scales every value.
// For example, 484 x 217 gives 42, 40, 8, 8, 41, 37, 0 and 726 x 326 gives 63, 60, 12, 12, 61, 56,
// 0. The fifth and sixth values are the tile width and height, matching the 41 x 37 rects below.
TEST(WhereChart, GridSizesOfThePanels) {
    struct Case {
        bool left;
        int pw, ph;
        ChartGrid expect;
    } cases[] = {
        // the design panels: left 484 x 217, right 230 x 217
        {true, 484, 217, {42, 40, 8, 8, 41, 37, 0}},
        {false, 230, 217, {42, 33, 8, 6, 41, 32, 5}},
        // one and a half times the design size
        {true, 726, 326, {63, 60, 12, 12, 61, 56, 0}},
        {false, 345, 326, {63, 50, 12, 10, 61, 49, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left ? LeftGrid(c.pw, c.ph) : RightGrid(c.pw, c.ph), c.expect) << c.pw << "x" << c.ph;
    }
}

// Left tiles step 42 per column and 40 per row, the first two grid values. For example, index 43
// is row 3, column 10: left 8 + 10 x 42 = 428, top 9 + 3 x 40 = 129.
TEST(WhereChart, TilePositionsOfTheDesignPanels) {
    const ChartGrid l = LeftGrid(484, 217);
    struct Case {
        ChartRect got, expect;
    } cases[] = {
        {ConsTileRect(l, 0), {8, 9, 41, 37}},
        {ConsTileRect(l, 10), {428, 9, 41, 37}},
        {ConsTileRect(l, 11), {8, 49, 41, 37}},
        {ConsTileRect(l, 43), {428, 129, 41, 37}},  // last row, last column
        {NumTileRect(l, 0), {8, 177, 41, 37}},      // 2 x Tm + 4 x Bh + 1
        {NumTileRect(l, 10), {428, 177, 41, 37}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expect);
    // every tile stays inside its panel
    EXPECT_LE(NumTileRect(l, 10).top + l.h, 217);
    EXPECT_LE(ConsTileRect(l, 10).left + l.w, 484);

    const ChartGrid r = RightGrid(230, 217);
    // Right columns step 42 (50 + 3 x 42 = 176) and rows step 33 (6 + 3 x 33 = 105). Rows 4 and 5
    // sit a further 5 and 10 below that plain step.
    EXPECT_EQ(RightTileRect(r, 0, 1), (ChartRect{50, 6, 41, 32}));
    EXPECT_EQ(RightTileRect(r, 3, 4), (ChartRect{176, 105, 41, 32}));
    EXPECT_EQ(RightTileRect(r, 4, 1), (ChartRect{50, 138 + 5, 41, 32}));
    EXPECT_EQ(RightTileRect(r, 5, 4), (ChartRect{176, 171 + 10, 41, 32}));
    EXPECT_LE(RightTileRect(r, 5, 4).top + r.h, 217);
    // A 30 x 28 label in row 5, column 1 spans 56 to 86 across and 183 to 211 down, inside that
    // cell's tile at 50 to 91 and 181 to 213.
    EXPECT_EQ(RightLabelRect(r, 5, 1, 30, 28), (ChartRect{56, 173 + 10, 30, 28}));
}

// Middle, high and low class give lime, red and blue frames. Only low-class letters get a pair
// label, 対 or 単, and ฤ and ๅ have no class, a black frame and empty labels.
TEST(WhereChart, FrameColoursAndLabelsByClass) {
    struct Case {
        std::u16string_view s;
        std::uint32_t colour;
        std::u16string cls, pair;
    } cases[] = {
        {u"ก", kWakuLime, u"中", u""},   {u"อ", kWakuLime, u"中", u""},   {u"ข", kWakuRed, u"高", u""},
        {u"ห", kWakuRed, u"高", u""},    {u"ค", kWakuBlue, u"低", u"対"}, {u"ง", kWakuBlue, u"低", u"単"},
        {u"ฬ", kWakuBlue, u"低", u"単"}, {u"ฮ", kWakuBlue, u"低", u"対"}, {u"ฤ", kWakuBlack, u"", u""},
        {u"ๅ", kWakuBlack, u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetWakuColor(c.s), c.colour);
        EXPECT_EQ(ConsClassLabel(c.s), c.cls);
        EXPECT_EQ(ConsPairLabel(c.s), c.pair);
    }
    // The three classes cover 42 of the 44 consonant entries; the other two are the black ones.
    int middle = 0, high = 0, low = 0;
    for (auto s : ConsAr) {
        auto c = GetWakuColor(s);
        middle += c == kWakuLime;
        high += c == kWakuRed;
        low += c == kWakuBlue;
    }
    EXPECT_EQ(middle, 9);
    EXPECT_EQ(high, 10);
    EXPECT_EQ(low, 23);
}

// A set size of 44 proves there are no duplicates. The fixed indices pin the table order that the
// tile grid relies on.
TEST(WhereChart, TablesHoldOneCharacterEachWithoutTheObsoleteLetters) {
    std::set<std::u16string_view> seen(ConsAr.begin(), ConsAr.end());
    EXPECT_EQ(seen.size(), 44u);
    EXPECT_FALSE(seen.count(u"ฃ"));
    EXPECT_FALSE(seen.count(u"ฅ"));
    EXPECT_EQ(ConsAr[32], u"ร");
    EXPECT_EQ(ConsAr[33], u"ล");
    EXPECT_EQ(ConsAr[42], u"ฤ");
    for (auto s : ConsAr) EXPECT_EQ(s.size(), 1u);
    for (auto s : VowelAr) EXPECT_EQ(s.size(), 1u);
    EXPECT_EQ(NumAr[10], u"฿");
    EXPECT_EQ(SymAr[0], u".");
    // every tile of the right panel appears exactly once
    std::set<std::pair<int, int>> cells, tiles;
    int labels = 0;
    for (const auto& c : RightCells) {
        cells.insert({c.row, c.col});
        if (c.table == ChartTable::Label) {
            ++labels;
            EXPECT_NE(c.label.find(u"\r\n"), std::u16string_view::npos);
        } else {
            tiles.insert({static_cast<int>(c.table), c.index});
        }
    }
    EXPECT_EQ(cells.size(), 30u);
    EXPECT_EQ(labels, 6);
    EXPECT_EQ(tiles.size(), 17u + 4u + 3u);
}

// Hints are slash-separated fields, and an empty field shows as two slashes in a row.
TEST(WhereChart, HintsComeFromTheCharacterTables) {
    EXPECT_EQ(ConsHint(u"ก"), u"コー カィ/鶏/頭子音:k/末子音:k");
    EXPECT_EQ(ConsHint(u"ๅ"), u"LAKKHANG YAO//頭子音:(r)ɯɯ/末子音:-");
    EXPECT_EQ(ConsHint(u"ฤ"), u"ルー//頭子音:r/末子音:-");
    EXPECT_EQ(NumHint(u"๙"), u"カウ/9");
    EXPECT_EQ(NumHint(u"฿"), u"バーツ/通貨記号");
    EXPECT_EQ(VowelHint(u"\u0E31"), u"マイ・ハンアカット/上付き短母音のア");
    EXPECT_EQ(VowelHint(u"\u0E4B"), u"マイ・チャッタワー/第４声調符号");
    EXPECT_EQ(SymHint(u"."), u"/");
    EXPECT_EQ(SymHint(u"\u0E46"), u"マイ・ヤモック/反復記号");
}

// For this case, left is 100 + (800 - 720) / 2 = 140 and top is 50 + 20 + 48 + 150 + 30 = 298.
TEST(WhereChart, OpensUnderTheInputPanelCentredOnTheMainWindow) {
    WhereOrigin o = WherePosition(100, 50, 800, 720, 20, 48, 150, 30);
    EXPECT_EQ(o.left, 140);
    EXPECT_EQ(o.top, 298);
    // (700 - 721) / 2 is -10.5, which integer division truncates toward zero to -10.
    o = WherePosition(0, 0, 700, 721, 0, 0, 0, 0);  // narrower main window: div truncates
    EXPECT_EQ(o.left, -10);
}
