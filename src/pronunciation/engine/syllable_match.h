// The five syllable matchers: at a 1-based position of a run, the first syllable shape of the
// matcher's table that fits gives the syllable's Thai, length, pattern number, and its IPA and
// kana still in the engine's phonetic / kana notations (decoded later for the whole run).
#pragma once

#include "pronunciation/engine/tone_reason.h"
#include "pronunciation/engine/yomi_options.h"

#include <string>

namespace quillora::yomi {

struct SyllableMatch {
    std::u16string thai;  // the matched characters
    int cnt = 0;          // their number (UTF-16 code units)
    int rule = 0;         // pattern number
    std::u16string ipa;   // in the phonetic notation
    std::u16string kana;  // in the kana notation
    ToneReason why;       // how the tone was reached (filled where it is decided)
};

// s1 is the run (ending with the space the scanner appends), dn the 1-based position of the
// syllable's first character. Each returns true and fills `out` on a match.
bool Matching_hcon(const std::u16string& s1, int dn, SyllableMatch& out, const YomiOptions& opt);
bool Matching_1ee(const std::u16string& s1, int dn, SyllableMatch& out, const YomiOptions& opt);
bool Matching_2ee(const std::u16string& s1, int dn, SyllableMatch& out, const YomiOptions& opt);
bool Matching_oo(const std::u16string& s1, int dn, SyllableMatch& out, const YomiOptions& opt);
bool Matching_ai(const std::u16string& s1, int dn, SyllableMatch& out, const YomiOptions& opt);

}  // namespace quillora::yomi
