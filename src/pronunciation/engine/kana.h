// Kana rendering of one syllable from its sounds (head sound, vowel code, final sound, all in
// the phonetic notation) into the kana notation, and DecodeKana, which settles the open kana
// codes ("μン", "Φング", "μヂ", "Φウ", "ッΦト", small kana, "Φツ", arrows) from the options.
#pragma once

#include "pronunciation/engine/yomi_options.h"

#include <string>
#include <string_view>

namespace quillora::yomi {

// Simple vowels: head row x vowel column (+ "ー" when long) + final kana + tone arrow.
// The result is still in the kana notation; `opt` is accepted so every renderer has one shape
// (the open codes are settled by DecodeKana, not here).
std::u16string GetNormalKana(std::u16string_view hcons, std::u16string_view vowel, std::u16string_view econs,
                             std::u16string_view tone, const YomiOptions& opt);

// The six diphthongs "ia", "iΦ:a", "ΦUa", "ΦUΦ:a", "ua", "uΦ:a".
std::u16string GetComplexKana(std::u16string_view hcons, std::u16string_view vowel, std::u16string_view econs,
                              std::u16string_view tone, const YomiOptions& opt);

// True for a long vowel code; the six diphthong codes count as short.
bool IsLongVowel(std::u16string_view s1);

// True for the six diphthong codes that GetComplexKana renders.
bool IsComplexVowel(std::u16string_view s1);

// Resolves the kana notation of a whole run under the options.
std::u16string DecodeKana(std::u16string_view s1, const YomiOptions& opt);

}  // namespace quillora::yomi
