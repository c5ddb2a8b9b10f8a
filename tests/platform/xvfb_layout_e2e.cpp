// End to end against a real X server: the program switches the server's XKB group.
//
// Starts its own Xvfb (a free display picked by the server itself), configures four groups
// with setxkbmap (us, th, th(pat), jp), starts the program on that display with a private home,
// and checks through XkbGetState that
//   - at start the selected Thai layout (th, group 2) becomes active,
//   - F3 switches to jp (group 4) and F3 again back to th,
//   - closing the main window gives back the group active before the start (us).
// Exit code 77 (skipped) only when Xvfb is not installed.
//
// Usage: xvfb_layout_e2e <path of the quillora program>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* kGroupNames[] = {"us", "th", "th(pat)", "jp"};

std::string findInPath(const char* prog) {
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

pid_t spawn(const std::vector<std::string>& args, char** env, posix_spawn_file_actions_t* fa = nullptr) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0].c_str(), fa, nullptr, argv.data(), env) != 0) return -1;
    return pid;
}

// Waits for a child; -1 on timeout (the child is left running).
int waitExit(pid_t pid, double seconds) {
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

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (waitExit(pid, 5) == -1) {
        kill(pid, SIGKILL);
        waitExit(pid, 5);
    }
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

int activeGroup(Display* dpy) {
    XkbStateRec st{};
    if (XkbGetState(dpy, XkbUseCoreKbd, &st) != Success) return -1;
    return st.group;
}

const char* groupName(int g) { return g >= 0 && g < 4 ? kGroupNames[g] : "?"; }

// Polls until the server's active group is `want` (or the time is up).
bool waitGroup(Display* dpy, int want, double seconds, pid_t program) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (activeGroup(dpy) == want) return true;
        if (program > 0 && waitpid(program, nullptr, WNOHANG) == program) return activeGroup(dpy) == want;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return activeGroup(dpy) == want;
}

long cardinalProperty(Display* dpy, Window w, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1, False, XA_CARDINAL, &type,
                           &format, &n, &after, &data) == Success &&
        data) {
        if (n == 1 && format == 32) value = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return value;
}

// The program's viewable top-level window (its main window), found by _NET_WM_PID.
Window findProgramWindow(Display* dpy, pid_t pid) {
    Window root = DefaultRootWindow(dpy), r = None, parent = None;
    Window* kids = nullptr;
    unsigned int n = 0;
    Window found = None;
    if (!XQueryTree(dpy, root, &r, &parent, &kids, &n)) return None;
    long bestArea = 0;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(dpy, kids[i], &a) || a.map_state != IsViewable) continue;
        if (cardinalProperty(dpy, kids[i], "_NET_WM_PID") != pid) continue;
        const long area = static_cast<long>(a.width) * a.height;
        if (area > bestArea) {
            bestArea = area;
            found = kids[i];
        }
    }
    if (kids) XFree(kids);
    return found;
}

void pressKey(Display* dpy, KeySym sym) {
    const KeyCode code = XKeysymToKeycode(dpy, sym);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XSync(dpy, False);
}

