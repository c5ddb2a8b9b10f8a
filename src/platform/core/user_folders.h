// Where the system keeps the user's folders, toolkit-free: the shell's documents folder on
// Windows, the XDG user-dirs file elsewhere. The program's own folder variables are built on
// these in app/core/folders.h.
#pragma once

#include <filesystem>

namespace quillora::platform {

// Windows: the user's documents folder as the shell gives it (the "personal" folder,
// SHGetSpecialFolderLocation(CSIDL_PERSONAL)); empty when the shell gives none.
// Elsewhere: always empty.
std::filesystem::path ShellDocumentsFolder();

// XDG_DOCUMENTS_DIR of <configHome>/user-dirs.dirs, as xdg-user-dir reads it: a shell
// assignment whose value is "$HOME/..." or an absolute path; the last assignment counts; unset,
// empty, "/" or relative means `home`. No trailing separator. POSIX paths ('/').
std::filesystem::path XdgDocumentsDir(const std::filesystem::path& configHome,
                                      const std::filesystem::path& home);

}  // namespace quillora::platform
