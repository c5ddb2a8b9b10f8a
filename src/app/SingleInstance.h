// One running instance per user. On Windows a named mutex; elsewhere a per-user lock file
// under an advisory lock, which a crashed or killed first instance never leaves stuck (the
// system drops the lock with the process, whatever the file holds). A second start simply
// ends: no window, no message, nothing handed over.
#pragma once

#include <QString>

#include <memory>

namespace quillora::platform {
class InstanceLock;
}

namespace quillora::app {

class SingleInstance {
public:
    // lockDir: folder of the lock file (ignored on Windows). Empty = DefaultLockDir().
    explicit SingleInstance(const QString& lockDir = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is now the only instance; it stays so until destruction.
    // False when another live instance holds the lock (the caller ends at once).
    bool tryAcquire();
    bool isHeld() const { return held_; }

    // Full path of the lock file used (empty on Windows).
    QString lockFilePath() const { return lockPath_; }

    // $QUILLORA_HOME when set (so separate homes never block each other), else the per-user
    // runtime folder, else the temp folder.
    static QString DefaultLockDir();

private:
    QString lockPath_;
    bool held_ = false;
    std::unique_ptr<platform::InstanceLock> lock_;
};

}  // namespace quillora::app
