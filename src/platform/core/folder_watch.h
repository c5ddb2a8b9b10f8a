// Whether the files of a folder may have changed, learnt from the system's change reports
// (inotify on Linux, change notifications on Windows), and a file's stamp (time, size,
// identity) in one call: what a cache of parsed files needs to take up an edited file without
// checking every file at every lookup. Toolkit-free.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace quillora::platform {

struct FileStamp {
    std::int64_t mtime = 0;
    std::uintmax_t size = 0;
    std::uint64_t id =
        0;                // file identity (inode and device, file index and volume), where the system has one
    bool linked = false;  // a symbolic or hard link: it may change without an event in its own folder
};

// The stamp of a regular file (a symbolic link followed). False when the file is missing, is
// no regular file or cannot be asked; `linked` is set even then for a link leading nowhere.
bool StampFile(const std::filesystem::path& p, FileStamp& out);

// Watches folders. Each folder added gets a number; Poll reports by number the folders whose
// files may have changed since the poll before. A watcher is used by one thread at a time.
class FolderWatcher {
public:
    enum class State {
        Unwatched,  // no watch: every file must be checked at every lookup
        Watched,    // no change reported means none happened
        Settling,   // watched, but a change was reported a moment ago and more reports may be on
                    // their way: the files are checked by their stamps as well
        Absent,     // the folder was missing at the last poll (nothing can be in it)
    };
    virtual ~FolderWatcher() = default;
    // An absolute folder, watched from the next poll on.
    virtual int Add(const std::filesystem::path& dir) = 0;
    // Takes in what happened: calls changed(n) for every folder whose files may have changed (a
    // reported change, a lost event queue, the folder appearing or going away, a watch made anew:
    // what changed while it was not watched is unknown), then watches the folders that can be
    // watched and are not. A folder that can change without a report (a linked folder, a network
    // folder) stays unwatched.
    virtual void Poll(const std::function<void(int)>& changed) = 0;
    virtual State StateOf(int n) const = 0;
};

// The system's watcher: inotify on Linux, change notifications on Windows, none elsewhere.
std::unique_ptr<FolderWatcher> MakeFolderWatcher();
// One that watches nothing (every file is checked at every lookup).
std::unique_ptr<FolderWatcher> MakeNullFolderWatcher();

}  // namespace quillora::platform
