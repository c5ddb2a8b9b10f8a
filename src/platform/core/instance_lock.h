// One running instance per user, toolkit-free. On Windows the named mutex every start of the
// program agrees on; elsewhere an advisory lock (flock) on a lock file. The system drops such a
// lock with its process, so a lock file left by a crash, a kill or a power cut (even an empty or
// unreadable one) never blocks a later start.
#pragma once

#include <filesystem>

namespace quillora::platform {

class InstanceLock {
public:
    enum class State {
        Held,       // this process is the only instance until the lock is destroyed
        Unguarded,  // no lock could be made (folder not writable ...): run rather than not at all
        Busy,       // another live instance holds it: end at once
    };

    // lockFile: the lock file (not used on Windows).
    explicit InstanceLock(std::filesystem::path lockFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State Acquire();

private:
    std::filesystem::path path_;
#ifdef _WIN32
    void* mutex_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace quillora::platform
