// Keyboard page geometry and the caption/appearance tables of the pages.
#include "thai_input/core/UKeybdLayout.h"
#include "thai_input/core/UKeybdTables.h"
#include "thai_input/core/UThai1.h"

#include <gtest/gtest.h>

using namespace quillora::thai;

namespace {

// On 420 by 180 with both Thai flags: cell W = 30, key 30 by 28, low key height 26, left margin M
// = 24.
TEST(KeybdGeometry, ThaiPageOn420By180) {
    const KeybdGeometry g = ComputeKeybdGeometry(420, 180, true, true);
    EXPECT_EQ(g.W, 30);
    EXPECT_EQ(g.H, 30);
    EXPECT_EQ(g.keyWidth, 30);
    EXPECT_EQ(g.keyHeight, 28);
    EXPECT_EQ(g.lowHeight, 26);
    EXPECT_EQ(g.M, 24);
    EXPECT_EQ(g.pad, 0);
    struct RowStart {
        int index, left, top;
    };
    // Row starts are offset from M by 0, 15, 22 and 37 pixels, and tops step by H = 30; key 11
    // ends row 1, since key 12 is moved to the corner.
    for (const RowStart& r : {RowStart{0, 24, 30}, RowStart{11, 24 + 11 * 30, 30}, RowStart{13, 39, 60},
                              RowStart{25, 46, 90}, RowStart{37, 61, 120}, RowStart{47, 61 + 10 * 30, 120}}) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(g.keys[r.index], (KeyRect{r.left, r.top, 30, 28}));
    }
    // Key 12 in the corner with the low height; its label beside it.
    EXPECT_TRUE(g.key12InCorner);
    // The corner key uses the low height 26; the half/full label starts at x 35, just right of the
    // key's right edge at 33.
    EXPECT_EQ(g.keys[12], (KeyRect{3, 2, 30, 26}));
    EXPECT_EQ(g.halfFullLeft, 35);
    EXPECT_EQ(g.halfFullTop, 4);
    // Wide keys: T = 150 + (30 - 28) div 2.
    EXPECT_EQ(g.space, (KeyRect{15 + 24 + 15 + 7 + 97, 151, 122, 26}));
    // M2 is the start of the fourth row, M + 37 = 61.
    const int M2 = 24 + 37;
    EXPECT_EQ(g.bs, (KeyRect{M2 + 240 + 30 - 45, 151, 45, 26}));
    EXPECT_EQ(g.bs.left + g.bs.width, M2 + 8 * 30 + 30);  // ends where key 8 would from M2
    // Enter starts right where backspace ends, at M2 + 270, and is Trunc(1.7 × 30) = 51 wide.
    EXPECT_EQ(g.enter, (KeyRect{M2 + 270, 151, 51, 26}));
}

TEST(KeybdGeometry, LatinPageAndThaiPageWithoutThaiSelection) {
    // Without the Thai flags the margin is 18, key 12 stays at the end of row 1 (18 + 12 × 30),
    // and the space bar is exactly 4 × W.
    const KeybdGeometry latin = ComputeKeybdGeometry(420, 180, false, false);
    EXPECT_EQ(latin.M, 18);
    EXPECT_FALSE(latin.key12InCorner);
    EXPECT_EQ(latin.keys[12], (KeyRect{18 + 12 * 30, 30, 30, 28}));  // end of row 1
    EXPECT_EQ(latin.space.width, 120);                               // 4 W on Latin pages
    EXPECT_EQ(latin.space.left, 15 + 18 + 15 + 7 + 97);

    // A Thai page with a non-Thai selection takes the Latin margin and keeps key 12 in its row,
    // yet still uses the Thai space width factor.
    const KeybdGeometry thaiPageEnglish = ComputeKeybdGeometry(420, 180, true, false);
    EXPECT_EQ(thaiPageEnglish.M, 18);
    EXPECT_FALSE(thaiPageEnglish.key12InCorner);
    EXPECT_EQ(thaiPageEnglish.space.width, 122);  // Trunc(4.07 W) on Thai pages
}

TEST(KeybdGeometry, CeilingsAndTruncationsAreExact) {
    // 0.98 * 50 = 49 exactly (no ceiling to 50); 0.92 * 25 = 23 exactly; 0.86 * 50 = 43.
    const KeybdGeometry g = ComputeKeybdGeometry(50 * 14, 25 * 6, true, true);
    EXPECT_EQ(g.keyWidth, 49);
    EXPECT_EQ(g.keyHeight, 23);
    EXPECT_EQ(g.pad, 0);  // (50 - 49) div 2
    const KeybdGeometry h = ComputeKeybdGeometry(50 * 14, 50 * 6, true, true);
    EXPECT_EQ(h.lowHeight, 43);
    // 3.25 * 31 = 100.75 -> 100; 4.07 * 31 = 126.17 -> 126; 1.7 * 31 = 52.7 -> 52.
    const KeybdGeometry k = ComputeKeybdGeometry(31 * 14 + 13, 180, true, true);
    EXPECT_EQ(k.W, 31);
    EXPECT_EQ(k.keyWidth, 31);  // ceil(30.38)
    EXPECT_EQ(k.space.width, 126);
    EXPECT_EQ(k.enter.width, 52);
    EXPECT_EQ(k.space.left, 15 + 24 + 15 + 7 + 100 + 0);
}

