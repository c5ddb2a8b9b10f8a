#include "platform/core/instance_lock.h"

#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace quillora::platform {

namespace {
#ifdef _WIN32
// The name every start of the program agrees on (per logon session).
constexpr wchar_t MutexName[] = L"このタイ語入力アプリが世の中に普及することを祈る";
#endif
}  // namespace

InstanceLock::InstanceLock(std::filesystem::path lockFile) : path_(std::move(lockFile)) {}

InstanceLock::~InstanceLock() {
#ifdef _WIN32
    if (mutex_) CloseHandle(static_cast<HANDLE>(mutex_));
#else
    // The file stays: removing it could let a start that opened it just now and a start that
    // makes a new one both hold "the" lock. Closing drops the lock.
    if (fd_ >= 0) ::close(fd_);
#endif
}

InstanceLock::State InstanceLock::Acquire() {
#ifdef _WIN32
    if (mutex_) return State::Held;
    if (HANDLE existing = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, MutexName)) {
        CloseHandle(existing);
        return State::Busy;
    }
    HANDLE h = CreateMutexW(nullptr, FALSE, MutexName);
    const DWORD err = GetLastError();
    // Two starts racing past OpenMutexW: the later one sees the mutex already there.
    if (h && err == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return State::Busy;
    }
    // The mutex exists but belongs to an instance we may not open (e.g. run elevated).
    if (!h && err == ERROR_ACCESS_DENIED) return State::Busy;
    if (!h) return State::Unguarded;
    mutex_ = h;
    return State::Held;
#else
    if (fd_ >= 0) return State::Held;
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return State::Unguarded;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? State::Busy : State::Unguarded;
    }
    // Who holds it, for a person who looks; nothing reads it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::write(fd, pid.data(), pid.size());
    fd_ = fd;
    return State::Held;
#endif
}

}  // namespace quillora::platform
