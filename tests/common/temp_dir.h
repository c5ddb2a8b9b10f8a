// Helpers shared by the toolkit-free tests of every subsystem: a private temp folder per test and
// a file's bytes in and out.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace quillora::test_support {

namespace fs = std::filesystem;

// A new folder under the system's temp folder, removed with all it holds at the end, also when
// the test took the write right away from it.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "quillora-test-") {
        std::random_device rd;
        for (int i = 0; i < 100; ++i) {
            path_ = fs::temp_directory_path() / (prefix + std::to_string(rd()));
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
    // The path as UTF-16, as the cores take folders (a Japanese user name stays whole).
    std::u16string u16() const { return path_.u16string(); }

private:
    fs::path path_;
};

// Writes the bytes as the whole file, making its folders first.
inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The whole file ("" when it cannot be read).
inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace quillora::test_support
