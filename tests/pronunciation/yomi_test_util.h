// Helpers of the engine pipeline tests: temporary table folders, UTF-16 table files and
// readable (UTF-8) printing of engine strings.
#pragma once

#include "common/utf8.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace yomi_test {

// Readable (UTF-8) form of an engine string.
inline std::string U8(std::u16string_view s) { return quillora::text::ToUtf8(s); }

// A fresh folder under the system temp folder, removed at the end of the test.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("quillora-yomi-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes lines as the program writes its tables: UTF-16 LE with BOM, CR LF line ends.
inline void WriteUtf16(const std::filesystem::path& p, const std::vector<std::u16string>& lines) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.put('\xFF');
    out.put('\xFE');
    for (const auto& l : lines) {
        for (char16_t c : l + u"\r\n") {
            out.put(static_cast<char>(c & 0xFF));
            out.put(static_cast<char>(c >> 8));
        }
    }
}

inline std::filesystem::path FixtureLists() {
    return std::filesystem::path(QUILLORA_TEST_DIR) / "fixtures" / "lists";
}

}  // namespace yomi_test
