/*
 * Checks the pure XKB naming helpers without an X server. It covers three things: splitting an XKB
 * symbols string into at most kMaxGroups layouts, turning a layout and its group into an
 * eight-digit name, and choosing which group to lock for such a name. That choice depends on the
 * configured groups and on the group that is active.
 */
#include "platform/x11/xkb_layout_names.h"

#include <gtest/gtest.h>

using namespace quillora::platform::x11;

TEST(XkbLayoutNames, GroupsFromTheSymbolsName) {
    struct Case {
        const char* symbols;
        std::array<std::string, kMaxGroups> groups;
    } cases[] = {
        {"pc+us+th:2+th(pat):3+jp:4+inet(evdev)", {"us", "th", "th(pat)", "jp"}},
        {"pc+jp+inet(evdev)+ctrl(nocaps)", {"jp", "", "", ""}},
        {"pc+th(pat)+us:2+inet(evdev)+group(alt_shift_toggle)", {"th(pat)", "us", "", ""}},
        {"sun_vndr/us+th:2", {"us", "th", "", ""}},
        {"pc+inet(evdev)", {"", "", "", ""}},
        {"", {"", "", "", ""}},
    };
    // Trace of the first case: pc and inet(evdev) fill no slot. us, with no :N suffix, takes slot
    // 0, and th:2, th(pat):3 and jp:4 fill slots 1 to 3. Slots that nothing names stay empty
    // strings, and an empty symbols string gives four empty slots.
    for (const auto& c : cases) EXPECT_EQ(GroupLayoutsFromSymbols(c.symbols), c.groups) << c.symbols;
}

TEST(XkbLayoutNames, EightDigitNamesOfLayouts) {
    struct Case {
        const char* layout;
        int group;
        std::u16string name;
    } cases[] = {
        {"us", 0, u"00000409"},      {"th", 1, u"0000041E"}, {"th(basic)", 1, u"0000041E"},
        {"th(pat)", 2, u"0001041E"}, {"jp", 3, u"00000411"}, {"jp(106)", 0, u"00000411"},
        {"th(tis)", 2, u"FFFFFFF2"}, {"de", 0, u"FFFFFFF0"}, {"jp(kana)", 3, u"FFFFFFF3"},
    };
    // th and th(basic) share one name. A layout without a known name is named after its group: de
    // in group 0 gives FFFFFFF0, and th(tis) in group 2 gives FFFFFFF2.
    for (const auto& c : cases) EXPECT_EQ(LayoutNameOf(c.layout, c.group), c.name) << c.layout;
}

TEST(XkbLayoutNames, GroupToLockForAName) {
    const std::array<std::string, kMaxGroups> groups{"us", "th", "th(pat)", "jp"};
    // The result is the group index to lock, or -1 when no configured group matches. FFFFFFF1
    // against {de, "", "", ""} gives -1 because slot 1 is empty.
    EXPECT_EQ(GroupForLayoutName(u"0000041E", groups, 0), 1);
    EXPECT_EQ(GroupForLayoutName(u"0001041E", groups, 0), 2);
    EXPECT_EQ(GroupForLayoutName(u"00000411", groups, 1), 3);
    EXPECT_EQ(GroupForLayoutName(u"00000409", groups, 3), 0);
    EXPECT_EQ(GroupForLayoutName(u"FFFFFFF2", groups, 0), 2);  // a layout named by its group
    EXPECT_EQ(GroupForLayoutName(u"FFFFFFF1", {"de", "", "", ""}, 0), -1);
    EXPECT_EQ(GroupForLayoutName(u"00000407", groups, 0), -1);                // not one we know
    EXPECT_EQ(GroupForLayoutName(u"0000041E", {"us", "jp", "", ""}, 0), -1);  // not configured
    // the same layout twice: the active group keeps it
    EXPECT_EQ(GroupForLayoutName(u"0000041E", {"th", "us", "th", ""}, 2), 2);
    // With th in slots 0 and 2, an active group 2 keeps its slot. Active group 1 holds no th, so
    // the first match, 0, wins.
    EXPECT_EQ(GroupForLayoutName(u"0000041E", {"th", "us", "th", ""}, 1), 0);
}
