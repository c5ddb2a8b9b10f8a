#include "pronunciation/engine/kana.h"

namespace quillora::yomi {

std::u16string GetNormalKana(std::u16string_view, std::u16string_view, std::u16string_view,
                             std::u16string_view, const YomiOptions&) { return {}; }
std::u16string GetComplexKana(std::u16string_view, std::u16string_view, std::u16string_view,
                              std::u16string_view, const YomiOptions&) { return {}; }
bool IsLongVowel(std::u16string_view) { return false; }
bool IsComplexVowel(std::u16string_view) { return false; }
std::u16string DecodeKana(std::u16string_view s1, const YomiOptions&) { return std::u16string(s1); }

}  // namespace quillora::yomi
