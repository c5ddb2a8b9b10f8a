// Abbreviations ("abbreviation.txt"): rewritten before the text is cut into runs, either into
// their full wording (read normally, marked by spaces coded "ΦSP") or into a mask of "⁕".
#pragma once

#include "pronunciation/engine/reference_files.h"
#include "pronunciation/engine/yomi_options.h"

#include <string>

namespace quillora::yomi {

// The mask character, one per character of a masked abbreviation.
inline constexpr char16_t kAbbreviationMask = u'\u2055';

// `s1` is the quote- and space-encoded text. Lines apply in file order, each as a replace-all.
// Sets `abbreFlg` when the text changed by expansion (not by masking). A null list (no file)
// leaves the text unchanged.
std::u16string AbbreviDecoder(std::u16string s1, const AbbreviationList* list, const YomiOptions& opt,
                              bool& abbreFlg);

}  // namespace quillora::yomi
