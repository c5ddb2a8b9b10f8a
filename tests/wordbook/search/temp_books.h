// A private temp folder per test and word books written into it (UTF-16 LE, BOM, CR LF), for
// the search, exercise and converter tests.
#pragma once

#include "wordbook/core/utx_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace quillora::testing {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        for (int i = 0; i < 100; ++i) {
            path_ = fs::temp_directory_path() / ("quillora-d-test-" + std::to_string(rd()));
            if (fs::create_directory(path_)) return;
        }
        ADD_FAILURE() << "no temp folder";
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A book file of exactly these lines.
inline void WriteBook(const fs::path& p, const std::vector<std::u16string>& lines) {
    WriteBytes(p, wordbook::EncodeUtxLines(lines));
}

// An item line of six quoted fields (no escaping: the test writes what it means).
inline std::u16string Item(const std::u16string& word, const std::u16string& pron, const std::u16string& kana,
                           const std::u16string& japanese, const std::u16string& notes = u"") {
    return u"\"" + word + u"\",\"" + pron + u"\",\"" + kana + u"\",\"" + japanese + u"\",\"" + notes +
           u"\",\"\"";
}

}  // namespace quillora::testing
