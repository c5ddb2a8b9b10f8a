// Japanese descriptions of single Thai characters (key hints, alphabet chart tiles).
// Toolkit-free; an empty name means "not in this table".
#pragma once

#include <string>

namespace quillora::thai {

// A consonant (or one of the few signs filed with them).
struct ThaiConsoInfo {
    std::u16string name;          // s1
    std::u16string keyWord;       // s2: meaning of the key word
    std::u16string consClass;     // s3: "中"/"高"/"低"
    std::u16string initialSound;  // s4: IPA
    std::u16string finalSound;    // s5: IPA or "-"
};

// A vowel sign, tone mark, other sign, Thai digit or the Baht sign.
struct ThaiSignInfo {
    std::u16string name;         // s1
    std::u16string description;  // s2: description or value
};

ThaiConsoInfo GetThaiConsoInfo(char16_t c1);
// Vowel signs, tone marks and other signs.
ThaiSignInfo GetThaiVowelInfo(char16_t c1);
// Thai digits and the Baht sign.
ThaiSignInfo GetThaiNumInfo(char16_t c1);

// The key hint for one character: consonant lookup, else vowel, else digit; the first
// non-empty name gives name + "/" + description. Empty when no table knows the character.
std::u16string ThaiCharHint(char16_t c);

}  // namespace quillora::thai
