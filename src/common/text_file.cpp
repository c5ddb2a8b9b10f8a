#include "common/text_file.h"

#include "common/utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace quillora::text {

namespace fs = std::filesystem;

// ---- decoding ---------------------------------------------------------------------------------

namespace {

enum class Encoding { Utf16LE, Utf16BE, Utf8, CodePage };

// Strips a byte-order mark and says what the rest is.
Encoding Detect(std::string_view& b, Unmarked unmarked) {
    auto starts = [&](std::string_view mark) { return b.substr(0, mark.size()) == mark; };
    if (starts("\xFF\xFE")) {
        b.remove_prefix(2);
        return Encoding::Utf16LE;
    }
    if (starts("\xFE\xFF")) {
        b.remove_prefix(2);
        return Encoding::Utf16BE;
    }
    if (starts("\xEF\xBB\xBF")) {
        b.remove_prefix(3);
        return Encoding::Utf8;
    }
    switch (unmarked) {
    case Unmarked::Utf16LE: return Encoding::Utf16LE;
    case Unmarked::SystemCodePage:
#ifdef _WIN32
        return Encoding::CodePage;
#else
        return Encoding::Utf8;
#endif
    case Unmarked::Utf16IfNulElseUtf8: break;
    }
    if (b.find('\0') == std::string_view::npos) return Encoding::Utf8;
    // The side holding more NULs is the high byte of Latin characters and line ends.
    std::size_t evenNul = 0, oddNul = 0;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i] == '\0') ++((i % 2) ? oddNul : evenNul);
    return evenNul > oddNul ? Encoding::Utf16BE : Encoding::Utf16LE;
}

std::u16string DecodeUtf16(std::string_view b, bool bigEndian) {
    std::u16string s;
    s.reserve(b.size() / 2);
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        auto lo = static_cast<unsigned char>(b[i]);
        auto hi = static_cast<unsigned char>(b[i + 1]);
        if (bigEndian) std::swap(lo, hi);
        s.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    return s;
}

std::u16string DecodeCodePage(std::string_view b) {
#ifdef _WIN32
    std::u16string text;
    if (b.empty()) return text;
    const int len = MultiByteToWideChar(CP_ACP, 0, b.data(), static_cast<int>(b.size()), nullptr, 0);
    if (len <= 0) return text;
    std::wstring w(static_cast<std::size_t>(len), L'\0');
    MultiByteToWideChar(CP_ACP, 0, b.data(), static_cast<int>(b.size()), w.data(), len);
    text.assign(w.begin(), w.end());
    return text;
#else
    return FromUtf8(b);
#endif
}

std::u16string Decode(std::string_view b, Encoding e) {
    switch (e) {
    case Encoding::Utf16LE: return DecodeUtf16(b, false);
    case Encoding::Utf16BE: return DecodeUtf16(b, true);
    case Encoding::Utf8: return FromUtf8(b);
    case Encoding::CodePage: return DecodeCodePage(b);
    }
    return {};
}

}  // namespace

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c == u'\n' || c == u'\r') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.emplace_back(text.substr(start));
    return lines;
}

std::u16string DecodeText(std::string_view bytes, Unmarked unmarked) {
    const Encoding e = Detect(bytes, unmarked);
    return Decode(bytes, e);
}

