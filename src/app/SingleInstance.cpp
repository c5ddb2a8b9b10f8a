#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace quillora::app {

namespace {
#ifdef _WIN32
// The name every start of the program agrees on (per logon session).
constexpr wchar_t MutexName[] = L"このタイ語入力アプリが世の中に普及することを祈る";
#endif
}  // namespace

SingleInstance::SingleInstance(const QString& lockDir) {
#ifndef _WIN32
    const QString dir = lockDir.isEmpty() ? DefaultLockDir() : lockDir;
    lockPath_ = QDir(dir).filePath(QStringLiteral("quillora.lock"));
#else
    (void)lockDir;
#endif
}

SingleInstance::~SingleInstance() {
#ifdef _WIN32
    if (mutex_)
        CloseHandle(static_cast<HANDLE>(mutex_));
#else
    if (lock_)
        lock_->unlock();
#endif
}

bool SingleInstance::tryAcquire() {
    if (held_)
        return true;
#ifdef _WIN32
    if (HANDLE existing = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, MutexName)) {
        CloseHandle(existing);
        return false;
    }
    HANDLE h = CreateMutexW(nullptr, FALSE, MutexName);
    const DWORD err = GetLastError();
    // Two starts racing past OpenMutexW: the later one sees the mutex already there.
    if (h && err == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return false;
    }
    // The mutex exists but belongs to an instance we may not open (e.g. run elevated).
    if (!h && err == ERROR_ACCESS_DENIED)
        return false;
    mutex_ = h;
    held_ = true;  // without a mutex at all we still run rather than refuse to start
    return true;
#else
    QDir().mkpath(QFileInfo(lockPath_).absolutePath());
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Never stale by age: the first instance may run for days. A lock whose process is
    // gone (a crash) is still recognised and taken over by QLockFile.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        held_ = true;
        return true;
    }
    if (lock_->error() == QLockFile::LockFailedError) {
        lock_.reset();
        return false;  // another live instance holds it
    }
    // The folder is not writable or similar: run unguarded rather than not at all.
    lock_.reset();
    held_ = true;
    return true;
#endif
}

QString SingleInstance::DefaultLockDir() {
    const QString home = qEnvironmentVariable("QUILLORA_HOME");
    if (!home.isEmpty())
        return home;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        // The temp folder is shared by all users: keep the lock per user by name.
        QString user = qEnvironmentVariable("USER");
        if (user.isEmpty())
            user = qEnvironmentVariable("USERNAME");
        dir = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                  .filePath(QStringLiteral("quillora-") + user);
    }
    return dir;
}

}  // namespace quillora::app
