/*
 * Converts between XKB symbol names and the eight-digit keyboard layout names used elsewhere, with
 * no Xlib involved. GroupLayoutsFromSymbols splits a keymap's symbols string into one base layout
 * per group, skipping option parts listed in kNonLayouts. NormalizeLayout folds default variants
 * so comparisons ignore them. kKnown is the only table linking the two kinds of name;
 * LayoutNameOf, XkbLayoutForName and GroupForLayoutName all look up in it. Layouts missing from it
 * are named by group number instead.
 */
#include "platform/x11/xkb_layout_names.h"

#include <algorithm>

namespace quillora::platform::x11 {

namespace {

struct KnownLayout {
    std::u16string_view name;
    std::string_view layout;
};

// The only layouts with fixed names; the lookups compare normalized layouts against these entries.
constexpr KnownLayout kKnown[] = {
    {u"00000409", "us"},
    {u"0000041E", "th"},
    {u"0001041E", "th(pat)"},
    {u"00000411", "jp"},
};

// Symbol files that add keys or options to every group rather than being a layout.
constexpr std::string_view kNonLayouts[] = {
    "pc",          "inet",     "group",  "level3", "level5",  "ctrl",     "compose",        "altwin",
    "caps",        "capslock", "keypad", "kpdl",   "nbsp",    "eurosign", "terminate",      "srvr_ctrl",
    "shift",       "lv3",      "lv5",    "japan",  "korean",  "numpad",   "rupeesign",      "parens",
    "grab",        "mod_led",  "lalt",   "ralt",   "rwin",    "lwin",     "menu",           "typo",
    "apple",       "olpc",     "empty",  "fkey",   "solaris", "sun_vndr", "macintosh_vndr", "srvrkeys",
    "keypad_vndr",
};

// Strips the variant and any directory: "inet(evdev)" gives "inet", and "sun_vndr/us(x)" gives
// "us".
std::string_view baseName(std::string_view part) {
    const auto paren = part.find('(');
    std::string_view base = paren == std::string_view::npos ? part : part.substr(0, paren);
    const auto slash = base.rfind('/');  // "sun_vndr/us"
    return slash == std::string_view::npos ? base : base.substr(slash + 1);
}

// Option parts are matched by base name, so "ctrl(nocaps)" and "group(alt_shift_toggle)" are both
// skipped.
bool isNonLayout(std::string_view part) {
    const std::string_view base = baseName(part);
    return std::find(std::begin(kNonLayouts), std::end(kNonLayouts), base) != std::end(kNonLayouts);
}

}  // namespace

std::array<std::string, kMaxGroups> GroupLayoutsFromSymbols(std::string_view symbols) {
    std::array<std::string, kMaxGroups> groups;
    std::size_t start = 0;
    // Splits on '+' and '|'. With <= the last part is also read, and start passing the end stops
    // the loop.
    while (start <= symbols.size()) {
        std::size_t end = symbols.find_first_of("+|", start);
        if (end == std::string_view::npos) end = symbols.size();
        std::string_view part = symbols.substr(start, end - start);
        start = end + 1;
        // Empty parts, as from "us++th", are ignored.
        if (part.empty()) continue;

        int group = 0;  // 0: no explicit group
        const auto colon = part.rfind(':');
        // Only a single digit 1 to 4 after the last colon is a group number; for example "th:2"
        // gives group 2 and part "th".
        if (colon != std::string_view::npos && colon + 2 == part.size() && part[colon + 1] >= '1' &&
            part[colon + 1] <= '4') {
            group = part[colon + 1] - '0';
            part = part.substr(0, colon);
        }
        if (isNonLayout(part)) continue;
        if (group == 0) {
            // The first layout without a group number is the first group's.
            if (!groups[0].empty()) continue;
            group = 1;
        }
        // The first layout seen for a group wins; a later part naming the same group is ignored.
        if (groups[group - 1].empty()) {
            // "sun_vndr/us" -> "us"
            const auto slash = part.rfind('/', part.find('('));
            groups[group - 1] = std::string(slash == std::string_view::npos ? part : part.substr(slash + 1));
        }
    }
    return groups;
}

std::string NormalizeLayout(std::string_view layout) {
    std::string s(layout);
    const auto paren = s.find('(');
    // Only a well-formed "base(variant)" is folded: "th(basic)" and "th()" give "th", "jp(106)"
    // gives "jp", and "th(pat)" stays as it is.
    if (paren != std::string::npos && s.back() == ')') {
        const std::string base = s.substr(0, paren);
        const std::string variant = s.substr(paren + 1, s.size() - paren - 2);
        if (variant.empty() || variant == "basic" || (base == "jp" && variant == "106")) return base;
    }
    return s;
}

std::u16string LayoutNameOf(std::string_view layout, int group) {
    const std::string norm = NormalizeLayout(layout);
    for (const auto& k : kKnown) {
        if (k.layout == norm) return std::u16string(k.name);
    }
    // Group numbers are clamped to 0 to 3, so the last digit is always a valid group index.
    return u"FFFFFFF" + std::u16string(1, static_cast<char16_t>(u'0' + std::clamp(group, 0, 3)));
}

std::string XkbLayoutForName(std::u16string_view name) {
    for (const auto& k : kKnown) {
        if (k.name == name) return std::string(k.layout);
    }
    return {};
}

int GroupForLayoutName(std::u16string_view name, const std::array<std::string, kMaxGroups>& groups,
                       int activeGroup) {
    // Group-named layouts map straight to their group, but only while that group still holds a
    // layout; "FFFFFFF2" with an empty group 2 gives -1.
    if (name.size() == 8 && name.substr(0, 7) == u"FFFFFFF" && name[7] >= u'0' && name[7] <= u'3') {
        const int g = name[7] - u'0';
        return groups[g].empty() ? -1 : g;
    }
    const std::string wanted = XkbLayoutForName(name);
    if (wanted.empty()) return -1;
    auto holds = [&](int g) { return !groups[g].empty() && NormalizeLayout(groups[g]) == wanted; };
    // With groups {"us","th","th",""}, "0000041E" gives 2 when group 2 is active, and otherwise
    // the first match, 1.
    if (activeGroup >= 0 && activeGroup < kMaxGroups && holds(activeGroup)) return activeGroup;
    for (int g = 0; g < kMaxGroups; ++g) {
        if (holds(g)) return g;
    }
    return -1;
}

}  // namespace quillora::platform::x11