std::vector<std::u16string> DecodeLines(std::string_view b, Unmarked unmarked, BadUtf8 bad) {
    const Encoding e = Detect(b, unmarked);
    if (e != Encoding::Utf8 || bad == BadUtf8::Replace) return SplitLines(Decode(b, e));
    // Line by line, so that one malformed line costs only itself. CR and LF bytes never occur
    // inside a multi-byte sequence, so the lines are those of the decoded text.
    std::vector<std::u16string> lines;
    std::u16string line;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= b.size(); ++i) {
        if (i == b.size() || b[i] == '\n' || b[i] == '\r') {
            if (i == b.size() && start == i) break;
            if (FromUtf8Strict(b.substr(start, i - start), line)) lines.push_back(line);
            if (i < b.size() && b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    return lines;
}

std::string EncodeUtf16LE(std::u16string_view text, bool withMark) {
    std::string out;
    out.reserve(text.size() * 2 + 2);
    if (withMark) out.append("\xFF\xFE", 2);
    for (char16_t u : text) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

std::string EncodeSystemCodePage(std::u16string_view text, bool* lossy) {
    if (lossy) *lossy = false;
#ifdef _WIN32
    std::string out;
    if (text.empty()) return out;
    const std::wstring w(text.begin(), text.end());
    BOOL usedDefault = FALSE;
    const int len =
        WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    if (len <= 0) return out;
    out.assign(static_cast<std::size_t>(len), '\0');
    // UTF-7 and UTF-8 code pages refuse the default-character flag; they lose nothing anyway.
    const UINT acp = GetACP();
    const bool canTell = acp != CP_UTF7 && acp != CP_UTF8;
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), len, nullptr,
                        canTell ? &usedDefault : nullptr);
    if (lossy) *lossy = usedDefault != FALSE;
    return out;
#else
    return ToUtf8(text);
#endif
}

// ---- comma records ----------------------------------------------------------------------------

std::vector<std::u16string> SplitCommaRecord(std::u16string_view s, CommaNul nul) {
    if (nul == CommaNul::EndsRecord) {
        if (const std::size_t at = s.find(u'\0'); at != std::u16string_view::npos) s = s.substr(0, at);
    }
    std::vector<std::u16string> fields;
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto blank = [&](std::size_t k) { return s[k] <= u' '; };
    while (i < n && blank(i)) ++i;
    while (i < n) {
        std::u16string f;
        if (s[i] == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == u'"') {
                    if (i + 1 < n && s[i + 1] == u'"') {
                        f.push_back(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;  // closing quote
                    break;
                }
                f.push_back(s[i++]);
            }
        } else {
            const std::size_t b = i;
            while (i < n && !blank(i) && s[i] != u',') ++i;
            f.assign(s.substr(b, i - b));
        }
        fields.push_back(std::move(f));
        while (i < n && blank(i)) ++i;
        if (i < n && s[i] == u',') {
            if (i + 1 == n) fields.emplace_back();  // trailing comma: empty last field
            ++i;
            while (i < n && blank(i)) ++i;
        }
    }
    return fields;
}

// ---- files ------------------------------------------------------------------------------------

const char* FileErrorName(FileError e) {
    switch (e) {
    case FileError::None: return "no error";
    case FileError::NotFound: return "not found";
    case FileError::FolderMissing: return "folder missing";
    case FileError::PermissionDenied: return "permission denied";
    case FileError::DiskFull: return "disk full";
    case FileError::NotAFile: return "not a file";
    case FileError::ReadFailed: return "read failed";
    case FileError::Other: return "failed";
    }
    return "failed";
}

namespace {

std::mutex faultsMu;
WriteFaults faults;

FileResult Fail(FileError e, int code) { return FileResult{e, code}; }

#ifdef _WIN32

FileError FromWin(DWORD err, bool writing) {
    switch (err) {
    case ERROR_FILE_NOT_FOUND: return writing ? FileError::FolderMissing : FileError::NotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return writing ? FileError::FolderMissing : FileError::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileError::PermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileError::DiskFull;
    default: return writing ? FileError::Other : FileError::ReadFailed;
    }
}

bool ProcessGone(std::uint64_t pid) {
    if (pid > 0xFFFFFFFFull) return true;
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    const bool exited = WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    CloseHandle(h);
    return exited;
}

std::uint64_t OwnPid() { return GetCurrentProcessId(); }

#else

FileError FromErrno(int err, bool writing) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return writing ? FileError::FolderMissing : FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return FileError::PermissionDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileError::DiskFull;
    case EISDIR: return FileError::NotAFile;
    default: return writing ? FileError::Other : FileError::ReadFailed;
    }
}

bool ProcessGone(std::uint64_t pid) {
    if (pid == 0 || pid > 0x7FFFFFFFull) return true;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::uint64_t OwnPid() { return static_cast<std::uint64_t>(::getpid()); }

#endif

// Removes the temporary files of earlier writes of `target` whose writer is gone.
void RemoveLeftovers(const fs::path& target) {
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::path name = target.filename();
    const std::uint64_t own = OwnPid();
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return;
    std::vector<fs::path> doomed;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::uint64_t pid = 0;
        // This process's own are a write in progress on another thread, or cleaned by it.
        if (IsOwnTempName(name, it->path().filename(), &pid) && pid != own && ProcessGone(pid)) {
            std::error_code fec;
            if (it->is_regular_file(fec)) doomed.push_back(it->path());
        }
    }
    for (const fs::path& p : doomed) fs::remove(p, ec);
}

fs::path TempNameFor(const fs::path& target, unsigned n) {
    fs::path temp = target;
    temp += ".qtmp" + std::to_string(OwnPid()) + "-" + std::to_string(n);
    return temp;
}

// Takes `count` bytes out of the injected disk budget; false when the disk is "full".
bool SpendBudget(std::size_t count) {
    std::lock_guard<std::mutex> lock(faultsMu);
    if (!faults.diskBytesLeft) return true;
    if (*faults.diskBytesLeft < count) {
        *faults.diskBytesLeft = 0;
        return false;
    }
    *faults.diskBytesLeft -= count;
    return true;
}

bool RefuseCreate() {
    std::lock_guard<std::mutex> lock(faultsMu);
    return faults.refuseCreate;
}

std::atomic<unsigned> tempCounter{0};

}  // namespace

