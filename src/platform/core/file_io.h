// Reading a file whole and replacing one durably, toolkit-free: the system calls behind the
// text layer's ReadFileBytes / WriteFileAtomically (common/text_file.h), which add the names
// of the temporary files, the clean-up of leftovers and the injected faults of the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quillora::platform {

// Why a file operation failed; the text layer's FileError lists the same cases in this order.
enum class FileFault {
    None,
    NotFound,
    FolderMissing,
    PermissionDenied,
    DiskFull,
    NotAFile,
    ReadFailed,
    Other
};

struct FileOutcome {
    FileFault fault = FileFault::None;
    int systemCode = 0;  // errno, or GetLastError() on Windows
    explicit operator bool() const { return fault == FileFault::None; }
};

// The whole file into `bytes` (cleared on a read error). A folder or another non-file entry is
// NotAFile; a named pipe in place of the file does not block.
FileOutcome ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// How WriteFileDurably names its temporary file and where the tests break in.
struct DurableWrite {
    std::function<std::filesystem::path(const std::filesystem::path& target)>
        tempName;                                  // a new name beside target
    std::function<bool()> refuseCreate;            // optional: true = creating the temp file is refused
    std::function<bool(std::size_t count)> spend;  // optional: false = no room for `count` more bytes
};

// Writes `bytes` to a new temporary file beside the target, puts it on disk (fsync /
// FlushFileBuffers), then replaces the target with it (rename / ReplaceFileW or MoveFileExW);
// the folder entry is put on disk too where the system allows. Through a symlink, the linked
// file is replaced and keeps its rights. On failure the temporary file is removed and the
// target is untouched. `replaced` (when given) receives the file actually replaced.
FileOutcome WriteFileDurably(const std::filesystem::path& target, std::string_view bytes,
                             const DurableWrite& how, std::filesystem::path* replaced = nullptr);

// True when no process `pid` runs any more (its temporary files may go).
bool ProcessGone(std::uint64_t pid);
std::uint64_t CurrentProcessId();

#ifdef _WIN32
// The ANSI code page <-> UTF-16. `lossy` (when given) tells whether a character had no form in
// the code page (never told for the UTF-7/UTF-8 code pages, which lose nothing).
std::wstring CodePageToWide(std::string_view bytes);
std::string WideToCodePage(std::wstring_view text, bool* lossy);
#endif

}  // namespace quillora::platform
