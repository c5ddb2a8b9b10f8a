// The program's folder variables (SysFolder, UsrTblFolder, UsrFolder ...) and how they are
// computed on each system. Toolkit-free: the window layer hands in the environment (the real
// one in the program, a temp folder in tests) and gets plain strings back.
//
// Paths are full paths; nothing here changes the process's current directory. No folder
// variable ends in a path separator.
#pragma once

#include "common/utf8.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillora::app {

// Separator used when the program joins its own paths ("\" on Windows, "/" elsewhere).
#ifdef _WIN32
inline constexpr char16_t PathSep = u'\\';
#else
inline constexpr char16_t PathSep = u'/';
#endif

// Class and book folder names of the 18 word-book folders: UsrFolder\EUName[c]\BKName[b].
inline constexpr std::array<std::u16string_view, 6> EUName{u"Class0", u"Class1", u"Class2",
                                                           u"Class3", u"Class4", u"Class5"};
inline constexpr std::array<std::u16string_view, 3> BKName{u"bookA", u"bookG", u"bookS"};

// The folder variables, set once before the main window exists.
struct Folders {
    std::u16string SysFolder;      // settings file, data-version marker
    std::u16string UsrTblFolder;   // engine reference files, hiragana-tool tables
    std::u16string UsrFolder;      // root of the word-book folders
    std::u16string SysTextFolder;  // user text folder as first set (UsrFolder\usr)
    std::u16string UsrTextFolder;  // start folder of the text dialogs; starts = SysTextFolder
    std::u16string ProgFolder;     // installation source (shipped data)
    std::u16string HelpFolder;     // ProgFolder\Help

    // UsrFolder\EUName[classIndex]\BKName[bookIndex]. Indexes outside the tables give an
    // empty string (the caller then has no folder to list).
    std::u16string WordBookFolder(int classIndex, int bookIndex) const;
};

// What the folder computation needs from the system. Every field is a full path without a
// trailing separator.
struct FolderInputs {
    std::u16string appData;     // Windows: %APPDATA%; Linux: $XDG_DATA_HOME (~/.local/share)
    std::u16string documents;   // Windows: the "personal" documents folder; Linux:
                                // XDG_DOCUMENTS_DIR of user-dirs.dirs, else $HOME
    std::u16string progFolder;  // the shipped data folder (see ChooseProgFolder)
};

// Reads one environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::u16string>(std::u16string_view name)>;

// The real process environment (getenv / _wgetenv).
EnvLookup ProcessEnvironment();

// Name of the override that relocates every user folder (tests, portable use).
inline constexpr std::u16string_view HomeOverrideVar = u"QUILLORA_HOME";

// Gathers FolderInputs from an environment.
//  - QUILLORA_HOME set and non-empty: appData = $QUILLORA_HOME/AppData and
//    documents = $QUILLORA_HOME/Documents, whatever the system says.
//  - Windows: appData = %APPDATA%, documents = the shell's personal folder
//    (GetMyDocPath: SHGetSpecialFolderLocation(CSIDL_PERSONAL)).
//  - Linux: appData = $XDG_DATA_HOME, else $HOME/.local/share; documents =
//    XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), else $HOME.
// progFolder is passed through unchanged.
FolderInputs ReadFolderInputs(const EnvLookup& env, std::u16string progFolder);

// Picks ProgFolder for this run.
//  - Windows: %PROGRAMFILES%\Brenwick\QuilloraTen when that folder exists, else
//    sourceDataDir when it exists (run from a build), else the %PROGRAMFILES% path.
//  - elsewhere: <exeDir>/../share/quillora when it exists (an installed, possibly relocated
//    prefix), else sourceDataDir when it exists (run from a build), else installedDataDir.
// exeDir is the folder of the running executable; the two data dirs are the build's
// QUILLORA_SOURCE_DATA_DIR and QUILLORA_INSTALLED_DATA_DIR.
std::u16string ChooseProgFolder(const EnvLookup& env, const std::u16string& exeDir,
                                const std::u16string& sourceDataDir, const std::u16string& installedDataDir);

// Computes every folder variable from the inputs (the variable part of SetFolderVars).
// Creates nothing; see CreateMissingFolders in install.h for the folders that must exist.
Folders SetFolderVars(const FolderInputs& in);

// --- small path helpers shared by the core --------------------------------------------------

// a + PathSep + b, without doubling a separator that a already ends in.
std::u16string JoinPath(std::u16string_view a, std::u16string_view b);

// A std::filesystem::path for a UTF-16 path (never throws; lone surrogates become U+FFFD).
std::filesystem::path ToFsPath(std::u16string_view p);
// The UTF-16 form of a filesystem path (UTF-8 names decoded on POSIX).
std::u16string FromFsPath(const std::filesystem::path& p);

// UTF-8 <-> UTF-16; malformed input becomes U+FFFD, never an exception.
using text::FromUtf8;
using text::ToUtf8;

}  // namespace quillora::app
