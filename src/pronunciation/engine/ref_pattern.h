// The laboratory's pattern descriptions: "refPattern.txt" looked up by pattern number, and the
// letter composition made displayable (DecodePat).
#pragma once

#include "pronunciation/engine/yomi_options.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quillora::yomi {

struct PatternInfo {
    std::u16string composition;  // field 2: letters with □ ■ ▽ and the vowel symbols
    std::u16string ipa;          // field 3: the vowel in the phonetic notation
    std::u16string kana;         // field 4: the vowel in the kana notation
    std::u16string note;         // field 5
};

// SearchPatInfo: the first line of exactly six fields whose field 0 is the decimal text of
// `num`. The file is read at each call; a missing file or number gives empty fields.
PatternInfo SearchPatInfo(int num, const std::filesystem::path& refPatternFile);

// DecodeIpa, then the symbols ◇ ◆ ♡ ♥ ♤ ♠ △ ▲ ◎ become the Thai vowel signs they stand for.
std::u16string DecodePat(std::u16string_view s1, const YomiOptions& opt);

// The pattern number of a selection: trimmed, a whole (optionally signed) decimal integer other
// than -1. Returns false for anything else.
bool ParsePatternNumber(std::u16string_view selected, int& num);

}  // namespace quillora::yomi
