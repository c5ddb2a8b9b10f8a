// Transfer to another application, the toolkit-free part: which foreground window may become
// the destination, the caption that names it, and the formatted text the clipboard carries.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillora::thai {

// Titles longer than this are cut (the window-title call is given room for 254 characters).
inline constexpr std::size_t MaxTitleLength = 254;

// The destination as the tracking timer learnt it.
struct TransferDest {
    platform::WindowId DestWH = 0;  // 0 = none
    bool FindDestFlg = false;
    std::u16string title;  // the destination's title when it was recorded
};

// Whether a foreground window may become the destination: a window at all, an ordinary one
// (not the desktop, a panel or dock, nor one of ours), and not titled as the desktop
// ("Program Manager") or the start menu ("スタート メニュー") are.
bool IsDestinationCandidate(platform::WindowId window, platform::WindowKind kind, std::u16string_view title);

// One tick of the tracking timer with the current foreground window: records it when it is a
// candidate other than the current destination. True when the destination changed.
bool SearchStep(TransferDest& dest, platform::WindowId window, platform::WindowKind kind,
                std::u16string_view title);

// Forgets the destination (CantAutoPaste).
void ForgetDest(TransferDest& dest);

// The main window's caption for a destination: "Quillora  転送先: [ title ]", or "Quillora"
// while none is known.
std::u16string DestCaption(const TransferDest& dest);

// `title` cut to MaxTitleLength code units, never inside a surrogate pair.
std::u16string CutTitle(std::u16string_view title);

struct TransferFont {
    std::u16string family;
    int pointSize = 0;  // <= 0: no size given
    bool bold = false;
};

// The text as an HTML document in `font`: blanks and tabs kept (pre-wrap), line ends (CR LF,
// LF or CR) as <br />, markup characters escaped.
std::u16string TransferHtml(std::u16string_view text, const TransferFont& font);

}  // namespace quillora::thai
