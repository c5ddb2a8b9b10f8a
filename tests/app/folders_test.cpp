// The folder variables from an injected environment.
#include "app/core/folders.h"

#include "app_test_util.h"

#include <gtest/gtest.h>

#include <map>

namespace quillora::app {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteBytes;

// Builds an EnvLookup over a fixed map that the lambda owns by move. Any name not in the map gives
// nullopt, so the code under test sees exactly these variables and none of the real process.
EnvLookup Env(std::map<std::u16string, std::u16string> vars) {
    return [vars = std::move(vars)](std::u16string_view name) -> std::optional<std::u16string> {
        auto it = vars.find(std::u16string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// Each part is joined onto the result so far with JoinPath. While that result is still empty, the
// part is taken as it stands instead of being joined.
std::u16string J(std::initializer_list<std::u16string_view> parts) {
    std::u16string r;
    for (std::u16string_view p : parts) r = r.empty() ? std::u16string(p) : JoinPath(r, p);
    return r;
}

// The QUILLORA_HOME override, given with a trailing separator, decides every user folder even
// though HOME and APPDATA are also set. The program folder still comes from the second argument.
TEST(Folders, HomeOverrideRelocatesEveryUserFolder) {
    const std::u16string home = J({u"", u"tmp", u"qhome"});
    const Folders f = SetFolderVars(ReadFolderInputs(
        Env({{u"QUILLORA_HOME", home + PathSep}, {u"HOME", u"/root"}, {u"APPDATA", u"C:\\x"}}),
        J({u"", u"opt", u"data"})));
    // The trailing PathSep of the override adds no extra separator: the expected path is home
    // joined with AppData, Brenwick, QuilloraTen and Sys.
    EXPECT_EQ(f.SysFolder, J({home, u"AppData", u"Brenwick", u"QuilloraTen", u"Sys"}));
    EXPECT_EQ(f.UsrTblFolder, J({home, u"AppData", u"Brenwick", u"QuilloraTen", u"Tbl"}));
    EXPECT_EQ(f.UsrFolder, J({home, u"Documents", u"Brenwick", u"QuilloraTen"}));
    EXPECT_EQ(f.SysTextFolder, J({home, u"Documents", u"Brenwick", u"QuilloraTen", u"usr"}));
    EXPECT_EQ(f.UsrTextFolder, f.SysTextFolder);
    EXPECT_EQ(f.ProgFolder, J({u"", u"opt", u"data"}));
    EXPECT_EQ(f.HelpFolder, J({u"", u"opt", u"data", u"Help"}));
    // Book indices 0, 1 and 2 name bookA, bookG and bookS under ClassN of UsrFolder, for classes 0
    // to 5.
    EXPECT_EQ(f.WordBookFolder(0, 0), J({f.UsrFolder, u"Class0", u"bookA"}));
    EXPECT_EQ(f.WordBookFolder(5, 2), J({f.UsrFolder, u"Class5", u"bookS"}));
    // A class past 5 or a negative book gives an empty string, not a path.
    EXPECT_EQ(f.WordBookFolder(6, 0), u"");
    EXPECT_EQ(f.WordBookFolder(0, -1), u"");
}

#ifndef _WIN32
// Each case writes its own user-dirs.dirs, or none, under a private XDG config folder. It then
// checks which data and documents folders are derived from it.
TEST(Folders, XdgFoldersOnLinux) {
    TempDir t;
    const std::u16string home = t.u16();
    const std::u16string config = JoinPath(home, u"cfg");
    struct Case {
        const char* name;
        // An absolute XDG_DATA_HOME loses its trailing slash, and a relative one falls back to
        // home/.local/share. "$HOME/" in XDG_DOCUMENTS_DIR expands to home, and a trailing slash
        // is dropped.
        std::string userDirs;  // empty: no user-dirs.dirs
        std::map<std::u16string, std::u16string> extra;
        std::u16string appData, documents;
    };
    const Case cases[] = {
        {"defaults", "", {}, J({home, u".local", u"share"}), home},
        {"data home and documents",
         "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/書類/\"\n",
         {{u"XDG_DATA_HOME", u"/srv/data/"}},
         u"/srv/data",
         J({home, u"書類"})},
        {"absolute documents, relative data home ignored",
         "XDG_DOCUMENTS_DIR=\"/mnt/docs\"\n",
         {{u"XDG_DATA_HOME", u"rel/data"}},
         J({home, u".local", u"share"}),
         u"/mnt/docs"},
        {"documents set to home", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", {}, J({home, u".local", u"share"}), home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The config folder is wiped first so that a user-dirs.dirs written by an earlier case
        // cannot leak into a case that expects none.
        fs::remove_all(ToFsPath(config));
        if (!c.userDirs.empty()) WriteBytes(ToFsPath(JoinPath(config, u"user-dirs.dirs")), c.userDirs);
        std::map<std::u16string, std::u16string> vars = c.extra;
        vars[u"HOME"] = home;
        // Pointing XDG_CONFIG_HOME at the private config folder is how each case's user-dirs.dirs
        // is found.
        vars[u"XDG_CONFIG_HOME"] = config;
        const FolderInputs in = ReadFolderInputs(Env(vars), u"/usr/share/quillora/");
        EXPECT_EQ(in.appData, c.appData);
        EXPECT_EQ(in.documents, c.documents);
        // The prog folder was passed with a trailing slash and comes back without it.
        EXPECT_EQ(in.progFolder, u"/usr/share/quillora");
        const Folders f = SetFolderVars(in);
        EXPECT_EQ(f.SysFolder, J({c.appData, u"Brenwick", u"QuilloraTen", u"Sys"}));
        EXPECT_EQ(f.UsrFolder, J({c.documents, u"Brenwick", u"QuilloraTen"}));
    }
}

// Shows the order ChooseProgFolder follows: share/quillora beside the executable's bin folder
// first, then the source tree's data folder, then the configured install folder.
TEST(Folders, ProgFolderInstalledOrSourceTree) {
    TempDir t;
    const fs::path prefix = t.path() / "prefix";
    const fs::path source = t.path() / "src" / "data";
    fs::create_directories(prefix / "bin");
    fs::create_directories(source);
    const std::u16string exeDir = FromFsPath(prefix / "bin");
    const std::u16string buildDir = FromFsPath(t.path() / "build" / "src" / "app");
    const std::u16string installed = u"/nonexistent/share/quillora";
    const EnvLookup env = Env({});

    // Run from a build: the source tree's data.
    EXPECT_EQ(ChooseProgFolder(env, buildDir, FromFsPath(source), installed), FromFsPath(source));
    // Installed: the share folder next to the executable's bin, wherever the prefix was moved.
    fs::create_directories(prefix / "share" / "quillora");
    // The source data folder still exists here, yet the share folder next to bin wins once it
    // exists.
    EXPECT_EQ(ChooseProgFolder(env, exeDir, FromFsPath(source), installed),
              FromFsPath(prefix / "share" / "quillora"));
    // Neither found: the configured install folder.
    EXPECT_EQ(ChooseProgFolder(env, buildDir, u"/nonexistent/src/data", installed), installed);
}
#endif

#ifdef _WIN32
// Uses the real process environment and shell, so both folders must exist on this machine.
TEST(Folders, WindowsShellGivesTheUsersFolders) {
    // Asked of the shell (documents) and of the environment (APPDATA), as on a real start.
    const FolderInputs in = ReadFolderInputs(ProcessEnvironment(), u"C:\\Prog");
    ASSERT_FALSE(in.documents.empty());
    ASSERT_FALSE(in.appData.empty());
    EXPECT_TRUE(fs::is_directory(ToFsPath(in.documents))) << ToUtf8(in.documents);
    EXPECT_TRUE(fs::is_directory(ToFsPath(in.appData))) << ToUtf8(in.appData);
    const Folders f = SetFolderVars(in);
    // On Windows the derived folders are joined with backslashes.
    EXPECT_EQ(f.SysFolder, in.appData + u"\\Brenwick\\QuilloraTen\\Sys");
}
#endif

TEST(Folders, Utf8RoundTripAndMalformedInput) {
    const std::u16string s = u"タイ語 ภาษาไทย \U0001F600 a/b";
    EXPECT_EQ(FromUtf8(ToUtf8(s)), s);
    // The literal is split so that "b" is not read as part of the \xFF hex escape. Each stray or
    // truncated byte becomes its own U+FFFD, so the dangling two-byte start gives two.
    EXPECT_EQ(FromUtf8("a\xFF"
                       "b\xE3\x81"),
              u"a\uFFFDb\uFFFD\uFFFD");
    EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong "/" is not a slash
    // A lone high surrogate is encoded as the three UTF-8 bytes of U+FFFD, not as an invalid
    // sequence.
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quillora::app
