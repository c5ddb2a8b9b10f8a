// Helpers of the word-book tests: a private temp folder, bytes in and out, UTF-16 files.
#pragma once

#include "../common/temp_dir.h"
#include "common/utf8.h"
#include "wordbook/core/utx_format.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::wordbook::testing {

namespace fs = std::filesystem;

using test_support::ReadBytes;
using test_support::TempDir;
using test_support::WriteBytes;

// UTF-16 LE bytes of a text (no byte-order mark added).
inline std::string Utf16(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}
inline std::string WithBom(std::u16string_view s) { return "\xFF\xFE" + Utf16(s); }

}  // namespace quillora::wordbook::testing
