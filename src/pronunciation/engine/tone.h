// Tone determination: tone class x tone mark x live/dead gives one of the five tones, shown as
// a combining diacritic in the IPA and an arrow in the kana.
#pragma once

#include <string>
#include <string_view>

namespace quillora::yomi {

// Tone numbers: 1 mid, 2 low, 3 falling, 4 high, 5 rising, 0 none (rendered like mid).
// Syllable states (s_mode): 0 live, 1 dead with a short vowel, 2 dead with a long vowel.

// `s1` is the head as written; only its first character (its tone class) is looked at.
// `mm` is the tone mark number 0..4 (IsToneMark).
int GetToneNumber(std::u16string_view s1, int mm, int s_mode);

// IPA diacritic `tsp` and kana arrow `tsk` of a tone number (each empty or one character).
void GetToneSign(int tn, std::u16string& tsp, std::u16string& tsk);

// True when the final sound (phonetic notation) is a stop: exactly "k", "t", "p" or "Φ?".
bool IsSokuon2(std::u16string_view eipa);

}  // namespace quillora::yomi
