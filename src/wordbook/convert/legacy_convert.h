// Conversion of word books of the older products (plain text in legacy code pages, four lines
// per item) into our .utx word books. Toolkit-free: the converter window and the command line
// (`quillora-book convert`) share it. Code pages are decoded by ICU, never by hand tables.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::wordbook {

// Code page of an older word book by its extension with the dot (".twd" -> 874). The
// comparison ignores ASCII case, because files copied from Windows often carry ".TWD".
// 0 stands for the system's ANSI code page (".tud"); anything unknown is 932.
int GetCodePage(std::u16string_view extension);

// The system's ANSI code page: the Windows one on Windows; 932 elsewhere, since the old files
// were written on Japanese Windows machines.
int SystemAnsiCodePage();

// Decodes `bytes` in Windows code page `codePage` (0 = the system's ANSI code page) with ICU.
// Bytes that do not decode become U+FFFD. False only when ICU has no converter for it.
bool DecodeCodePage(std::string_view bytes, int codePage, std::u16string& out);
// The opposite, for tests and for making sample files; unmappable characters become '?'.
bool EncodeCodePage(std::u16string_view text, int codePage, std::string& out);

// "name.twd" -> "name.utx" (`MakeWriteFname`); a name without extension gets ".utx" added.
std::u16string MakeWriteFname(std::u16string_view name);

// Whether `name` matches a file mask of '*' and '?' such as "*.twd", ignoring ASCII case as
// the Windows file search does.
bool MatchesFileMask(std::u16string_view name, std::u16string_view mask);

struct LegacyListing {
    bool folderExists = true;
    std::vector<std::u16string> names;  // file names without folder, sorted
};

// The files of `folder` that match `mask` (`SearchFiles`). A folder that does not exist is
// reported as such instead of searching somewhere else.
LegacyListing ListLegacyFiles(const std::filesystem::path& folder, std::u16string_view mask);

enum class ConvertStatus {
    Ok,
    Truncated,    // the count line promised more items than the file holds: what is there is written
    NotWordBook,  // not even a count line: nothing written
    ReadFailed,
    WriteFailed,
};

struct ConvertResult {
    ConvertStatus status = ConvertStatus::Ok;
    std::u16string outputName;          // "name.utx"
    int promised = 0;                   // the count line's number (0 when it is not a number)
    int items = 0;                      // items written
    std::vector<std::u16string> lines;  // the lines of the written book (header and items)
    bool failed() const { return status != ConvertStatus::Ok; }
};

// Builds the lines of the new book from the bytes of an older one: title, "変換File",
// "TYPE_A_J", then one item line per complete item. Lines of the header and of the Japanese,
// kana and notes are decoded in the system's ANSI code page, the main-language word in
// `wordCodePage`. Sets status Ok, Truncated or NotWordBook; lines stay empty for NotWordBook.
ConvertResult ConvertLegacyBytes(std::string_view bytes, int wordCodePage);

// Converts one file into `destFolder` (output name by `MakeWriteFname`, replacing a file of that
// name). The book is written whole through a temporary file, so a failure leaves no half file.
ConvertResult ConvertLegacyFile(const std::filesystem::path& source, const std::filesystem::path& destFolder);

// One line in Japanese about a result, for the window's report and the command line.
std::u16string DescribeConvertResult(const std::u16string& sourceName, const ConvertResult& r);

}  // namespace quillora::wordbook
