// The standard streams and the command line of a console tool, toolkit-free.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::platform {

// Standard input and output carry bytes as they are (Windows: no CR LF translation, no end at
// Ctrl+Z). Nothing to do elsewhere.
void SetBinaryStdio();

// The command-line arguments as the user typed them, the program name first. Windows: from
// the wide command line (any script, not only what the ANSI code page can hold); empty when the
// system cannot split it. Elsewhere: always empty (argv is already what was typed).
std::vector<std::wstring> WideCommandLine();

// Reads up to `size` bytes of the open stream `f` as they come, past its buffer (behind a pipe
// each line is had as soon as it is written, without waiting for a full buffer); an interrupted
// read is tried again. The count read, 0 at the end, -1 on a read error.
std::ptrdiff_t ReadAvailable(std::FILE* f, char* buf, std::size_t size);

// The arguments of a console tool after the program name, as UTF-8: on Windows taken from the
// wide command line (any script), elsewhere argv as given.
std::vector<std::string> ToolArguments(int argc, char** argv);
// A path from a UTF-8 argument: wide on Windows, the bytes as given elsewhere.
std::filesystem::path PathFromUtf8(std::string_view utf8);
// Opens a file for reading bytes (Windows: by its wide name); null with errno set on failure.
std::FILE* OpenForReading(const std::filesystem::path& p);

// Goes through a console tool's arguments: options up to "--", and on the way the files ("-"
// for standard input, and every argument not starting with "-"). Usage errors are told on
// standard error as "<tool>: ..." in Japanese and English.
//
//   ToolArgs args("quillora-x", ToolArguments(argc, argv));
//   while (args.Next()) {
//       if (args.Is("--help")) ...
//       else if (args.Value("--table-folder", v)) ...
//       else args.Unknown();
//       if (args.Failed()) return 2;
//   }
class ToolArgs {
public:
    ToolArgs(std::string tool, std::vector<std::string> args);
    // Moves to the next option, collecting the files before it; false when none is left.
    bool Next();
    // The option at hand is `flag`.
    bool Is(std::string_view flag) const { return current_ == flag; }
    // The option at hand is "NAME VALUE" or "NAME=VALUE": its value into `value`. With the
    // value missing, says so and fails.
    bool Value(std::string_view name, std::string& value);
    // The option at hand is not known: says so and fails (unless it failed already).
    void Unknown();
    bool Failed() const { return failed_; }
    const std::string& Current() const { return current_; }
    const std::string& Tool() const { return tool_; }
    const std::vector<std::string>& Files() const { return files_; }

private:
    std::string tool_;
    std::vector<std::string> args_, files_;
    std::string current_;
    std::size_t next_ = 0;
    bool endOfOptions_ = false;
    bool failed_ = false;
};

// The folder of the running executable; empty when the system does not say.
std::filesystem::path ExecutableFolder();

}  // namespace quillora::platform
