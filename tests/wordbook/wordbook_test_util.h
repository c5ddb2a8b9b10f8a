// Helpers of the word-book tests: a private temp folder, bytes in and out, UTF-16 files.
#pragma once

#include "common/utf8.h"
#include "wordbook/core/utx_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace quillora::wordbook::testing {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        for (int i = 0; i < 100; ++i) {
            path_ = fs::temp_directory_path() / ("quillora-wb-test-" + std::to_string(rd()));
            if (fs::create_directory(path_)) return;
        }
        ADD_FAILURE() << "no temp dir";
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    std::u16string u16() const { return text::FromUtf8(path_.string()); }

private:
    fs::path path_;
};

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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
