// A book is never torn or lost: a saving process killed at random moments, a full disk and a
// read-only folder all leave the book whole (old or new content) and say why a save failed.
#include "common/text_file.h"
#include "save_loop_content.h"
#include "wordbook/core/catalogue.h"
#include "wordbook/core/word_book.h"
#include "wordbook_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace quillora::wordbook {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

#ifndef _WIN32

// Every file in dir but the book itself: what a failed save must not leave behind.
std::size_t TempFilesIn(const fs::path& dir) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "loop.utx") ++n;
    return n;
}

// The temporary files of saves of loop.utx in dir.
std::vector<std::string> SaveTempsIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (text::IsOwnTempName("loop.utx", e.path().filename()))
            names.push_back(e.path().filename().string());
    return names;
}

// Starts the helper; with waitReady, returns once its first save is on disk.
pid_t StartSaveLoop(const fs::path& dir, bool waitReady) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(QUILLORA_SAVE_LOOP_HELPER, QUILLORA_SAVE_LOOP_HELPER, dir.c_str(), (char*)nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    if (waitReady) {
        char buf[8];
        [[maybe_unused]] ssize_t n = ::read(fds[0], buf, sizeof buf);
    }
    ::close(fds[0]);  // the helper prints only once; a closed pipe cannot stop it
    return pid;
}

TEST(CrashSafety, BookSurvivesSigkillDuringSaves) {
    TempDir dir;
    const std::string a = testing::SaveLoopBytes(0), b = testing::SaveLoopBytes(1);
    WriteBytes(dir.path() / "loop.utx", a);
    // How long one start + save takes in this build (sanitizers make it many times slower).
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = StartSaveLoop(dir.path(), true);
    ASSERT_GT(pid, 0);
    const auto firstSaveUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::mt19937 rng(12345);
    std::uniform_int_distribution<long long> delayUs(0, 2 * firstSaveUs);
    int seenOld = 0, seenNew = 0;
    // 100 kills, fewer (never under 40) where a run is slow, to stay near 15 s.
    const int runs = static_cast<int>(std::clamp<long long>(15000000 / (2 * firstSaveUs + 1), 40, 100));
    for (int run = 0; run < runs; ++run) {
        // Every other run lets the first save finish, so the kills also land in later saves.
        pid = StartSaveLoop(dir.path(), run % 2 == 1);
        ASSERT_GT(pid, 0);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_FALSE(WIFEXITED(status)) << "helper ended by itself with " << WEXITSTATUS(status);
        const std::string now = ReadBytes(dir.path() / "loop.utx");
        ASSERT_TRUE(now == a || now == b) << "torn book after run " << run << " (" << now.size() << " bytes)";
        (now == a ? seenOld : seenNew)++;
        // The word list reads it whole.
        OpenBook book;
        ASSERT_EQ(LoadWB(dir.u16(), u"loop.utx", true, book).status, LoadStatus::Loaded);
        ASSERT_EQ(book.rows.size(), now == a ? 2000u : 3000u);
    }
    EXPECT_GT(seenNew, 0) << "the helper never finished a save: the test proves nothing";
    EXPECT_GT(seenOld, 0);
    // Temp files a killed save leaves behind never show in the catalogue.
    CatalogueScan scan = ScanCatalogue(dir.u16());
    EXPECT_EQ(scan.rows.size(), 1u);
    EXPECT_TRUE(scan.skipped.empty());
}

// A save killed while it writes leaves its temporary file beside the book; the book's next save
// removes it (its writer is gone), and nothing else: not a temporary file of a writer still
// running, of another book, nor the backup.
TEST(CrashSafety, NextSaveRemovesWhatKilledSavesLeft) {
    TempDir dir;
    WriteBytes(dir.path() / "loop.utx", testing::SaveLoopBytes(0));
    std::mt19937 rng(777);
    pid_t pid = -1;
    std::vector<std::string> left;
    for (int run = 0; run < 50 && left.empty(); ++run) {
        pid = StartSaveLoop(dir.path(), true);
        ASSERT_GT(pid, 0);
        ::usleep(static_cast<useconds_t>(rng() % 20000));  // most of a save is writing its temporary file
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        left = SaveTempsIn(dir.path());
    }
    if (left.empty()) {
        // No kill landed inside a write: what one would have left, named for the killed helper.
        left.push_back("loop.utx.qtmp" + std::to_string(pid) + "-0");
        WriteBytes(dir.path() / left.back(), "half a book");
    }
    const std::string running = "loop.utx.qtmp1-0";  // process 1 never ends
    const std::vector<std::string> others = {running, "other.utx.qtmp" + std::to_string(pid) + "-0",
                                             "loop.utx.bak", "loop.utx.qtmp-notes.txt"};
    for (const std::string& n : others) WriteBytes(dir.path() / n, "keep");

    OpenBook book = testing::SaveLoopBook(1);
    ASSERT_EQ(SaveCurrentWB(dir.u16(), book, true).status, SaveStatus::Saved);
    EXPECT_EQ(ReadBytes(dir.path() / "loop.utx"), testing::SaveLoopBytes(1));
    EXPECT_EQ(SaveTempsIn(dir.path()), std::vector<std::string>{running});
    for (const std::string& n : others) EXPECT_EQ(ReadBytes(dir.path() / n), "keep") << n;
}

