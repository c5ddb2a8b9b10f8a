// The one text layer of the toolkit-free code: decoding a file's bytes, splitting a comma
// record, reading a file whole and replacing a file safely. Standard library only (plus the
// system's file calls inside text_file.cpp). Nothing here throws: every failure is a result.
//
// Users: the settings file, the engine's table files, the text-file commands, the installation
// of the shipped data; next the word books and the hiragana tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::text {

// ---- decoding ---------------------------------------------------------------------------------

// A byte-order mark always decides: FF FE = UTF-16 LE, FE FF = UTF-16 BE, EF BB BF = UTF-8.
// What a file without one holds is fixed by its format, so the caller names it:
enum class Unmarked {
    // Plain text files of the input area and word books: UTF-16 LE all the same.
    Utf16LE,
    // The settings file and the hiragana tool's tables: the system's ANSI code page on Windows,
    // UTF-8 elsewhere.
    SystemCodePage,
    // The engine's table files, which users edit with any editor: bytes holding NULs are UTF-16
    // without its mark (the side holding more NULs is the high byte, ties are LE); else UTF-8.
    Utf16IfNulElseUtf8,
};

// What a malformed UTF-8 sequence becomes.
enum class BadUtf8 {
    Replace,   // U+FFFD for each bad sequence (the text stays whole)
    DropLine,  // the whole line holding it is left out (table files: a broken entry costs itself)
};

// The decoded text, line breaks untouched. UTF-16 is taken unit by unit (lone surrogates kept,
// a last odd byte dropped). BadUtf8::DropLine applies to DecodeLines only; here it replaces.
std::u16string DecodeText(std::string_view bytes, Unmarked unmarked);

// The decoded text split into lines at CR LF, LF or CR; no empty line after a final break.
std::vector<std::u16string> DecodeLines(std::string_view bytes, Unmarked unmarked,
                                        BadUtf8 bad = BadUtf8::Replace);

// Splits text into lines as DecodeLines does.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// UTF-16 LE bytes, with the mark FF FE in front when `withMark`.
std::string EncodeUtf16LE(std::u16string_view text, bool withMark);

// The system's ANSI code page on Windows, UTF-8 elsewhere. `lossy` (optional) is set when a
// character had no form in the code page and was written as the code page's default character.
std::string EncodeSystemCodePage(std::u16string_view text, bool* lossy = nullptr);

// ---- comma records ----------------------------------------------------------------------------

// What a NUL (U+0000) inside a record is.
enum class CommaNul {
    EndsRecord,  // the settings file: the record ends there, as a C string would
    Blank,       // table files: one more blank, which separates fields
};

// Fields are separated by commas and by unquoted blanks (U+0001..U+0020, and U+0000 under
// CommaNul::Blank); blanks around fields are skipped; a field opening with a double quote runs
// to the matching closing quote, "" inside standing for one quote; a comma at the very end of
// the record adds an empty last field.
std::vector<std::u16string> SplitCommaRecord(std::u16string_view record, CommaNul nul);
// The same into fields[0..n), n returned; the strings of `fields` keep their buffers from one
// record to the next, so reading a long list allocates little.
std::size_t SplitCommaRecordInto(std::u16string_view record, CommaNul nul,
                                 std::vector<std::u16string>& fields);

// ---- files ------------------------------------------------------------------------------------

enum class FileError {
    None,
    NotFound,          // the file is not there (reading)
    FolderMissing,     // the folder to write in is not there
    PermissionDenied,  // no right to read or write, or a read-only medium
    DiskFull,          // no space left (or over a quota)
    NotAFile,          // a folder or another kind of entry where a file was expected
    ReadFailed,        // the system could not read the bytes (an I/O error)
    Other,
};

struct FileResult {
    FileError error = FileError::None;
    int systemCode = 0;  // errno, or GetLastError() on Windows
    explicit operator bool() const { return error == FileError::None; }
};

// A short English name of the error, for logs and tool messages.
const char* FileErrorName(FileError e);

struct FileBytes {
    std::string bytes;
    FileResult result;
    explicit operator bool() const { return static_cast<bool>(result); }
};

// Reads a regular file whole. A read error (a failing disk, a file that cannot be read) is a
// result, never an exception.
FileBytes ReadFileBytes(const std::filesystem::path& path);

// Replaces `target` with `bytes`: they are written to a temporary file in the same folder, flushed
// to disk, and the temporary file then takes the target's place (rename on POSIX, ReplaceFileW or
// MoveFileExW on Windows), so a failure or a crash leaves the old file or the new one, never half
// of one. A target that is a symbolic link has its linked file replaced, and a replaced file
// keeps its access rights. On failure the old file is untouched and no temporary file is left.
//
// After a successful write, temporary files of earlier writes of the same target whose writing
// process is gone (killed mid-write) are removed; nothing else is touched.
FileResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The temporary-file names WriteFileAtomically uses for a target named `targetName`:
// "<name>.qtmp<pid>-<n>". True when the file name `candidate` is one of them; `pid` (optional)
// receives the id of the process that wrote it.
bool IsOwnTempName(const std::filesystem::path& targetName, const std::filesystem::path& candidate,
                   std::uint64_t* pid = nullptr);

// Tests only: makes the writes of WriteFileAtomically fail as a full disk or a refused
// permission would. `diskBytesLeft`: total bytes that may still be written before ENOSPC.
struct WriteFaults {
    std::optional<std::uint64_t> diskBytesLeft;
    bool refuseCreate = false;  // creating the temporary file fails with a permission error
};
void SetWriteFaultsForTesting(const WriteFaults& faults);

}  // namespace quillora::text
