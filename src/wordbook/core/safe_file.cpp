#include "wordbook/core/safe_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <io.h>
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace quillora::wordbook {

namespace {

std::atomic<int> g_injected{0};

FileResult Fail(int error) {
    FileResult r;
    r.ok = false;
    r.error = error;
    r.reason = ReasonForError(error);
    return r;
}

std::u16string Widen(const char* s) {
    std::u16string out;
    // strerror is ASCII in the C locale; anything else is copied byte-wise as Latin-1.
    for (; s && *s; ++s) out.push_back(static_cast<unsigned char>(*s));
    return out;
}

fs::path TempBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path temp = target.parent_path();
    fs::path name = target.filename();
    // A leading dot and no ".utx" ending keep the temp file out of the catalogue.
    std::string suffix = ".tmp";
    suffix += std::to_string(stamp);
    suffix += '-';
    suffix += std::to_string(counter++);
    suffix += '-';
#ifdef _WIN32
    suffix += std::to_string(GetCurrentProcessId());
#else
    suffix += std::to_string(::getpid());
#endif
    fs::path tname = fs::path(".");
    tname += name;
    tname += suffix;
    return temp / tname;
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
    bytes.clear();
#ifdef _WIN32
    std::FILE* f = _wfopen(file.c_str(), L"rb");
#else
    std::FILE* f = std::fopen(file.c_str(), "rb");
#endif
    if (!f) return Fail(errno ? errno : EIO);
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (!ec && size > 0) bytes.reserve(static_cast<std::size_t>(size));
    char buf[1 << 16];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    const bool bad = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (bad) return Fail(err ? err : EIO);
    return {};
}

#ifdef _WIN32

FileResult ReplaceFileAtomically(const fs::path& target, std::string_view bytes) {
    const fs::path temp = TempBeside(target);
    const int fd = _wopen(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return Fail(errno ? errno : EACCES);
    int err = 0;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0 && !err) {
        const unsigned chunk = left > (1u << 30) ? (1u << 30) : static_cast<unsigned>(left);
        const int w = _write(fd, p, chunk);
        if (w <= 0) {
            err = errno ? errno : EIO;
        } else {
            p += w;
            left -= static_cast<std::size_t>(w);
        }
    }
    if (!err && g_injected) err = g_injected;
    // On disk before the rename, so a crash leaves the old file or the new one.
    if (!err && _commit(fd) != 0) err = errno ? errno : EIO;
    if (_close(fd) != 0 && !err) err = errno ? errno : EIO;
    if (!err &&
        !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD w = GetLastError();
        err = (w == ERROR_ACCESS_DENIED || w == ERROR_SHARING_VIOLATION) ? EACCES
            : (w == ERROR_PATH_NOT_FOUND || w == ERROR_FILE_NOT_FOUND) ? ENOENT
            : (w == ERROR_DISK_FULL || w == ERROR_HANDLE_DISK_FULL) ? ENOSPC
            : (w == ERROR_WRITE_PROTECT) ? EROFS : EIO;
    }
    if (err) {
        _wunlink(temp.c_str());
        return Fail(err);
    }
    return {};
}

#else

FileResult ReplaceFileAtomically(const fs::path& target, std::string_view bytes) {
    const fs::path temp = TempBeside(target);
    // The book keeps its permission bits; a new one gets the usual 0666 & ~umask.
    mode_t mode = 0666;
    struct stat st {};
    const bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed) mode = st.st_mode & 07777;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return Fail(errno);
    int err = 0;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0 && !err) {
        const ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            err = errno;
        } else {
            p += w;
            left -= static_cast<std::size_t>(w);
        }
    }
    if (!err && g_injected) err = g_injected;
    if (!err && existed && ::fchmod(fd, mode) != 0) {
        // Not being able to copy the bits is not worth failing the save for.
    }
    // On disk before the rename, so a crash leaves the old file or the new one.
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(temp.c_str());
        return Fail(err);
    }
    // The rename itself reaches the disk with the folder's entry.
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

#endif

}  // namespace quillora::wordbook
