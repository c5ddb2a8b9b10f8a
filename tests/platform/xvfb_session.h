// A private X server for end-to-end tests: Xvfb on a display it picks itself (-displayfd),
// -noreset so the keyboard configuration outlives its clients, four XKB groups
// (us, th, th(pat), jp), a temporary folder, and clean-up of everything at the end.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <ftw.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace xvfb_e2e {

using Clock = std::chrono::steady_clock;

inline const char* const kGroupNames[] = {"us", "th", "th(pat)", "jp"};
inline constexpr int kSkip = 77;  // CTest's SKIP_RETURN_CODE

inline std::string findInPath(const char* prog) {
    const char* path = std::getenv("PATH");
    std::string p = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    p += ":/usr/bin";
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string candidate = p.substr(start, end - start) + "/" + prog;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

inline pid_t spawn(const std::vector<std::string>& args, char** env,
                   posix_spawn_file_actions_t* fa = nullptr) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0].c_str(), fa, nullptr, argv.data(), env) != 0) return -1;
    return pid;
}

// Waits for a child: its exit code, 128 + signal, -1 on timeout (left running), -2 on error.
inline int waitExit(pid_t pid, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0) return -2;
        if (Clock::now() > until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

inline void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (waitExit(pid, 5) == -1) {
        kill(pid, SIGKILL);
        waitExit(pid, 5);
    }
}

// A process the test started, ended when the test ends early: killed at once, or asked to
// close first (SIGTERM, then SIGKILL after 5 s) when `graceful`.
struct Child {
    pid_t pid = -1;
    bool graceful = false;
    ~Child() {
        if (pid <= 0) return;
        if (graceful) {
            stop(pid);
        } else {
            kill(pid, SIGKILL);
            waitExit(pid, 5);
        }
    }
};

using EnvVars = std::vector<std::pair<std::string, std::string>>;

// "NAME=value" strings and the null-terminated array posix_spawn takes; keep it alive while
// the array is used.
class EnvBlock {
public:
    explicit EnvBlock(const EnvVars& vars) {
        for (const auto& [k, v] : vars) strings_.push_back(k + "=" + v);
        for (auto& e : strings_) ptrs_.push_back(e.data());
        ptrs_.push_back(nullptr);
    }
    char** data() { return ptrs_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> ptrs_;
};

// Asks a window to close, as a window manager's close button does (WM_DELETE_WINDOW).
inline void sendClose(Display* dpy, Window win) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, win, False, NoEventMask, &ev);
    XSync(dpy, False);
}

inline int activeGroup(Display* dpy) {
    XkbStateRec st{};
    if (XkbGetState(dpy, XkbUseCoreKbd, &st) != Success) return -1;
    return st.group;
}

inline const char* groupName(int g) { return g >= 0 && g < 4 ? kGroupNames[g] : "?"; }

inline int fail(const char* what) {
    std::fprintf(stderr, "FAIL: %s\n", what);
    return 1;
}

class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        if (dpy) XCloseDisplay(dpy);
        stop(xvfb_);
        if (!tmp.empty()) nftw(tmp.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }

    // 0 when the server runs with the four groups and group us active; kSkip without Xvfb;
    // 1 (after a message) on any other failure.
    int start() {
        const std::string xvfbPath = findInPath("Xvfb");
        if (xvfbPath.empty()) {
            std::printf("SKIP: Xvfb is not installed\n");
            return kSkip;
        }
        const std::string setxkbmap = findInPath("setxkbmap");
        if (setxkbmap.empty()) return fail("setxkbmap is not installed (package x11-xkb-utils)");

        char tmpl[] = "/tmp/quillora-e2e.XXXXXX";
        if (!mkdtemp(tmpl)) return fail("cannot make a temporary folder");
        tmp = tmpl;

        int fds[2];
        if (pipe(fds) != 0) return fail("pipe");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        xvfb_ = spawn({xvfbPath, "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten", "tcp",
                       "-screen", "0", "1280x900x24"},
                      environ, &fa);
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        if (xvfb_ < 0) {
            close(fds[0]);
            return fail("cannot start Xvfb");
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < until) {
            if (poll(&p, 1, 200) > 0) {
                char c;
                if (read(fds[0], &c, 1) <= 0 || c == '\n') break;
                number += c;
            }
        }
        close(fds[0]);
        if (number.empty()) return fail("Xvfb did not report a display");
        display = ":" + number;
        std::printf("Xvfb on display %s\n", display.c_str());

        const pid_t sx =
            spawn({setxkbmap, "-display", display, "-layout", "us,th,th,jp", "-variant", ",,pat,"}, environ);
        if (sx < 0 || waitExit(sx, 20) != 0) return fail("setxkbmap failed");

        dpy = XOpenDisplay(display.c_str());
        if (!dpy) return fail("cannot open the Xvfb display");
        XkbLockGroup(dpy, XkbUseCoreKbd, 0);
        XSync(dpy, False);
        if (!waitGroup(0, 2)) return fail("the us group is not active at the start");
        return 0;
    }

    // Polls until the active group is `want`; gives up early when `child` has ended.
    bool waitGroup(int want, double seconds, pid_t child = -1) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            if (activeGroup(dpy) == want) return true;
            if (child > 0 && waitpid(child, nullptr, WNOHANG) == child) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return activeGroup(dpy) == want;
    }

    // The environment of a program run on this display with a private home and runtime folder
    // under tmp (both made here), so that no run touches the real home or meets another instance.
    EnvVars privateEnv() const {
        const std::string home = tmp + "/home", runtime = tmp + "/run";
        mkdir(home.c_str(), 0700);
        mkdir(runtime.c_str(), 0700);
        return {
            {"DISPLAY", display},
            {"QT_QPA_PLATFORM", "xcb"},
            {"HOME", home},
            {"QUILLORA_HOME", home},
            {"XDG_RUNTIME_DIR", runtime},
            {"XDG_CONFIG_HOME", home + "/.config"},
            {"XDG_DATA_HOME", home + "/.local/share"},
            {"XDG_CACHE_HOME", home + "/.cache"},
            {"LANG", "C.UTF-8"},
        };
    }
    std::string home() const { return tmp + "/home"; }

    std::string display;
    std::string tmp;
    Display* dpy = nullptr;

private:
    static int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }
    pid_t xvfb_ = -1;
};

}  // namespace xvfb_e2e
