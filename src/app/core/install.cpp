/*
 * Creates the user's folders and installs the shipped data on first run. CreateMissingFolders
 * makes the word-book folders and three system folders, returning one warning for each folder it
 * cannot make. InstallCheck looks in SysFolder for a Leaf marker named after the data version.
 * When the marker is absent, it runs InstallProc, which copies ProgFolder's Tbl and Class0 shelf
 * files through DirCopyFiles2. Only when no copy failed does it write the marker and remove older
 * Leaf files. File contents are written with the atomic write helper.
 */
#include "app/core/install.h"

#include "common/text_file.h"

#include <system_error>

namespace quillora::app {

namespace fs = std::filesystem;

namespace {

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Makes the folder with its parents when it is missing; true when it exists afterwards.
bool EnsureFolder(const std::u16string& folder) {
    // An empty folder variable, as WordBookFolder returns for bad indexes, is reported as not made
    // rather than created as a relative path.
    if (folder.empty()) return false;
    const fs::path p = ToFsPath(folder);
    if (IsDir(p)) return true;
    std::error_code ec;
    fs::create_directories(p, ec);
    // Success is judged by checking the disk again, not by the return value of create_directories
    // or its error code.
    return IsDir(p);
}

char16_t AsciiLower(char16_t c) {
    // Only A to Z are folded; every other character compares exactly.
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// "Leaf*.txt" as the Windows file search matches it (ASCII case ignored).
bool IsLeafName(std::u16string_view name) {
    // At least eight units keep "Leaf" and ".txt" from overlapping: "leaf.TXT" matches, "Leaf.tx"
    // does not.
    return name.size() >= 8 && EqualsIgnoreAsciiCase(name.substr(0, 4), u"Leaf") &&
           EqualsIgnoreAsciiCase(name.substr(name.size() - 4), u".txt");
}

bool SameFileName(std::u16string_view a, std::u16string_view b) {
#ifdef _WIN32
    // On Windows names compare ignoring ASCII case; elsewhere they compare exactly.
    return EqualsIgnoreAsciiCase(a, b);
#else
    return a == b;
#endif
}

}  // namespace

std::vector<std::u16string> CreateMissingFolders(const Folders& f) {
    std::vector<std::u16string> warnings;
    for (int c = 0; c < static_cast<int>(EUName.size()); ++c) {
        for (int b = 0; b < static_cast<int>(BKName.size()); ++b) {
            const std::u16string folder = f.WordBookFolder(c, b);
            // The folder's path is put in front of the fixed message text.
            if (!EnsureFolder(folder)) warnings.push_back(folder + std::u16string(MsgFolderNotMade));
        }
    }
    // These three are attempted even after word-book failures, and their warnings follow in this
    // order.
    if (!EnsureFolder(f.SysFolder)) warnings.emplace_back(MsgSysFolderNotMade);
    if (!EnsureFolder(f.UsrTblFolder)) warnings.emplace_back(MsgTblFolderNotMade);
    if (!EnsureFolder(f.UsrTextFolder)) warnings.emplace_back(MsgUsrTextFolderNotMade);
    return warnings;
}

std::u16string MakeLeafFileName(std::u16string_view dataVersion) {
    std::u16string digits;
    for (char16_t c : dataVersion)
        if (c != u'.') digits.push_back(c);
    // 999 stands for empty, non-numeric or over-four-digit input.
    int n = 999;
    bool numeric = !digits.empty();
    long value = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') {
            numeric = false;
            break;
        }
        value = value * 10 + (c - u'0');
    }
    if (numeric) {
        // "11" gives digits "11", value 11, two digits, so n = 110 and the name Leaf110.txt;
        // "1.2.3" gives "123", so n = 123.
        switch (digits.size()) {
        // One digit is scaled by 100, so "5" gives Leaf500.txt.
        case 1: n = static_cast<int>(value * 100); break;
        case 2: n = static_cast<int>(value * 10); break;
        case 3:
        case 4: n = static_cast<int>(value); break;
        default: n = 999; break;
        }
    }
    std::u16string name = u"Leaf";
    for (char c : std::to_string(n)) name.push_back(static_cast<char16_t>(c));
    name += u".txt";
    return name;
}

