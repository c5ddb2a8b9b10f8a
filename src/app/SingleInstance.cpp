#include "app/SingleInstance.h"

#include "platform/core/instance_lock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <filesystem>

namespace quillora::app {

SingleInstance::SingleInstance(const QString& lockDir) {
#ifndef _WIN32
    const QString dir = lockDir.isEmpty() ? DefaultLockDir() : lockDir;
    lockPath_ = QDir(dir).filePath(QStringLiteral("quillora.lock"));
    const QByteArray local = QFile::encodeName(lockPath_);
    lock_ = std::make_unique<platform::InstanceLock>(std::filesystem::path(local.toStdString()));
#else
    (void)lockDir;
    lock_ = std::make_unique<platform::InstanceLock>(std::filesystem::path());
#endif
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire() {
    if (held_) return true;
    // Without a lock at all (a folder we may not write) we still run rather than refuse to start.
    held_ = lock_->Acquire() != platform::InstanceLock::State::Busy;
    return held_;
}

QString SingleInstance::DefaultLockDir() {
    const QString home = qEnvironmentVariable("QUILLORA_HOME");
    if (!home.isEmpty()) return home;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        // The temp folder is shared by all users: keep the lock per user by name.
        QString user = qEnvironmentVariable("USER");
        if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
        dir = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                  .filePath(QStringLiteral("quillora-") + user);
    }
    return dir;
}

}  // namespace quillora::app
