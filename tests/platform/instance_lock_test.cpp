// The single-instance lock: a live holder refuses a second start; what a dead one leaves behind
// (an empty, old or garbled lock file) never does.
#include "platform/core/instance_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace quillora::platform {
namespace {

namespace fs = std::filesystem;
using State = InstanceLock::State;

struct Dir {
    fs::path path;
    Dir() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("quillora-lock-test-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~Dir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
    Dir d;
    const fs::path lock = d.path / "quillora.lock";
    auto first = std::make_unique<InstanceLock>(lock);
    ASSERT_EQ(first->Acquire(), State::Held);
#ifdef _WIN32
    InstanceLock second(lock);  // the named mutex: also within one process
    EXPECT_EQ(second.Acquire(), State::Busy);
#else
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock second(lock);
        _exit(second.Acquire() == State::Busy ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a second process got the lock";
#endif
    first.reset();
    InstanceLock third(lock);
    EXPECT_EQ(third.Acquire(), State::Held);
}

#ifndef _WIN32
TEST(InstanceLock, LeftoversOfAGoneOwnerDoNotBlock) {
    // An empty lock file an hour old (a start killed while making it), a garbled one, and the
    // lock of a holder that was killed.
    for (const std::string content : {std::string(), std::string("\x01\x02garbage")}) {
        Dir d;
        const fs::path lock = d.path / "quillora.lock";
        std::ofstream(lock, std::ios::binary) << content;
        fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::hours(1));
        InstanceLock l(lock);
        EXPECT_EQ(l.Acquire(), State::Held) << "content size " << content.size();
    }
    Dir d;
    const fs::path lock = d.path / "quillora.lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock held(lock);
        const char ok = held.Acquire() == State::Held ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    InstanceLock next(lock);
    EXPECT_EQ(next.Acquire(), State::Held);
}
#endif

}  // namespace
}  // namespace quillora::platform
