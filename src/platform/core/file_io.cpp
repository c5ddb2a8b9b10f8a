/*
 * Reads whole files and replaces files through a temporary sibling, with a Windows and a POSIX
 * implementation chosen at compile time. System error codes become a FileFault through FromWin or
 * FromErrno, where the writing flag decides whether a missing path means the file or its folder.
 * WriteFileDurably writes in chunks to a fresh temporary name, flushes it, then renames it over
 * the target, and removes the temporary file on failure. ProcessGone and CurrentProcessId tell
 * whether a process still runs, and the Windows code page conversions size their output with a
 * first call and fill it with a second.
 */
#include "platform/core/file_io.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace quillora::platform {

namespace fs = std::filesystem;

namespace {

// Builds a failed outcome; success is a default FileOutcome, whose fault is None.
FileOutcome Fail(FileFault e, int code) { return FileOutcome{e, code}; }

#ifdef _WIN32

// For a write, a missing file or path means the target's folder is missing; for a read, the file
// itself is not found. Unlisted codes become Other when writing and ReadFailed when reading.
FileFault FromWin(DWORD err, bool writing) {
    switch (err) {
    case ERROR_FILE_NOT_FOUND: return writing ? FileFault::FolderMissing : FileFault::NotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return writing ? FileFault::FolderMissing : FileFault::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileFault::PermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileFault::DiskFull;
    default: return writing ? FileFault::Other : FileFault::ReadFailed;
    }
}

#else

// ENOTDIR, a path part that is not a folder, counts like ENOENT; a quota limit, where EDQUOT
// exists, counts as a full disk.
FileFault FromErrno(int err, bool writing) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return writing ? FileFault::FolderMissing : FileFault::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return FileFault::PermissionDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileFault::DiskFull;
    case EISDIR: return FileFault::NotAFile;
    default: return writing ? FileFault::Other : FileFault::ReadFailed;
    }
}

#endif

}  // namespace

#ifdef _WIN32

bool ProcessGone(std::uint64_t pid) {
    // Windows process IDs are 32-bit DWORDs, so a larger number names no process.
    if (pid > 0xFFFFFFFFull) return true;
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Only ERROR_INVALID_PARAMETER means the ID is unused; any other refusal, such as denied
    // access, leaves the process counted as running.
    if (!h) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    // A zero timeout only polls; the handle is signaled once the process has exited.
    const bool exited = WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    CloseHandle(h);
    return exited;
}

std::uint64_t CurrentProcessId() { return GetCurrentProcessId(); }

std::wstring CodePageToWide(std::string_view b) {
    std::wstring w;
    if (b.empty()) return w;
    // With no buffer the call returns the UTF-16 length; the second call fills a buffer of exactly
    // that size, and a length of zero or less gives an empty string.
    const int len = MultiByteToWideChar(CP_ACP, 0, b.data(), static_cast<int>(b.size()), nullptr, 0);
    if (len <= 0) return w;
    w.assign(static_cast<std::size_t>(len), L'\0');
    MultiByteToWideChar(CP_ACP, 0, b.data(), static_cast<int>(b.size()), w.data(), len);
    return w;
}

std::string WideToCodePage(std::wstring_view w, bool* lossy) {
    if (lossy) *lossy = false;
    std::string out;
    if (w.empty()) return out;
    BOOL usedDefault = FALSE;
    const int len =
        WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    // A failed size query returns an empty string with lossy left false.
    if (len <= 0) return out;
    out.assign(static_cast<std::size_t>(len), '\0');
    // UTF-7 and UTF-8 code pages refuse the default-character flag; they lose nothing anyway.
    const UINT acp = GetACP();
    const bool canTell = acp != CP_UTF7 && acp != CP_UTF8;
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), len, nullptr,
                        canTell ? &usedDefault : nullptr);
    if (lossy) *lossy = usedDefault != FALSE;
    return out;
}

