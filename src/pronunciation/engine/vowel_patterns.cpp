#include "pronunciation/engine/syllable_match.h"

namespace quillora::yomi {

bool Matching_hcon(const std::u16string&, int, SyllableMatch&, const YomiOptions&) { return false; }
bool Matching_1ee(const std::u16string&, int, SyllableMatch&, const YomiOptions&) { return false; }
bool Matching_2ee(const std::u16string&, int, SyllableMatch&, const YomiOptions&) { return false; }
bool Matching_oo(const std::u16string&, int, SyllableMatch&, const YomiOptions&) { return false; }
bool Matching_ai(const std::u16string&, int, SyllableMatch&, const YomiOptions&) { return false; }

}  // namespace quillora::yomi
