#include "platform/core/folder_watch.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/types.h>
#endif
#ifdef __linux__
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace quillora::platform {

namespace fs = std::filesystem;

bool StampFile(const fs::path& p, FileStamp& out) {
#ifdef _WIN32
    // One handle gives type, time, size, links and identity (file index and volume serial), so a
    // file replaced by renaming another over it is a new file even with equal time and size.
    const DWORD attrs = GetFileAttributesW(p.c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) return false;
    HANDLE h =
        CreateFileW(p.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool got = GetFileInformationByHandle(h, &info) != FALSE;
    CloseHandle(h);
    if (!got || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // A link (a reparse point, or a second name of the file) may change without a folder event.
    out.linked = (attrs & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || info.nNumberOfLinks > 1;
    out.mtime =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                  info.ftLastWriteTime.dwLowDateTime);
    out.size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    out.id = ((static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow) ^
             (static_cast<std::uint64_t>(info.dwVolumeSerialNumber) << 40);
    return true;
#else
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) return false;
    out.linked = S_ISLNK(st.st_mode) || st.st_nlink > 1;
    if (S_ISLNK(st.st_mode) && ::stat(p.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) return false;
#if defined(__APPLE__)
    out.mtime = static_cast<std::int64_t>(st.st_mtimespec.tv_sec) * 1000000000 + st.st_mtimespec.tv_nsec;
#else
    out.mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#endif
    out.size = static_cast<std::uintmax_t>(st.st_size);
    // A file replaced by renaming another over it is a new file even with equal time and size.
    out.id = static_cast<std::uint64_t>(st.st_ino) ^ (static_cast<std::uint64_t>(st.st_dev) << 40);
    return true;
#endif
}

namespace {

class NullFolderWatcher final : public FolderWatcher {
public:
    int Add(const fs::path&) override { return count_++; }
    void Poll(const std::function<void(int)>&) override {}
    State StateOf(int) const override { return State::Unwatched; }

private:
    int count_ = 0;
};

#ifdef _WIN32

// File index and volume serial of a folder; 0 when it cannot be asked.
std::uint64_t DirIdentity(const fs::path& dir) {
    HANDLE h =
        CreateFileW(dir.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info;
    const bool got = GetFileInformationByHandle(h, &info) != FALSE;
    CloseHandle(h);
    if (!got) return 0;
    return (((static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow) ^
            (static_cast<std::uint64_t>(info.dwVolumeSerialNumber) << 40)) |
           1;
}

// A folder change notification per folder: while it has not fired, the files in the folder need
// no check at all.
class WinFolderWatcher final : public FolderWatcher {
public:
    ~WinFolderWatcher() override {
        for (Entry& f : folders_) Close(f);
    }
    int Add(const fs::path& dir) override {
        folders_.push_back(Entry{dir});
        return static_cast<int>(folders_.size()) - 1;
    }
    State StateOf(int n) const override {
        const Entry& f = folders_.at(static_cast<std::size_t>(n));
        // A notification comes some time after the change (under Wine visibly so): for a while
        // after one, more may be on their way, and the files are checked by their stamps too.
        if (f.watched) return GetTickCount64() - f.lastChange < kSettleMs ? State::Settling : State::Watched;
        return f.absent ? State::Absent : State::Unwatched;
    }
    void Poll(const std::function<void(int)>& report) override {
        for (std::size_t n = 0; n < folders_.size(); ++n) {
            Entry& f = folders_[n];
            const int id = static_cast<int>(n);
            auto changed = [&](int k) {
                f.lastChange = GetTickCount64();
                report(k);
            };
            if (f.change != INVALID_HANDLE_VALUE) {
                // The watch follows the folder it was made on: a folder renamed away and another
                // put in its place shows as a folder-name change in the parent and a new
                // identity. One wait covers both notifications, so a quiet poll costs one call.
                const HANDLE hs[2] = {f.change, f.parentChange};
                const DWORD count = f.parentChange != INVALID_HANDLE_VALUE ? 2 : 1;
                const DWORD w = WaitForMultipleObjects(count, hs, FALSE, 0);
                bool same = true;
                if (count == 1 || w == WAIT_OBJECT_0 + 1) same = DirIdentity(f.path) == f.dirId;
                if (w == WAIT_TIMEOUT && same) continue;
                if (w != WAIT_OBJECT_0 + 1 || !same) changed(id);
                if (same && w >= WAIT_OBJECT_0 && w < WAIT_OBJECT_0 + count &&
                    FindNextChangeNotification(hs[w - WAIT_OBJECT_0]))
                    continue;
                // The folder went away or was replaced: watch anew below.
                Close(f);
            }
            const DWORD attrs = GetFileAttributesW(f.path.c_str());
            if (attrs == INVALID_FILE_ATTRIBUTES || !(attrs & FILE_ATTRIBUTE_DIRECTORY)) {
                // Nothing can be in a missing folder; its appearance is looked for at each poll.
                if (!f.absent) changed(id);
                f.absent = true;
                continue;
            }
            if (f.absent) changed(id);
            f.absent = false;
            // A linked folder can be re-pointed without an event; a network folder changes remotely.
            if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) continue;
            if (f.path.native().rfind(L"\\\\", 0) == 0) continue;
            const HANDLE h = FindFirstChangeNotificationW(
                f.path.c_str(), FALSE,
                FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                    FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_ATTRIBUTES);
            if (h == INVALID_HANDLE_VALUE) continue;
            f.change = h;
            f.dirId = DirIdentity(f.path);
            if (f.path.has_parent_path() && f.path.parent_path() != f.path)
                f.parentChange = FindFirstChangeNotificationW(f.path.parent_path().c_str(), FALSE,
                                                              FILE_NOTIFY_CHANGE_DIR_NAME);
            f.watched = true;
            changed(id);  // what changed while it was not watched is unknown
        }
    }

private:
    struct Entry {
        fs::path path;
        HANDLE change = INVALID_HANDLE_VALUE;        // folder change notification
        HANDLE parentChange = INVALID_HANDLE_VALUE;  // folder names in its parent (a rename of it)
        std::uint64_t dirId = 0;                     // identity of the watched folder
        ULONGLONG lastChange = 0;                    // tick count of the last reported change
        bool watched = false;
        bool absent = false;
    };
    static constexpr ULONGLONG kSettleMs = 2000;
    static void Close(Entry& f) {
        if (f.change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(f.change);
        if (f.parentChange != INVALID_HANDLE_VALUE) FindCloseChangeNotification(f.parentChange);
        f.change = f.parentChange = INVALID_HANDLE_VALUE;
        f.watched = false;
    }
    std::vector<Entry> folders_;
};

#elif defined(__linux__)

class InotifyFolderWatcher final : public FolderWatcher {
public:
    ~InotifyFolderWatcher() override {
        if (fd_ >= 0) ::close(fd_);
    }
    int Add(const fs::path& dir) override {
        folders_.push_back(Entry{dir});
        return static_cast<int>(folders_.size()) - 1;
    }
    State StateOf(int n) const override {
        const Entry& f = folders_.at(static_cast<std::size_t>(n));
        if (f.wd >= 0) return State::Watched;
        return f.absent ? State::Absent : State::Unwatched;
    }
    void Poll(const std::function<void(int)>& changed) override {
        if (folders_.empty()) return;
        // Made on first need, so that a watcher used once and thrown away costs no descriptor.
        if (fd_ == -1) fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0) {
            fd_ = -2;  // no watches on this system: files are checked one by one
            return;
        }
        // Any event in a folder may concern any of its files: the whole folder is reported.
        alignas(struct inotify_event) char buf[4096];
        // Asking whether anything is queued is cheaper than a read that finds nothing.
        int queued = 1;
        if (::ioctl(fd_, FIONREAD, &queued) != 0) queued = 1;
        while (queued > 0) {
            const ssize_t got = ::read(fd_, buf, sizeof buf);
            if (got <= 0) break;  // EAGAIN: nothing (more) happened
            for (ssize_t off = 0; off < got;) {
                const auto* ev = reinterpret_cast<const struct inotify_event*>(buf + off);
                off += static_cast<ssize_t>(sizeof(struct inotify_event) + ev->len);
                for (std::size_t n = 0; n < folders_.size(); ++n) {
                    Entry& f = folders_[n];
                    // A lost queue (overflow) may hide any change.
                    if (ev->mask & IN_Q_OVERFLOW) changed(static_cast<int>(n));
                    if (f.wd != ev->wd || f.wd < 0) continue;
                    changed(static_cast<int>(n));
                    // The folder itself went away or moved: its watch is over.
                    if (ev->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                        if (!(ev->mask & IN_IGNORED)) ::inotify_rm_watch(fd_, f.wd);
                        f.wd = -1;
                    }
                }
            }
        }
        // Folders not (or no longer) watched: watch them if they can be trusted, note them absent.
        for (std::size_t n = 0; n < folders_.size(); ++n) {
            Entry& f = folders_[n];
            const int id = static_cast<int>(n);
            if (f.wd >= 0) continue;
            struct stat st;
            if (::lstat(f.path.c_str(), &st) != 0) {
                if (errno == ENOENT || errno == ENOTDIR) {
                    // Nothing can be in a missing folder; its appearance is looked for at each poll.
                    if (!f.absent) changed(id);
                    f.absent = true;
                } else {
                    f.absent = false;
                }
                continue;
            }
            if (f.absent) changed(id);
            f.absent = false;
            // A linked folder can be re-pointed without an event; a network folder changes remotely.
            if (!S_ISDIR(st.st_mode)) continue;
            struct statfs fsInfo;
            if (::statfs(f.path.c_str(), &fsInfo) != 0) continue;
            switch (static_cast<unsigned long>(fsInfo.f_type)) {
            case 0x6969UL:      // NFS
            case 0x517BUL:      // SMB
            case 0xFF534D42UL:  // CIFS
            case 0xFE534D42UL:  // SMB2
            case 0x65735546UL:  // FUSE
            case 0x01021997UL:  // 9P
            case 0x73757245UL:  // Coda
            case 0x564C0000UL:  // NCP
                continue;
            default: break;
            }
            const int wd = ::inotify_add_watch(fd_, f.path.c_str(),
                                               IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE |
                                                   IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF |
                                                   IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW);
            if (wd < 0) continue;
            // Another folder name may lead to the same directory and so share the watch.
            for (std::size_t k = 0; k < folders_.size(); ++k)
                if (folders_[k].wd == wd) changed(static_cast<int>(k));
            f.wd = wd;
            changed(id);  // what changed while it was not watched is unknown
        }
    }

private:
    struct Entry {
        fs::path path;
        int wd = -1;  // inotify watch, -1: not watched
        bool absent = false;
    };
    std::vector<Entry> folders_;
    int fd_ = -1;  // inotify descriptor; -1 not made yet, -2 none to be had
};

#endif

}  // namespace

std::unique_ptr<FolderWatcher> MakeFolderWatcher() {
#ifdef _WIN32
    return std::make_unique<WinFolderWatcher>();
#elif defined(__linux__)
    return std::make_unique<InotifyFolderWatcher>();
#else
    return std::make_unique<NullFolderWatcher>();
#endif
}

std::unique_ptr<FolderWatcher> MakeNullFolderWatcher() { return std::make_unique<NullFolderWatcher>(); }

}  // namespace quillora::platform