FileOutcome ReadWholeFile(const fs::path& path, std::string& bytes) {
    FileOutcome result;
    // A folder is reported as NotAFile before any open; a missing path falls through so that
    // CreateFileW reports it.
    const DWORD attrs = GetFileAttributesW(path.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        result = Fail(FileFault::NotAFile, 0);
        return result;
    }
    // Sharing read, write and delete lets other programs keep using the file, and rename or delete
    // it, while it is read.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        result = Fail(FromWin(err, false), static_cast<int>(err));
        return result;
    }
    LARGE_INTEGER size{};
    // The size only presizes the buffer; reading goes on until ReadFile returns zero bytes, and a
    // failed read discards what was read.
    if (GetFileSizeEx(h, &size) && size.QuadPart > 0) bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buf[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, buf, sizeof buf, &got, nullptr)) {
            const DWORD err = GetLastError();
            bytes.clear();
            result = Fail(FileFault::ReadFailed, static_cast<int>(err));
            break;
        }
        if (got == 0) break;
        bytes.append(buf, got);
    }
    CloseHandle(h);
    return result;
}

FileOutcome WriteFileDurably(const fs::path& target, std::string_view bytes, const DurableWrite& how,
                             fs::path* replaced) {
    // Here the target is used as given, without resolving links.
    if (replaced) *replaced = target;
    {
        const DWORD attrs = GetFileAttributesW(target.c_str());
        if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY))
            return Fail(FileFault::NotAFile, 0);
    }
    fs::path temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    // Up to 100 fresh names are tried, with the refusal hook checked before each; CREATE_NEW fails
    // on an existing name, which only moves on to the next name, while any other error ends the
    // write at once.
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        if (how.refuseCreate && how.refuseCreate())
            return Fail(FileFault::PermissionDenied, ERROR_ACCESS_DENIED);
        temp = how.tempName(target);
        h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD err = GetLastError();
            if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS)
                return Fail(FromWin(err, true), static_cast<int>(err));
        }
    }
    if (h == INVALID_HANDLE_VALUE) return Fail(FileFault::Other, ERROR_FILE_EXISTS);
    FileOutcome r;
    std::size_t done = 0;
    while (done < bytes.size() && r) {
        // At most 1 MiB (1u << 20 = 1,048,576 bytes) per call: a 2.5 MiB text goes out as 1 MiB, 1
        // MiB and 0.5 MiB.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        // The spend hook can refuse a chunk, which is reported as a full disk before that chunk is
        // written.
        if (how.spend && !how.spend(chunk)) {
            r = Fail(FileFault::DiskFull, ERROR_DISK_FULL);
            break;
        }
        DWORD wrote = 0;
        if (!WriteFile(h, bytes.data() + done, chunk, &wrote, nullptr)) {
            const DWORD err = GetLastError();
            r = Fail(FromWin(err, true), static_cast<int>(err));
            break;
        }
        done += wrote;
    }
    // On disk before the replace, so a crash leaves the old file or the new one.
    if (r && !FlushFileBuffers(h)) {
        const DWORD err = GetLastError();
        r = Fail(FromWin(err, true), static_cast<int>(err));
    }
    CloseHandle(h);
    if (r) {
        const DWORD attrs = GetFileAttributesW(target.c_str());
        bool replaced = false;
        // ReplaceFileW needs an existing target; when the target is missing or ReplaceFileW fails,
        // MoveFileExW renames the temporary file over the target, writing through to disk.
        if (attrs != INVALID_FILE_ATTRIBUTES)
            replaced = ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                                    nullptr) != FALSE;
        if (!replaced &&
            !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD err = GetLastError();
            r = Fail(FromWin(err, true), static_cast<int>(err));
        }
    }
    // Any failure after the temporary file was created deletes it.
    if (!r) {
        DeleteFileW(temp.c_str());
        return r;
    }
    return r;
}

#else

