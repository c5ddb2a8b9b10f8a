// Whole-file reads and writes for the user's files. A write goes to a temporary file in the
// same folder, is flushed to disk and then renamed over the target, so a crash, a full disk
// or a vanished folder leaves either the old file or the new one, never half of one.
//
// Kept behind these two functions so the word books can move to a shared text layer later
// without touching their callers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillora::wordbook {

struct FileResult {
    bool ok = true;
    int error = 0;          // errno-style code of the failure (0 when ok or unknown)
    std::u16string reason;  // Japanese text for a message box, e.g. "ディスクの空き容量が足りません。"
};

// Replaces `target` with `bytes`: temp file beside it, flush + fsync, rename. On failure the
// temp file is removed, the old target is untouched and the reason is returned. An existing
// target keeps its permission bits.
FileResult ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Reads a whole file. A missing file gives ok=false with error ENOENT.
FileResult ReadWholeFile(const std::filesystem::path& file, std::string& bytes);

// The Japanese reason for an errno-style code ("" for 0).
std::u16string ReasonForError(int error);

// Tests only: when set, ReplaceFileAtomically fails as if the disk were full after the temp
// file was created (the temp file is then removed like after a real failure).
void SetInjectedWriteFailureForTest(int error);

}  // namespace quillora::wordbook
