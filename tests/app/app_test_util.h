// Helpers of the application-core tests: a private temp folder per test and small file I/O.
#pragma once

#include "../common/temp_dir.h"
#include "app/core/folders.h"

#include <filesystem>
#include <set>
#include <string>

namespace quillora::app::testing {

namespace fs = std::filesystem;

using test_support::ReadBytes;
using test_support::TempDir;
using test_support::WriteBytes;

inline fs::path P(const std::u16string& s) { return ToFsPath(s); }

// The folders of a user profile (AppData, Documents) and of a program folder ("Prog"), all
// under root, as the start-up derives them.
inline Folders ProfileUnder(const TempDir& root) {
    FolderInputs in;
    in.appData = JoinPath(root.u16(), u"AppData");
    in.documents = JoinPath(root.u16(), u"Documents");
    in.progFolder = JoinPath(root.u16(), u"Prog");
    return SetFolderVars(in);
}

// Names of the entries directly in a folder.
inline std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
    return names;
}

}  // namespace quillora::app::testing