bool ProcessGone(std::uint64_t pid) {
    // kill with PID 0 would address the caller's own process group, and a value above 0x7FFFFFFF
    // does not fit a positive pid_t, so both count as gone.
    if (pid == 0 || pid > 0x7FFFFFFFull) return true;
    // Signal 0 only checks existence; EPERM means the process exists under another user, so only
    // ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::uint64_t CurrentProcessId() { return static_cast<std::uint64_t>(::getpid()); }

FileOutcome ReadWholeFile(const fs::path& path, std::string& bytes) {
    FileOutcome result;
    // Non-blocking open: a named pipe in place of the file must not hang the caller.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result = Fail(FromErrno(errno, false), errno);
        return result;
    }
    struct stat st;
    // Only a regular file is read; a folder, pipe or device gives NotAFile, with EISDIR as the
    // code for a folder.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno;
        ::close(fd);
        result = Fail(FileFault::NotAFile, S_ISDIR(st.st_mode) ? EISDIR : err);
        return result;
    }
    // st_size only presizes the buffer; the loop reads until read returns 0, retrying interrupted
    // reads.
    if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            bytes.clear();
            result = Fail(err == EISDIR ? FileFault::NotAFile : FileFault::ReadFailed, err);
            break;
        }
        if (got == 0) break;
        bytes.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return result;
}

FileOutcome WriteFileDurably(const fs::path& requested, std::string_view bytes, const DurableWrite& how,
                             fs::path* replaced) {
    fs::path target = requested;
    struct stat st;
    bool exists = false;
    // lstat sees the link itself rather than the file it points to.
    if (::lstat(target.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // Replace the linked file, not the link.
            std::error_code ec;
            fs::path resolved = fs::weakly_canonical(target, ec);
            // If resolving fails, the link path stays the target, and the rename then replaces the
            // link itself.
            if (!ec) target = resolved;
        }
        // Only a regular file counts as existing, which decides whether its mode bits are copied
        // to the temporary file.
        if (::stat(target.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) return Fail(FileFault::NotAFile, EISDIR);
            exists = S_ISREG(st.st_mode);
        }
    }
    // Set after link resolution, so the caller learns which file was replaced.
    if (replaced) *replaced = target;
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        if (how.refuseCreate && how.refuseCreate()) return Fail(FileFault::PermissionDenied, EACCES);
        temp = how.tempName(target);
        // O_EXCL fails on an existing name; EEXIST moves on to the next of at most 100 names, any
        // other error ends the write. The umask further narrows mode 0666.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Fail(FromErrno(errno, true), errno);
    }
    if (fd < 0) return Fail(FileFault::Other, EEXIST);
    // A failed mode copy is ignored; the file then keeps its creation mode.
    if (exists) (void)::fchmod(fd, st.st_mode & 07777);  // the replaced file's rights stay
    FileOutcome r;
    std::size_t done = 0;
    // A short write advances done by what was written, and the rest goes out in the next pass.
    while (done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 20);
        if (how.spend && !how.spend(chunk)) {
            r = Fail(FileFault::DiskFull, ENOSPC);
            break;
        }
        const ssize_t wrote = ::write(fd, bytes.data() + done, chunk);
        if (wrote < 0) {
            // Nothing was written, so the same chunk is tried again.
            if (errno == EINTR) continue;
            r = Fail(FromErrno(errno, true), errno);
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // On disk before the rename, so a crash leaves the old file or the new one.
    if (r && ::fsync(fd) != 0) r = Fail(FromErrno(errno, true), errno);
    // The close always happens; its error only replaces a success, so an earlier fault keeps its
    // own code.
    if (::close(fd) != 0 && r) r = Fail(FromErrno(errno, true), errno);
    // rename swaps the target in one step, so readers see either the old file or the new one.
    if (r && ::rename(temp.c_str(), target.c_str()) != 0) r = Fail(FromErrno(errno, true), errno);
    if (!r) {
        ::unlink(temp.c_str());
        return r;
    }
    // The rename itself on disk as well.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The folder sync is best effort: a folder that cannot be opened or synced does not fail a
    // write that already succeeded.
    if (dfd >= 0) {
        (void)::fsync(dfd);
        ::close(dfd);
    }
    return r;
}

#endif

}  // namespace quillora::platform
