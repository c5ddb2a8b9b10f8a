// quillora-book: word books on the command line. Each subcommand is one entry of the table in
// quillora_book_main.cpp and one Run... function here; a new subcommand adds both (in its own
// source file listed in src/wordbook/CMakeLists.txt).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::book_tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;   // a file could not be read or written
inline constexpr int kExitUsage = 2;  // bad use: unknown option, missing argument ...

// args: the words after the subcommand name, UTF-8.
using RunFn = int (*)(const std::vector<std::string>& args);

struct Subcommand {
    const char* name;
    RunFn run;
    const char* usage;  // one or more lines, shown by --help
};

int RunExport(const std::vector<std::string>& args);
int RunImport(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunConvert(const std::vector<std::string>& args);  // book_convert_cmd.cpp

// --- helpers shared by the subcommands -----------------------------------------------------

// A path from a UTF-8 argument.
std::filesystem::path PathFromArg(const std::string& utf8);
// "quillora-book: " + message + "\n" on standard error.
void Complain(const std::string& message);
// Writes all bytes to standard output; false when that failed (full disk, closed pipe).
bool WriteStdout(std::string_view bytes);

}  // namespace quillora::book_tool