struct Run {
    pid_t xvfb = -1;
    pid_t program = -1;
    Display* dpy = nullptr;
    std::string tmp;
    ~Run() {
        if (program > 0) {
            kill(program, SIGKILL);
            waitExit(program, 5);
        }
        if (dpy) XCloseDisplay(dpy);
        stop(xvfb);
        if (!tmp.empty()) nftw(tmp.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
};

int fail(const char* what) {
    std::fprintf(stderr, "FAIL: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <quillora program>\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    const std::string xvfbPath = findInPath("Xvfb");
    if (xvfbPath.empty()) {
        std::printf("SKIP: Xvfb is not installed\n");
        return 77;
    }
    const std::string setxkbmap = findInPath("setxkbmap");
    if (setxkbmap.empty()) return fail("setxkbmap is not installed (package x11-xkb-utils)");

    Run run;
    char tmpl[] = "/tmp/quillora-e2e.XXXXXX";
    if (!mkdtemp(tmpl)) return fail("cannot make a temporary folder");
    run.tmp = tmpl;
    const std::string home = run.tmp + "/home", runtime = run.tmp + "/run";
    mkdir(home.c_str(), 0700);
    mkdir(runtime.c_str(), 0700);

    // 1. Xvfb on a display it picks itself, told back through a pipe.
    int fds[2];
    if (pipe(fds) != 0) return fail("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    run.xvfb = spawn({xvfbPath, "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten", "tcp",
                      "-screen", "0", "1280x900x24"},
                     environ, &fa);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (run.xvfb < 0) return fail("cannot start Xvfb");
    std::string number;
    {
        pollfd p{fds[0], POLLIN, 0};
        const auto until = Clock::now() + std::chrono::seconds(20);
        char c;
        while (Clock::now() < until) {
            if (poll(&p, 1, 200) > 0) {
                const ssize_t got = read(fds[0], &c, 1);
                if (got <= 0 || c == '\n') break;
                number += c;
            }
        }
        close(fds[0]);
    }
    if (number.empty()) return fail("Xvfb did not report a display");
    const std::string display = ":" + number;
    std::printf("Xvfb on display %s\n", display.c_str());

    // 2. Four layouts.
    const pid_t sx = spawn({setxkbmap, "-display", display, "-layout", "us,th,th,jp", "-variant", ",,pat,"},
                           environ);
    if (sx < 0 || waitExit(sx, 20) != 0) return fail("setxkbmap failed");

    run.dpy = XOpenDisplay(display.c_str());
    if (!run.dpy) return fail("cannot open the Xvfb display");
    XkbLockGroup(run.dpy, XkbUseCoreKbd, 0);
    XSync(run.dpy, False);
    if (!waitGroup(run.dpy, 0, 2, -1)) return fail("the us group is not active before the start");

    // 3. The program, on that display, with a private home.
    std::vector<std::string> envStrings = {
        "DISPLAY=" + display,
        "QT_QPA_PLATFORM=xcb",
        "HOME=" + home,
        "QUILLORA_HOME=" + home,
        "XDG_RUNTIME_DIR=" + runtime,
        "XDG_CONFIG_HOME=" + home + "/.config",
        "XDG_DATA_HOME=" + home + "/.local/share",
        "XDG_CACHE_HOME=" + home + "/.cache",
        std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"),
        "LANG=C.UTF-8",
    };
    std::vector<char*> env;
    for (auto& s : envStrings) env.push_back(s.data());
    env.push_back(nullptr);
    run.program = spawn({program}, env.data());
    if (run.program < 0) return fail("cannot start the program");

    // Shown: the input area was entered with Kedmanee selected -> th.
    if (!waitGroup(run.dpy, 1, 60, run.program)) {
        std::fprintf(stderr, "active group: %s\n", groupName(activeGroup(run.dpy)));
        return fail("the Thai layout did not become active at start");
    }
    Window win = None;
    for (int i = 0; i < 400 && win == None; ++i) {
        win = findProgramWindow(run.dpy, run.program);
        if (win == None) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (win == None) return fail("the main window did not appear");
    std::printf("start: group %s\n", groupName(activeGroup(run.dpy)));

    // Keys go to the main window: no window manager here, so give it the focus ourselves.
    XWindowAttributes wa{};
    XGetWindowAttributes(run.dpy, win, &wa);
    XWarpPointer(run.dpy, None, win, 0, 0, 0, 0, wa.width / 2, wa.height / 3);
    XSetInputFocus(run.dpy, win, RevertToParent, CurrentTime);
    XSync(run.dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // 4. F3 -> Japanese, F3 -> Thai again.
    pressKey(run.dpy, XK_F3);
    if (!waitGroup(run.dpy, 3, 10, run.program)) {
        std::fprintf(stderr, "active group: %s\n", groupName(activeGroup(run.dpy)));
        return fail("F3 did not switch to jp");
    }
    std::printf("F3: group %s\n", groupName(activeGroup(run.dpy)));
    pressKey(run.dpy, XK_F3);
    if (!waitGroup(run.dpy, 1, 10, run.program)) {
        std::fprintf(stderr, "active group: %s\n", groupName(activeGroup(run.dpy)));
        return fail("F3 again did not switch back to th");
    }
    std::printf("F3: group %s\n", groupName(activeGroup(run.dpy)));

    // 5. Close the main window as a window manager would.
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = XInternAtom(run.dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(run.dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(run.dpy, win, False, NoEventMask, &ev);
    XSync(run.dpy, False);
    const int rc = waitExit(run.program, 30);
    if (rc == -1) return fail("the program did not end after its window was closed");
    run.program = -1;
    if (rc != 0) {
        std::fprintf(stderr, "exit code %d\n", rc);
        return fail("the program did not end cleanly");
    }
    if (!waitGroup(run.dpy, 0, 2, -1)) {
        std::fprintf(stderr, "active group: %s\n", groupName(activeGroup(run.dpy)));
        return fail("closing did not give back the us layout active at start");
    }
    std::printf("closed: group %s\nPASS\n", groupName(activeGroup(run.dpy)));
    return 0;
}
