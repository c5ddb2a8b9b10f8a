// Whole-file reads and writes for the user's files, on the shared text layer
// (common/text_file.h). A write goes to a temporary file in the same folder, is flushed to disk
// and then replaces the target, so a crash, a full disk or a vanished folder leaves either the
// old file or the new one, never half of one. A book that is a symbolic link stays one: the
// file it names is replaced. Temporary files that saves of the same book left behind when they
// were killed go with the next save.
//
// The word books keep their own result (errno-style code + Japanese reason) for their callers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillora::wordbook {

struct FileResult {
    bool ok = true;
    int error = 0;  // errno-style code of the failure (0 when ok or unknown)
    std::u16string reason;  // Japanese text for a message box, e.g. "ディスクの空き容量が足りません。"
};

// Replaces `target` with `bytes` (text::WriteFileAtomically). On failure no temp file is left,
// the old target is untouched and the reason is returned. An existing target keeps its
// permission bits.
FileResult ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Reads a whole file. A missing file gives ok=false with error ENOENT.
FileResult ReadWholeFile(const std::filesystem::path& file, std::string& bytes);

// The Japanese reason for an errno-style code ("" for 0).
std::u16string ReasonForError(int error);

// Tests only: when not 0, ReplaceFileAtomically fails as if the disk were full after the temp
// file was created (the temp file is then removed like after a real failure): ENOSPC.
void SetInjectedWriteFailureForTest(int error);

}  // namespace quillora::wordbook
