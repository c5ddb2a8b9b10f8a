// The word books' file calls on the shared text layer (common/text_file.h), which writes through
// a temporary file, flushes it to disk, follows a symbolic link to the book it names and removes
// what killed saves of the same book left behind. Here only the errno-style codes and the
// Japanese reasons the word-book windows and quillora-book show.
#include "wordbook/core/safe_file.h"

#include "common/text_file.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace quillora::wordbook {

namespace {

std::atomic<int> g_injected{0};

std::u16string Widen(const char* s) {
    std::u16string out;
    // strerror is ASCII in the C locale; anything else is copied byte-wise as Latin-1.
    for (; s && *s; ++s) out.push_back(static_cast<unsigned char>(*s));
    return out;
}

// The errno-style code of a failure: the system's own on POSIX, else the nearest errno.
int ErrorCode(const text::FileResult& r) {
#ifndef _WIN32
    if (r.systemCode != 0) return r.systemCode;
#endif
    switch (r.error) {
    case text::FileError::None: return 0;
    case text::FileError::NotFound:
    case text::FileError::FolderMissing: return ENOENT;
    case text::FileError::PermissionDenied: return EACCES;
    case text::FileError::DiskFull: return ENOSPC;
    case text::FileError::NotAFile: return EISDIR;
    case text::FileError::ReadFailed:
    case text::FileError::Other: return EIO;
    }
    return EIO;
}

FileResult ResultOf(const text::FileResult& r) {
    FileResult out;
    if (r) return out;
    out.ok = false;
    out.error = ErrorCode(r);
    out.reason = ReasonForError(out.error);
    return out;
}

}  // namespace

void SetInjectedWriteFailureForTest(int error) { g_injected = error; }

std::u16string ReasonForError(int error) {
    switch (error) {
    case 0: return u"";
    case ENOSPC: return u"ディスクの空き容量が足りません。";
#ifdef EDQUOT
    case EDQUOT: return u"ディスクの使用量の上限に達しました。";
#endif
    case EFBIG: return u"ファイルが大きすぎて書き込めません。";
    case EACCES:
    case EPERM: return u"アクセスが拒否されました（書き込み・読み込みの権限がありません）。";
    case EROFS: return u"読み取り専用の場所には書き込めません。";
    case ENOENT: return u"ファイルまたはフォルダーが見つかりません。";
    case ENOTDIR: return u"フォルダーが見つかりません。";
    case EISDIR: return u"同じ名前のフォルダーがあります。";
    case EIO: return u"ディスクの読み書きでエラーが起きました。";
    case EBUSY: return u"ファイルが他のプログラムで使用中です。";
    default: {
        std::u16string s = u"ファイルの読み書きに失敗しました (";
        s += Widen(std::strerror(error));
        s += u")。";
        return s;
    }
    }
}

FileResult ReadWholeFile(const fs::path& file, std::string& bytes) {
    text::FileBytes read = text::ReadFileBytes(file);
    bytes = std::move(read.bytes);
    return ResultOf(read.result);
}

FileResult ReplaceFileAtomically(const fs::path& target, std::string_view bytes) {
    if (g_injected == 0) return ResultOf(text::WriteFileAtomically(target, bytes));
    // The disk "fills up" once the temporary file exists, so the real clean-up path runs.
    text::SetWriteFaultsForTesting({std::uint64_t{0}, false});
    const text::FileResult r = text::WriteFileAtomically(target, bytes);
    text::SetWriteFaultsForTesting({});
    return ResultOf(r);
}

}  // namespace quillora::wordbook