TEST(KeybdGeometry, NarrowSheetsPileUpWithoutFailing) {
    // Widths under 14 give W = 0, so every width collapses to zero without failing; key 12 is
    // exempt from the left check because its corner position need not be 0.
    for (int w : {0, 1, 13}) {
        SCOPED_TRACE(w);
        const KeybdGeometry g = ComputeKeybdGeometry(w, 180, true, true);
        EXPECT_EQ(g.W, 0);
        EXPECT_EQ(g.M, 0);
        for (int i = 0; i < kKeyCount; ++i) {
            EXPECT_EQ(g.keys[i].width, 0);
            if (i != 12) EXPECT_EQ(g.keys[i].left, 0);
        }
        EXPECT_EQ(g.space.width, 0);
        EXPECT_EQ(g.bs.width, 0);
        EXPECT_EQ(g.enter.width, 0);
    }
    // Zero height also zeroes the key height and the space bar's top.
    const KeybdGeometry z = ComputeKeybdGeometry(0, 0, false, false);
    EXPECT_EQ(z.keyHeight, 0);
    EXPECT_EQ(z.space.top, 0);
}

TEST(KeybdHelpers, LabelAndNotePlacement) {
    // Fixed pixel results for the name label's top and left and the note field's top.
    EXPECT_EQ(NameLabelTop(30, 20), 5);
    EXPECT_EQ(NameLabelLeft(420, 181), 119);
    EXPECT_EQ(NoteFieldTop(180, 23), 152);
}

TEST(KeybdTables, CaptionsOfTheThaiPages) {
    struct Case {
        bool upper;
        int ime, index;
        std::u16string_view caption;
    };
    // Selection 20 reads the Kedmanee tables and 21 the Pattachote tables; index 12 is "_" on both
    // lower pages, and index 47 is empty on both pages shown.
    const Case cases[] = {
        {false, 20, 0, u"\u0E45"},  {false, 20, 12, u"_"},     {false, 21, 12, u"_"},
        {false, 21, 36, u"\uF8C7"}, {true, 21, 12, u"\u0E3F"}, {true, 20, 12, u"%"},
        {true, 21, 1, u"\""},       {false, 20, 47, u""},      {true, 21, 47, u""},
        {false, 10, 0, u"\u0E45"},  // any other selection uses the Kedmanee tables
        {true, 0, 25, u"\u0E24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ThaiCaptionTable(c.upper, c.ime)[c.index], c.caption);
    }
    // Both selections share one superscript table; key 12 has no superscript.
    EXPECT_EQ(SuperAr20, SuperAr21);
    EXPECT_EQ(SuperAr20[13], u"q");
    EXPECT_EQ(SuperAr20[12], u"");
    EXPECT_EQ(UpperAr[5], u"&&");
    // FirstUnit returns the first code unit of a caption, and an empty caption stays empty.
    EXPECT_EQ(FirstUnit(UpperAr[5]), u"&");
    EXPECT_EQ(UpperAr[9], u"");
    EXPECT_EQ(FirstUnit(UpperAr[9]), u"");
    EXPECT_EQ(LowerAr[12], u"\\");
    EXPECT_EQ(UpperAr[47], u"_");
}

// Each Thai caption is at most one UTF-16 code unit, so front() in the hint lookups takes the
// whole caption, provided the caption is not empty.
TEST(KeybdTables, EveryThaiCaptionIsOneCodeUnit) {
    for (const KeyTable* t : {&LowerAr20, &UpperAr20, &LowerAr21, &UpperAr21})
        for (int i = 0; i < kKeyCount; ++i) EXPECT_LE((*t)[i].size(), 1u) << i;
}

TEST(KeybdTables, HintsFollowTheCaptionOfTheSelection) {
    // After switching Kedmanee to Pattachote every hint belongs to the new caption.
    const KeyTable& ked = ThaiCaptionTable(true, 20);
    const KeyTable& pat = ThaiCaptionTable(true, 21);
    // Hints are looked up by the caption's character, so the same key index gives different hints
    // after a change of selection, and characters with no entry give an empty hint.
    EXPECT_EQ(ThaiCharHint(ked[1].front()), u"ヌング/1");
    EXPECT_EQ(ThaiCharHint(pat[1].front()), u"");                           // U+0022 has no entry
    EXPECT_EQ(ThaiCharHint(ThaiCaptionTable(false, 21)[36].front()), u"");  // U+F8C7
    EXPECT_EQ(ThaiCharHint(ThaiCaptionTable(false, 20)[0].front()), u"LAKKHANG YAO/");
}

TEST(KeybdTables, KeyLooks) {
    struct Case {
        bool upper;
        int ime, index;
        KeyLook look;
    };
    // Each look is {main font size, vertical percent, blue bold}; in these cases size 18 always
    // comes with blue bold and size 15 never does.
    const Case cases[] = {
        {false, 20, 1, {15, 45, false}}, {false, 20, 0, {15, 70, false}},  {false, 20, 5, {18, 90, true}},
        {false, 20, 42, {18, 30, true}}, {false, 20, 12, {15, 80, false}}, {false, 21, 12, {15, 80, false}},
        {false, 21, 25, {18, 30, true}}, {false, 21, 0, {15, 45, false}},  {true, 20, 41, {18, 90, true}},
        {true, 20, 46, {15, 70, false}}, {true, 20, 12, {15, 45, false}},  {true, 21, 36, {18, 30, true}},
        {true, 21, 39, {15, 70, false}}, {true, 21, 41, {18, 30, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upper << " " << c.ime << " " << c.index);
        const KeyLook got = ThaiKeyLook(c.upper, c.ime, c.index);
        EXPECT_EQ(got.mainFSize, c.look.mainFSize);
        EXPECT_EQ(got.verticalPercent, c.look.verticalPercent);
        EXPECT_EQ(got.blueBold, c.look.blueBold);
    }
}

}  // namespace