bool MakeLeafFile(const std::u16string& sysFolder, const std::u16string& name) {
    // The marker holds LeafContent followed by CR LF, written as UTF-8.
    const std::u16string line = std::u16string(LeafContent) + u"\r\n";
    return static_cast<bool>(text::WriteFileAtomically(ToFsPath(JoinPath(sysFolder, name)), ToUtf8(line)));
}

void DeleteOldLeafFiles(const std::u16string& sysFolder, const std::u16string& name) {
    std::error_code ec;
    fs::directory_iterator it(ToFsPath(sysFolder), ec);
    if (ec) return;
    std::vector<fs::path> doomed;
    // Iteration stops at the first error, and matches are collected first so that deleting does
    // not disturb the iterator.
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::u16string entryName = FromFsPath(it->path().filename());
        std::error_code fec;
        // The marker just written is spared by name, and only regular files are considered.
        if (IsLeafName(entryName) && !SameFileName(entryName, name) && it->is_regular_file(fec))
            doomed.push_back(it->path());
    }
    // Removal errors are ignored.
    for (const fs::path& p : doomed) fs::remove(p, ec);
}

std::vector<CopyFailure> DirCopyFiles2(const std::u16string& fromDir, const std::u16string& toDir,
                                       bool overWriteFlg) {
    std::vector<CopyFailure> failures;
    const fs::path from = ToFsPath(fromDir);
    const fs::path to = ToFsPath(toDir);
    // A missing or empty source or target returns no failures at all, so an absent shipped folder
    // does not stop the marker from being written.
    if (fromDir.empty() || toDir.empty() || !IsDir(from) || !IsDir(to)) return failures;
    std::error_code ec;
    fs::directory_iterator it(from, ec);
    if (ec) return failures;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;  // folders are not copied: no recursion
        const fs::path target = to / it->path().filename();
        if (!overWriteFlg && fs::exists(target, fec)) {
            // An empty file is what a copy cut short by a full disk left: it counts as missing.
            const bool emptyLeftover = fs::is_regular_file(target, fec) && fs::file_size(target, fec) == 0 &&
                                       !fec && it->file_size(fec) > 0;
            if (!emptyLeftover) continue;
        }
        // Read whole, then written safely: a full disk leaves the old file or none, never a
        // part, and an existing target is replaced on every system.
        const text::FileBytes bytes = text::ReadFileBytes(it->path());
        // A failed read is recorded with the read's own reason, and nothing is written.
        const text::FileResult r = bytes ? text::WriteFileAtomically(target, bytes.bytes) : bytes.result;
        if (!r) failures.push_back({FromFsPath(target), r.error});
    }
    return failures;
}

void InstallProc(const Folders& f, std::vector<CopyFailure>* failures) {
    // Failures of each copy are appended in copy order; a null failures pointer discards them.
    auto copy = [&](const std::u16string& from, const std::u16string& to, bool overwrite) {
        std::vector<CopyFailure> fl = DirCopyFiles2(from, to, overwrite);
        if (failures) failures->insert(failures->end(), fl.begin(), fl.end());
    };
    const std::u16string shelf = JoinPath(JoinPath(f.ProgFolder, u"Shelf"), EUName[0]);
    // Tables are always overwritten; word books already present are kept.
    copy(JoinPath(f.ProgFolder, u"Tbl"), f.UsrTblFolder, true);
    for (std::u16string_view book : BKName)
        copy(JoinPath(shelf, book), JoinPath(JoinPath(f.UsrFolder, EUName[0]), book), false);
}

bool InstallCheck(const Folders& f, std::u16string_view dataVersion, std::vector<CopyFailure>* failures) {
    const std::u16string leafFile = MakeLeafFileName(dataVersion);
    std::error_code ec;
    const fs::path marker = ToFsPath(JoinPath(f.SysFolder, leafFile));
    // A folder carrying the marker's name does not count as the marker, so the installation runs.
    if (fs::exists(marker, ec) && !fs::is_directory(marker, ec)) return false;
    std::vector<CopyFailure> failed;
    InstallProc(f, &failed);
    // The marker only once everything is in place: otherwise the next start tries again.
    if (failed.empty()) {
        if (MakeLeafFile(f.SysFolder, leafFile)) DeleteOldLeafFiles(f.SysFolder, leafFile);
        else failed.push_back({JoinPath(f.SysFolder, leafFile), text::FileError::Other});
    }
    if (failures) *failures = std::move(failed);
    // True whenever an installation was attempted, even one with failures.
    return true;
}

}  // namespace quillora::app
