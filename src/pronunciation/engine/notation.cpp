#include "pronunciation/engine/notation.h"

namespace quillora::yomi {

bool IsNormThai(char16_t) { return false; }
bool IsThaiNumber(char16_t) { return false; }
bool IsConsonant(char16_t) { return false; }
bool IsDependent(std::u16string_view) { return false; }
int IsToneMark(char16_t) { return 0; }
void GetConsoInfo(char16_t, std::u16string& hipa, std::u16string& eipa, int& gp) {
    hipa.clear();
    eipa.clear();
    gp = 0;
}
bool IsDoubleConso(std::u16string_view) { return false; }
std::u16string GetDblConsoIpa(std::u16string_view) { return {}; }
std::u16string DecodeIpa(std::u16string_view s1, const YomiOptions&) { return std::u16string(s1); }
void ReplaceStr(std::u16string&, std::u16string_view, std::u16string_view) {}
void ReplaceStrBase(std::u16string&, std::u16string_view, std::u16string_view) {}

}  // namespace quillora::yomi
