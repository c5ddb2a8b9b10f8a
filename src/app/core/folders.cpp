/*
 * Computes the program's folder variables from an environment lookup that the caller supplies.
 * ReadFolderInputs gathers the app-data and documents roots, ChooseProgFolder picks the shipped
 * data folder, and SetFolderVars joins fixed names onto both. Paths stay UTF-16 strings and become
 * std::filesystem paths only where the disk or a platform helper is asked. Trailing separators are
 * stripped from inputs so that JoinPath never doubles one.
 */
#include "app/core/folders.h"

#include "platform/core/user_folders.h"

#include <cstdlib>
#include <cwchar>
#include <system_error>

namespace quillora::app {

namespace fs = std::filesystem;

fs::path ToFsPath(std::u16string_view p) {
#ifdef _WIN32
    // On Windows wchar_t is 16 bits, so code units are copied one for one.
    return fs::path(std::wstring(p.begin(), p.end()));
#else
    return fs::path(ToUtf8(p));
#endif
}

std::u16string FromFsPath(const fs::path& p) {
#ifdef _WIN32
    const std::wstring& w = p.native();
    return std::u16string(w.begin(), w.end());
#else
    return FromUtf8(p.native());
#endif
}

// --- paths ------------------------------------------------------------------------------------

namespace {

bool IsSep(char16_t c) {
#ifdef _WIN32
    return c == u'\\' || c == u'/';
#else
    return c == u'/';
#endif
}

// Folder variables never end in a separator (a bare root keeps its one).
std::u16string StripTrailingSep(std::u16string s) {
    while (s.size() > 1 && IsSep(s.back())) s.pop_back();
    return s;
}

bool IsDirectory(const std::u16string& p) {
    std::error_code ec;
    // An empty path counts as no folder, and the error_code overload turns a failing check into
    // false instead of an exception.
    return !p.empty() && fs::is_directory(ToFsPath(p), ec);
}

std::u16string EnvOr(const EnvLookup& env, std::u16string_view name, std::u16string fallback) {
    if (env) {
        // A variable that is set but empty counts as unset, so the fallback is returned.
        if (auto v = env(name); v && !v->empty()) return *v;
    }
    return fallback;
}

}  // namespace

std::u16string JoinPath(std::u16string_view a, std::u16string_view b) {
    std::u16string r(a);
    // Nothing is inserted after an empty a, so JoinPath("", "x") is "x"; JoinPath("/home/u",
    // "Docs") gives "/home/u/Docs".
    if (!r.empty() && !IsSep(r.back())) r.push_back(PathSep);
    r.append(b);
    return r;
}

std::u16string Folders::WordBookFolder(int classIndex, int bookIndex) const {
    // Both indexes are checked against the name tables; (6, 0) or (0, 3) return an empty string.
    if (classIndex < 0 || classIndex >= static_cast<int>(EUName.size()) || bookIndex < 0 ||
        bookIndex >= static_cast<int>(BKName.size()))
        return {};
    return JoinPath(JoinPath(UsrFolder, EUName[classIndex]), BKName[bookIndex]);
}

EnvLookup ProcessEnvironment() {
    return [](std::u16string_view name) -> std::optional<std::u16string> {
#ifdef _WIN32
        const std::wstring wname(name.begin(), name.end());
        const wchar_t* v = _wgetenv(wname.c_str());
        if (!v) return std::nullopt;
        return std::u16string(v, v + wcslen(v));
#else
        const char* v = std::getenv(ToUtf8(name).c_str());
        if (!v) return std::nullopt;
        return FromUtf8(v);
#endif
    };
}

FolderInputs ReadFolderInputs(const EnvLookup& env, std::u16string progFolder) {
    FolderInputs in;
    in.progFolder = StripTrailingSep(std::move(progFolder));
    // A non-empty QUILLORA_HOME replaces both roots and skips every system lookup.
    const std::u16string home = StripTrailingSep(EnvOr(env, HomeOverrideVar, {}));
    if (!home.empty()) {
        in.appData = JoinPath(home, u"AppData");
        in.documents = JoinPath(home, u"Documents");
        return in;
    }
#ifdef _WIN32
    // An empty APPDATA gives relative paths, as it always has; nothing checks for it.
    in.appData = StripTrailingSep(EnvOr(env, u"APPDATA", {}));
    in.documents = StripTrailingSep(FromFsPath(platform::ShellDocumentsFolder()));
#else
    // An unset or empty HOME falls back to "/", which StripTrailingSep keeps because a
    // one-character string is never shortened.
    const std::u16string userHome = StripTrailingSep(EnvOr(env, u"HOME", u"/"));
    std::u16string dataHome = EnvOr(env, u"XDG_DATA_HOME", {});
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (dataHome.empty() || dataHome[0] != u'/') dataHome = JoinPath(JoinPath(userHome, u".local"), u"share");
    in.appData = StripTrailingSep(dataHome);
    // XDG_CONFIG_HOME is used as given, defaulting to ~/.config, only to locate the user-dirs file
    // for the documents folder.
    const std::u16string configHome = EnvOr(env, u"XDG_CONFIG_HOME", JoinPath(userHome, u".config"));
    in.documents = FromFsPath(platform::XdgDocumentsDir(ToFsPath(configHome), ToFsPath(userHome)));
#endif
    return in;
}

std::u16string ChooseProgFolder(const EnvLookup& env, const std::u16string& exeDir,
                                const std::u16string& sourceDataDir, const std::u16string& installedDataDir) {
#ifdef _WIN32
    (void)exeDir;
    (void)installedDataDir;
    // With PROGRAMFILES = C:\Program Files this is C:\Program Files\Brenwick\QuilloraTen.
    const std::u16string pf =
        JoinPath(JoinPath(StripTrailingSep(EnvOr(env, u"PROGRAMFILES", {})), u"Brenwick"), u"QuilloraTen");
    if (IsDirectory(pf)) return pf;
    if (IsDirectory(sourceDataDir)) return StripTrailingSep(sourceDataDir);
    // When neither folder exists the Program Files path is still returned, so this branch never
    // yields an empty string.
    return pf;
#else
    (void)env;
    if (!exeDir.empty()) {
        // lexically_normal removes the "..", so an exeDir of /opt/q/bin gives
        // /opt/q/share/quillora.
        const fs::path relocated = (ToFsPath(exeDir) / ".." / "share" / "quillora").lexically_normal();
        std::error_code ec;
        if (fs::is_directory(relocated, ec)) return StripTrailingSep(FromFsPath(relocated));
    }
    if (IsDirectory(sourceDataDir)) return StripTrailingSep(sourceDataDir);
    return StripTrailingSep(installedDataDir);
#endif
}

Folders SetFolderVars(const FolderInputs& in) {
    Folders f;
    // Sys and Tbl sit under appData\Brenwick\QuilloraTen, the word books and user texts under
    // documents\Brenwick\QuilloraTen.
    const std::u16string appRoot = JoinPath(JoinPath(in.appData, u"Brenwick"), u"QuilloraTen");
    f.SysFolder = JoinPath(appRoot, u"Sys");
    f.UsrTblFolder = JoinPath(appRoot, u"Tbl");
    f.UsrFolder = JoinPath(JoinPath(in.documents, u"Brenwick"), u"QuilloraTen");
    f.SysTextFolder = JoinPath(f.UsrFolder, u"usr");
    // UsrTextFolder starts as a copy of SysTextFolder.
    f.UsrTextFolder = f.SysTextFolder;
    f.ProgFolder = StripTrailingSep(in.progFolder);
    f.HelpFolder = JoinPath(f.ProgFolder, u"Help");
    return f;
}

}  // namespace quillora::app
