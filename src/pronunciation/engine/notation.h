// Character classes, the consonant table, two-letter heads, the engine's phonetic notation
// ("Φ" codes) and its decoding, and the replace-all routine every engine step uses.
// Pure lookups on UTF-16 code units of the Thai block; no state.
#pragma once

#include "pronunciation/engine/yomi_options.h"

#include <string>
#include <string_view>

namespace quillora::yomi {

// U+0E01..U+0E4F, U+0E5A, U+0E5B.
bool IsNormThai(char16_t c);
// Thai digits U+0E50..U+0E59.
bool IsThaiNumber(char16_t c);
// The 44 letters U+0E01..U+0E2E without ฃ and ฅ.
bool IsConsonant(char16_t c);
// True when `s` is exactly one of the dependent vowel signs, ็, ์ or a tone mark.
// The empty string (end of text) is not dependent.
bool IsDependent(std::u16string_view s);
// Tone mark number: 1 ่, 2 ้, 3 ๊, 4 ๋, 0 for anything else.
int IsToneMark(char16_t c);

// Head sound, final sound (phonetic notation; empty final = cannot close a syllable) and tone
// class (1 low, 2 middle, 3 high, 0 none). Characters outside the table give "", "", 0.
void GetConsoInfo(char16_t c, std::u16string& hipa, std::u16string& eipa, int& gp);

// The 23 two-letter heads (clusters and ห-led sonorants).
bool IsDoubleConso(std::u16string_view s);
// Head sound of a two-letter head, empty for any other string.
std::u16string GetDblConsoIpa(std::u16string_view s);

// Resolves the IPA-side "Φ" codes under the options (ΦY, ΦW, ΦU, ΦG, Φ?, ΦE, Φ:, ΦA, ΦO in order).
std::u16string DecodeIpa(std::u16string_view s1, const YomiOptions& opt);

// Replace-all in place: every occurrence of `sub` (left to right, not overlapping) becomes
// `rep`; text produced by a replacement is never searched again, so "a" -> "aa" terminates.
// An empty `rep` deletes; an empty `sub` changes nothing. Linear in the text.
void ReplaceStr(std::u16string& s, std::u16string_view sub, std::u16string_view rep);

// One pass of the replace-all: repeatedly replaces the first occurrence counted from the
// start of the text until none is left (so text joined by a deletion is matched again).
// Where that would never end (`rep` contains `sub`) each occurrence of the original text is
// replaced once instead. Linear in the text for ordinary input.
void ReplaceStrBase(std::u16string& s, std::u16string_view sub, std::u16string_view rep);

}  // namespace quillora::yomi