bool IsOwnTempName(const fs::path& targetName, const fs::path& candidate, std::uint64_t* pid) {
    using Str = fs::path::string_type;
    const Str& t = targetName.native();
    const Str& c = candidate.native();
    const Str mark = fs::path(".qtmp").native();
    if (c.size() <= t.size() + mark.size() || c.compare(0, t.size(), t) != 0 ||
        c.compare(t.size(), mark.size(), mark) != 0)
        return false;
    // <pid>-<n>, both decimal
    std::size_t i = t.size() + mark.size();
    std::uint64_t id = 0;
    const std::size_t idStart = i;
    for (; i < c.size() && c[i] >= '0' && c[i] <= '9'; ++i) {
        if (i - idStart >= 19) return false;
        id = id * 10 + static_cast<std::uint64_t>(c[i] - '0');
    }
    if (i == idStart || i >= c.size() || c[i] != '-') return false;
    const std::size_t nStart = ++i;
    for (; i < c.size() && c[i] >= '0' && c[i] <= '9'; ++i) {}
    if (i == nStart || i != c.size()) return false;
    if (pid) *pid = id;
    return true;
}

void SetWriteFaultsForTesting(const WriteFaults& f) {
    std::lock_guard<std::mutex> lock(faultsMu);
    faults = f;
}

#ifdef _WIN32

FileBytes ReadFileBytes(const fs::path& path) {
    FileBytes out;
    const DWORD attrs = GetFileAttributesW(path.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        out.result = Fail(FileError::NotAFile, 0);
        return out;
    }
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        out.result = Fail(FromWin(err, false), static_cast<int>(err));
        return out;
    }
    LARGE_INTEGER size{};
    if (GetFileSizeEx(h, &size) && size.QuadPart > 0)
        out.bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buf[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, buf, sizeof buf, &got, nullptr)) {
            const DWORD err = GetLastError();
            out.bytes.clear();
            out.result = Fail(FileError::ReadFailed, static_cast<int>(err));
            break;
        }
        if (got == 0) break;
        out.bytes.append(buf, got);
    }
    CloseHandle(h);
    return out;
}

FileResult WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    {
        const DWORD attrs = GetFileAttributesW(target.c_str());
        if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY))
            return Fail(FileError::NotAFile, 0);
    }
    fs::path temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        if (RefuseCreate()) return Fail(FileError::PermissionDenied, ERROR_ACCESS_DENIED);
        temp = TempNameFor(target, tempCounter++);
        h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD err = GetLastError();
            if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS)
                return Fail(FromWin(err, true), static_cast<int>(err));
        }
    }
    if (h == INVALID_HANDLE_VALUE) return Fail(FileError::Other, ERROR_FILE_EXISTS);
    FileResult r;
    std::size_t done = 0;
    while (done < bytes.size() && r) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        if (!SpendBudget(chunk)) {
            r = Fail(FileError::DiskFull, ERROR_DISK_FULL);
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
    if (!r) {
        DeleteFileW(temp.c_str());
        return r;
    }
    RemoveLeftovers(target);
    return r;
}

#else

FileBytes ReadFileBytes(const fs::path& path) {
    FileBytes out;
    // Non-blocking open: a named pipe in place of the file must not hang the caller.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        out.result = Fail(FromErrno(errno, false), errno);
        return out;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno;
        ::close(fd);
        out.result = Fail(FileError::NotAFile, S_ISDIR(st.st_mode) ? EISDIR : err);
        return out;
    }
    if (st.st_size > 0) out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            out.bytes.clear();
            out.result = Fail(err == EISDIR ? FileError::NotAFile : FileError::ReadFailed, err);
            break;
        }
        if (got == 0) break;
        out.bytes.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return out;
}

FileResult WriteFileAtomically(const fs::path& requested, std::string_view bytes) {
    fs::path target = requested;
    struct stat st;
    bool exists = false;
    if (::lstat(target.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // Replace the linked file, not the link.
            std::error_code ec;
            fs::path resolved = fs::weakly_canonical(target, ec);
            if (!ec) target = resolved;
        }
        if (::stat(target.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) return Fail(FileError::NotAFile, EISDIR);
            exists = S_ISREG(st.st_mode);
        }
    }
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        if (RefuseCreate()) return Fail(FileError::PermissionDenied, EACCES);
        temp = TempNameFor(target, tempCounter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Fail(FromErrno(errno, true), errno);
    }
    if (fd < 0) return Fail(FileError::Other, EEXIST);
    if (exists) (void)::fchmod(fd, st.st_mode & 07777);  // the replaced file's rights stay
    FileResult r;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 20);
        if (!SpendBudget(chunk)) {
            r = Fail(FileError::DiskFull, ENOSPC);
            break;
        }
        const ssize_t wrote = ::write(fd, bytes.data() + done, chunk);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            r = Fail(FromErrno(errno, true), errno);
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // On disk before the rename, so a crash leaves the old file or the new one.
    if (r && ::fsync(fd) != 0) r = Fail(FromErrno(errno, true), errno);
    if (::close(fd) != 0 && r) r = Fail(FromErrno(errno, true), errno);
    if (r && ::rename(temp.c_str(), target.c_str()) != 0) r = Fail(FromErrno(errno, true), errno);
    if (!r) {
        ::unlink(temp.c_str());
        return r;
    }
    // The rename itself on disk as well.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        (void)::fsync(dfd);
        ::close(dfd);
    }
    RemoveLeftovers(target);
    return r;
}

#endif

}  // namespace quillora::text
