// The standard streams and the command line of a console tool, toolkit-free.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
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

// The folder of the running executable; empty when the system does not say.
std::filesystem::path ExecutableFolder();

}  // namespace quillora::platform
