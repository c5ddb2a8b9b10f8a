#include "platform/core/user_folders.h"

#include <fstream>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include <shlobj.h>
#include <cwchar>
#endif

namespace quillora::platform {

namespace fs = std::filesystem;

fs::path ShellDocumentsFolder() {
#ifdef _WIN32
    PIDLIST_ABSOLUTE pidl = nullptr;
    if (SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &pidl) != S_OK || !pidl) return {};
    wchar_t buf[MAX_PATH + 1] = {};
    fs::path result;
    if (SHGetPathFromIDListW(pidl, buf)) result = fs::path(std::wstring(buf, buf + wcslen(buf)));
    ILFree(pidl);
    return result;
#else
    return {};
#endif
}

fs::path XdgDocumentsDir(const fs::path& configHome, const fs::path& home) {
    // Byte strings throughout: the file, like the environment, holds UTF-8 (or whatever the
    // user's names are), and the path is handed back as the same bytes.
    const std::string homeBytes = home.string();
    std::string dir = configHome.string();
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    std::ifstream in(fs::path(dir + "user-dirs.dirs"), std::ios::binary);
    std::string line;
    std::string found;
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#') continue;
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.compare(i, key.size(), key) != 0) continue;
        std::string value = line.substr(i + key.size());
        if (value.size() >= 2 && value.front() == '"') {
            const std::size_t close = value.find('"', 1);
            value = value.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        }
        if (value.rfind("$HOME", 0) == 0) value = homeBytes + value.substr(5);
        found = value;  // the shell keeps the last assignment
    }
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    if (found.empty() || found == "/" || found[0] != '/') return home;
    return fs::path(found);
}

}  // namespace quillora::platform
