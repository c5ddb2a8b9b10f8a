// Japanese descriptions of single Thai characters (key hints, alphabet chart tiles).
// Toolkit-free; every output is overwritten, and an empty s1 means "not in this table".
#pragma once

#include <string>

namespace quillora::thai {

// Consonants (and the few signs filed with them): s1 name, s2 key word meaning,
// s3 class "中"/"高"/"低", s4 initial sound (IPA), s5 final sound (IPA) or "-".
void GetThaiConsoInfo(char16_t c1, std::u16string& s1, std::u16string& s2, std::u16string& s3,
                      std::u16string& s4, std::u16string& s5);

// Vowel signs, tone marks and other signs: s1 name, s2 description.
void GetThaiVowelInfo(char16_t c1, std::u16string& s1, std::u16string& s2);

// Thai digits and the Baht sign: s1 name, s2 value or description.
void GetThaiNumInfo(char16_t c1, std::u16string& s1, std::u16string& s2);

// The key hint for one character: consonant lookup, else vowel, else digit; the first
// non-empty name gives name + "/" + description. Empty when no table knows the character.
std::u16string ThaiCharHint(char16_t c);

}  // namespace quillora::thai