// A book that is a symbolic link stays one: the save replaces the book it names, in that book's
// folder, keeping its access rights.
TEST(CrashSafety, SaveThroughASymbolicLinkReplacesTheLinkedBook) {
    TempDir dir;
    fs::create_directories(dir.path() / "store");
    fs::create_directories(dir.path() / "books");
    const fs::path real = dir.path() / "store" / "real.utx";
    const fs::path link = dir.path() / "books" / "loop.utx";
    WriteBytes(real, testing::SaveLoopBytes(0));
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("../store/real.utx", link);  // relative to the link's own folder

    const std::u16string folder = text::FromUtf8((dir.path() / "books").string());
    OpenBook book;
    ASSERT_EQ(LoadWB(folder, u"loop.utx", true, book).status, LoadStatus::Loaded);
    book = testing::SaveLoopBook(1);
    ASSERT_EQ(SaveCurrentWB(folder, book, true).status, SaveStatus::Saved);

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), fs::path("../store/real.utx"));
    EXPECT_EQ(ReadBytes(real), testing::SaveLoopBytes(1));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "books"), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "store"), fs::directory_iterator()), 1);
}

// Saves a 3000-row book into dir over an existing small one; the save must fail with a reason
// and leave the small one as it was.
void ExpectFailedSaveKeepsOldBook(const fs::path& dir, int expectedErrno, bool inChild,
                                  void (*childSetup)() = nullptr, bool readOnly = false) {
    const std::u16string folder = text::FromUtf8(dir.string());
    const std::string old =
        testing::WithBom(u"T\r\nG\r\n語彙力増強\r\n\"old\",\"\",\"\",\"j\",\"\",\"\"\r\n");
    WriteBytes(dir / "loop.utx", old);
    ASSERT_EQ(ReadBytes(dir / "loop.utx"), old);
    if (readOnly)
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    OpenBook big = testing::SaveLoopBook(1);
    if (inChild) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (childSetup) childSetup();
            SaveResult r = SaveCurrentWB(folder, big, true);
            ::_exit(r.status == SaveStatus::Failed && r.file.error == expectedErrno && !r.file.reason.empty()
                        ? 0
                        : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with errno " << expectedErrno;
    } else {
        SaveResult r = SaveCurrentWB(folder, big, true);
        EXPECT_EQ(r.status, SaveStatus::Failed);
        EXPECT_EQ(r.file.error, expectedErrno);
        EXPECT_FALSE(r.file.reason.empty());
    }
    EXPECT_EQ(ReadBytes(dir / "loop.utx"), old);
    EXPECT_EQ(TempFilesIn(dir), 0u);
}

TEST(CrashSafety, FullDiskOnSmallTmpfs) {
    TempDir dir;
    const fs::path mnt = dir.path() / "small";
    fs::create_directory(mnt);
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                     << "); see FullDiskByFileSizeLimit";
    ExpectFailedSaveKeepsOldBook(mnt, ENOSPC, false);
    ::umount(mnt.c_str());
}

void LimitFileSize() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{8192, 8192};
    ::setrlimit(RLIMIT_FSIZE, &lim);
}

TEST(CrashSafety, FullDiskByFileSizeLimit) {
    // The kernel refuses the write past the limit, as it does on a full disk.
    TempDir dir;
    ExpectFailedSaveKeepsOldBook(dir.path(), EFBIG, true, &LimitFileSize);
}

void BecomeNobody() {
    if (::geteuid() == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    }
}

TEST(CrashSafety, ReadOnlyFolder) {
    TempDir dir;
    const fs::path ro = dir.path() / "ro";
    fs::create_directory(ro);
    // Root writes anywhere: the save runs in a child that gives up root first.
    ExpectFailedSaveKeepsOldBook(ro, EACCES, true, &BecomeNobody, /*readOnly=*/true);
}

TEST(CrashSafety, VanishedFolderAndBackupFailure) {
    TempDir dir;
    OpenBook book = testing::SaveLoopBook(0);
    SaveResult r = SaveCurrentWB(dir.u16() + u"/gone", book, true);
    EXPECT_EQ(r.status, SaveStatus::Failed);
    EXPECT_EQ(r.file.error, ENOENT);
    // When the backup of unshown lines cannot be written, the book is not rewritten either.
    WriteBytes(dir.path() / "loop.utx", testing::WithBom(u"T\r\nG\r\nX\r\nbad line\r\n"));
    ASSERT_EQ(LoadWB(dir.u16(), u"loop.utx", true, book).status, LoadStatus::Loaded);
    ASSERT_EQ(book.unshown.size(), 1u);
    SetInjectedWriteFailureForTest(ENOSPC);
    r = SaveCurrentWB(dir.u16(), book, true);
    SetInjectedWriteFailureForTest(0);
    EXPECT_EQ(r.status, SaveStatus::Failed);
    EXPECT_EQ(r.file.reason, u"ディスクの空き容量が足りません。");
    EXPECT_EQ(book.unshown.size(), 1u);  // still to be backed up on the next try
    EXPECT_EQ(ReadBytes(dir.path() / "loop.utx"), testing::WithBom(u"T\r\nG\r\nX\r\nbad line\r\n"));
    EXPECT_FALSE(fs::exists(dir.path() / "loop.utx.bak"));
}

#endif

}  // namespace
}  // namespace quillora::wordbook
