// Caption, superscript and appearance tables of the on-screen keyboard pages.
// Toolkit-free. Index 0..47 is the key index of every page (JIS arrangement):
// 0-11 top row, 12 Hankaku/Zenkaku (Thai) or yen (Latin), 13-24, 25-36, 37-46, 47 ro key.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillora::thai {

inline constexpr int kKeyCount = 48;
using KeyTable = std::array<std::u16string_view, kKeyCount>;

// Input-method selection numbers (ImeIndex).
inline constexpr int kImeEnglish = 10;
inline constexpr int kImeKedmanee = 20;
inline constexpr int kImePattachote = 21;

inline bool IsThaiIme(int imeIndex) { return imeIndex == kImeKedmanee || imeIndex == kImePattachote; }

extern const KeyTable SuperAr20;  // superscripts, Kedmanee pages
extern const KeyTable SuperAr21;  // superscripts, Pattachote pages (identical)
extern const KeyTable LowerAr20;  // Kedmanee lower page
extern const KeyTable UpperAr20;  // Kedmanee upper page
extern const KeyTable LowerAr21;  // Pattachote lower page
extern const KeyTable UpperAr21;  // Pattachote upper page
extern const KeyTable LowerAr;    // Latin lower page
extern const KeyTable UpperAr;    // Latin upper page

// Caption table of a Thai page for a selection: Pattachote for 21, Kedmanee for anything else.
const KeyTable& ThaiCaptionTable(bool upper, int imeIndex);
const KeyTable& ThaiSuperTable(int imeIndex);

// The first code unit of a caption (what a click writes); empty for an empty caption.
std::u16string FirstUnit(std::u16string_view caption);

// How a character key of a Thai page is drawn.
struct KeyLook {
    int mainFSize = 15;
    int verticalPercent = 45;
    bool blueBold = false;  // vowel signs and tone marks that sit above or below a consonant
};

// Appearance of key `index` on the lower or upper Thai page for selection 20 or 21.
// Only meaningful for a Thai selection; callers leave the keys alone otherwise.
KeyLook ThaiKeyLook(bool upper, int imeIndex, int index);

}  // namespace quillora::thai
