// One instance per user: a second holder is refused, a crashed holder's lock is taken over.
#include "app/SingleInstance.h"

#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using quillora::app::SingleInstance;

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    // Destroying the first holder lets the third acquire on the same folder.
    void secondHolderIsRefusedUntilTheFirstEnds() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto first = std::make_unique<SingleInstance>(dir.path());
        QVERIFY(first->tryAcquire());
        QVERIFY(first->isHeld());

        SingleInstance second(dir.path());
        QVERIFY(!second.tryAcquire());
        QVERIFY(!second.isHeld());

        first.reset();
        SingleInstance third(dir.path());
        QVERIFY(third.tryAcquire());
    }

#ifndef _WIN32
    // A forked child holds a QLockFile on the same path, with stale time 0 so it never treats a
    // lock file as stale. The ready pipe carries the child's lock result. The child then blocks on
    // the release pipe, which is never written, until SIGKILL leaves the file behind. The result
    // is checked only after the kill, so a failed check cannot leave the child alive.
    void lockOfAnotherLiveProcessHolds() {
        QTemporaryDir dir;
        const QString path = SingleInstance(dir.path()).lockFilePath();
        int ready[2];
        int release[2];
        QCOMPARE(pipe(ready), 0);
        QCOMPARE(pipe(release), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            QLockFile lock(path);
            lock.setStaleLockTime(0);
            const char ok = lock.tryLock(0) ? '1' : '0';
            (void)!write(ready[1], &ok, 1);
            char c;
            (void)!read(release[0], &c, 1);  // hold the lock until the parent says so
            _exit(0);
        }
        char ok = 0;
        QCOMPARE(read(ready[0], &ok, 1), ssize_t(1));
        QCOMPARE(ok, '1');

        SingleInstance second(dir.path());
        const bool acquiredWhileHeld = second.tryAcquire();

        kill(child, SIGKILL);  // the holder crashes: its lock file stays behind
        waitpid(child, nullptr, 0);
        for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
        QVERIFY(!acquiredWhileHeld);
        QVERIFY(QFile::exists(path));

        SingleInstance next(dir.path());
        QVERIFY(next.tryAcquire());  // the stale lock of the dead process is taken over
    }
#endif

#ifndef _WIN32
    // An empty or garbled lock file, backdated by an hour, must not stop an acquire.
    void emptyOrGarbledLockOfAGoneOwnerDoesNotBlock() {
        // What a start killed while making its lock, or a power cut, leaves behind.
        for (const QByteArray& content : {QByteArray(), QByteArray("\x01garbage\n")}) {
            QTemporaryDir dir;
            const QString path = SingleInstance(dir.path()).lockFilePath();
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
            f.flush();
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
            f.close();
            SingleInstance s(dir.path());
            QVERIFY(s.tryAcquire());
        }
    }
#endif

    // The variable is unset again so later tests see the usual folder, which must then differ.
    void defaultLockFolderFollowsTheHomeOverride() {
        QTemporaryDir dir;
        qputenv("QUILLORA_HOME", dir.path().toLocal8Bit());
        QCOMPARE(SingleInstance::DefaultLockDir(), dir.path());
        qunsetenv("QUILLORA_HOME");
        QVERIFY(SingleInstance::DefaultLockDir() != dir.path());
    }
};

// No widgets are needed, so a core application is enough.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_qtest.moc"
