// Runs of Thai digits, read digit by digit from "thaiNumber.txt".
#pragma once

#include "pronunciation/engine/reference_files.h"
#include "pronunciation/engine/segment.h"
#include "pronunciation/engine/yomi_options.h"

#include <string_view>

namespace quillora::yomi {

// One run of Thai digits in. Without the table (null) the run passes through unchanged;
// with it, every line of each digit contributes its wording, IPA and kana, each string in
// braces. The pattern is always "800". `unread` is set when a digit has no line.
RunResult ConvThaiNumber(std::u16string_view run, const ThaiNumberList* list, const YomiOptions& opt);

}  // namespace quillora::yomi
