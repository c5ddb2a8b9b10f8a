// Between XKB layouts and the eight-digit layout names the program speaks.
// Pure string work (no Xlib), so it is tested without a display.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillora::platform::x11 {

inline constexpr int kMaxGroups = 4;

// The layout of each keyboard group, read from the keymap's symbols name, e.g.
// "pc+us+th:2+th(pat):3+jp:4+inet(evdev)" -> {"us", "th", "th(pat)", "jp"}.
// Unused groups stay empty. Option parts ("inet(evdev)", "ctrl(nocaps)" ...) are skipped.
std::array<std::string, kMaxGroups> GroupLayoutsFromSymbols(std::string_view symbols);

// "th(basic)" -> "th", "jp(106)" -> "jp": a layout's default variant names the same layout.
std::string NormalizeLayout(std::string_view layout);

// Eight-digit name of a layout: "us" 00000409, "th" 0000041E, "th(pat)" 0001041E, "jp" 00000411.
// Any other layout is named after its group ("FFFFFFF0" to "FFFFFFF3"), so a layout that was
// active at start can still be given back at the end.
std::u16string LayoutNameOf(std::string_view layout, int group);

// The group to activate for a name, or -1 when no configured group holds it. A group that is
// already active and holds the layout wins over the others.
int GroupForLayoutName(std::u16string_view name, const std::array<std::string, kMaxGroups>& groups,
                       int activeGroup);

// The XKB layout a known eight-digit name stands for ("" for unknown names).
std::string XkbLayoutForName(std::u16string_view name);

}  // namespace quillora::platform::x11
