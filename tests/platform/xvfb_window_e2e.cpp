// End to end with a real window manager: Xvfb + openbox, the program started twice with one
// private home. Checks that
//   - the rectangle written at close is the outer window (frame included) as openbox shows it,
//   - the next start opens the window exactly there (no creeping by the frame's height), and
//     closing it again writes the same values,
//   - a click that activates the inactive window and lands in the pronunciation line enters
//     that line (its layout becomes active),
//   - the alphabet chart opened from the tool bar is transient for the main window and stays
//     above it after the main window is clicked and raised.
// Exit code 77 (skipped) when Xvfb or openbox is not installed.
//
// Usage: xvfb_window_e2e <path of the quillora program>
#include "xvfb_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fstream>
#include <iterator>
#include <map>

using namespace xvfb_e2e;

namespace {

std::vector<unsigned long> windowListProperty(Display* dpy, Window w, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1024, False, type, &actual, &format, &n,
                           &after, &data) == Success &&
        data) {
        if (format == 32) {
            auto* v = reinterpret_cast<unsigned long*>(data);
            out.assign(v, v + n);
        }
        XFree(data);
    }
    return out;
}

std::string utf8Property(Display* dpy, Window w, const char* name) {
    Atom actual = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1024, False,
                           XInternAtom(dpy, "UTF8_STRING", False), &actual, &format, &n, &after,
                           &data) == Success &&
        data) {
        out.assign(reinterpret_cast<char*>(data), n);
        XFree(data);
    }
    return out;
}

// Managed client windows of `pid` (from the window manager's client list).
std::vector<Window> clientsOf(Display* dpy, pid_t pid) {
    std::vector<Window> out;
    for (unsigned long w : windowListProperty(dpy, DefaultRootWindow(dpy), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const auto p = windowListProperty(dpy, w, "_NET_WM_PID", XA_CARDINAL);
        if (!p.empty() && static_cast<pid_t>(p[0]) == pid) out.push_back(w);
    }
    return out;
}

Window findByTitlePrefix(Display* dpy, pid_t pid, const std::string& prefix, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        for (Window w : clientsOf(dpy, pid)) {
            if (utf8Property(dpy, w, "_NET_WM_NAME").rfind(prefix, 0) == 0) return w;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return None;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// The outer rectangle: the client's root position and size plus openbox's frame extents.
bool outerRect(Display* dpy, Window w, Rect* r) {
    const auto ext = windowListProperty(dpy, w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (ext.size() != 4) return false;
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy, w, &a)) return false;
    int rx = 0, ry = 0;
    Window child = None;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &rx, &ry, &child);
    *r = {rx - static_cast<int>(ext[0]), ry - static_cast<int>(ext[2]),
          a.width + static_cast<int>(ext[0] + ext[1]), a.height + static_cast<int>(ext[2] + ext[3])};
    return true;
}

// Waits until the outer rectangle stays the same for a moment (the program fits its size
// once the frame is known).
bool settledOuter(Display* dpy, Window w, Rect* r) {
    Rect last{-1, -1, -1, -1};
    int same = 0;
    for (int i = 0; i < 200; ++i) {
        Rect now;
        if (outerRect(dpy, w, &now)) {
            same = now == last ? same + 1 : 0;
            last = now;
            if (same >= 8) {
                *r = now;
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::map<std::string, int> storedGeometry(const std::string& rngPath) {
    std::ifstream in(rngPath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    for (char c : bytes)
        if (c != '\0') text += c;  // ASCII content whatever the encoding unit
    std::map<std::string, int> out;
    for (const char* key : {"MainFrmLeft", "MainFrmTop", "MainFrmWidth", "MainFrmHeight"}) {
        const std::string k = std::string(key) + ",";
        const auto at = text.find(k);
        if (at != std::string::npos) out[key] = std::atoi(text.c_str() + at + k.size());
    }
    return out;
}

void clickAt(Display* dpy, int x, int y) {
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
}

// Position of `w` in the window manager's stacking order (bottom first), -1 when absent.
int stackIndex(Display* dpy, Window w) {
    const auto list = windowListProperty(dpy, DefaultRootWindow(dpy), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == w) return static_cast<int>(i);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <quillora program>\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    const std::string openboxPath = findInPath("openbox");
    const std::string xmessagePath = findInPath("xmessage");  // x11-utils: "another application"
    if (openboxPath.empty()) {
        std::printf("SKIP: openbox is not installed (scripts/setup.sh installs it)\n");
        return kSkip;
    }

    Session x;
    if (const int rc = x.start(); rc != 0) return rc;
    Display* dpy = x.dpy;

    EnvVars vars = x.privateEnv();
    vars.emplace_back("PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    EnvBlock env(vars);
    const std::string home = x.home();

    Child wm{spawn({openboxPath, "--sm-disable"}, env.data())};
    if (wm.pid < 0) return fail("cannot start openbox");
    {
        bool up = false;
        for (int i = 0; i < 200 && !up; ++i) {
            up = !windowListProperty(dpy, DefaultRootWindow(dpy), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
                      .empty();
            if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!up) return fail("openbox did not start");
    }
    const std::string rng = home + "/AppData/Brenwick/QuilloraTen/Sys/Quillora.rng";
    const std::string mainTitle = "Quillora \xEF\xBC\x88";  // "Quillora （": the caption once shown

    std::map<std::string, int> stored;
    for (int run = 1; run <= 2; ++run) {
        Child app{spawn({program}, env.data())};
        if (app.pid < 0) return fail("cannot start the program");
        const Window win = findByTitlePrefix(dpy, app.pid, mainTitle, 60);
        if (win == None) return fail("the main window did not appear");
        Rect outer;
        if (!settledOuter(dpy, win, &outer)) return fail("the main window did not settle");
        std::printf("run %d: outer %d,%d %dx%d\n", run, outer.x, outer.y, outer.w, outer.h);
        if (run == 1 && !xmessagePath.empty()) {
            // The click that activates the window and lands in the pronunciation line enters
            // it: the IPA line asks for the Japanese layout (group 4) over the Thai one.
            if (!x.waitGroup(1, 20, app.pid)) return fail("the Thai layout was not active at start");
            Child other{spawn({xmessagePath, "-geometry", "+0+0", "other application"}, env.data())};
            Window otherWin = None;
            for (int i = 0; i < 200 && otherWin == None; ++i) {
                for (unsigned long w :
                     windowListProperty(dpy, DefaultRootWindow(dpy), "_NET_CLIENT_LIST", XA_WINDOW)) {
                    const auto p = windowListProperty(dpy, w, "_NET_WM_PID", XA_CARDINAL);
                    if (w != win && (p.empty() || static_cast<pid_t>(p[0]) != app.pid)) otherWin = w;
                }
                if (otherWin == None) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (otherWin == None) return fail("the other application's window did not appear");
            Rect o;
            outerRect(dpy, otherWin, &o);
            clickAt(dpy, o.x + o.w / 2, o.y + 8);  // its title bar: it becomes active
            bool otherActive = false;
            for (int i = 0; i < 100 && !otherActive; ++i) {
                const auto act =
                    windowListProperty(dpy, DefaultRootWindow(dpy), "_NET_ACTIVE_WINDOW", XA_WINDOW);
                otherActive = !act.empty() && act[0] == otherWin;
                if (!otherActive) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!otherActive) return fail("the other application did not become active");
            int rx = 0, ry = 0;
            Window child = None;
            XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &rx, &ry, &child);
            clickAt(dpy, rx + 100, ry + 168);  // the pronunciation line of the inactive window
            if (!x.waitGroup(3, 10, app.pid)) {
                std::fprintf(stderr, "active group: %s\n", groupName(activeGroup(dpy)));
                return fail("the activating click into the pronunciation line did not enter it");
            }
            std::printf("activating click into the IPA line: group %s\n", groupName(activeGroup(dpy)));
        }
        if (run == 2) {
            if (outer.x != stored["MainFrmLeft"] || outer.y != stored["MainFrmTop"] ||
                outer.w != stored["MainFrmWidth"] || outer.h != stored["MainFrmHeight"]) {
                std::fprintf(stderr, "stored %d,%d %dx%d\n", stored["MainFrmLeft"], stored["MainFrmTop"],
                             stored["MainFrmWidth"], stored["MainFrmHeight"]);
                return fail("the window did not reopen at the stored outer rectangle");
            }
            // The chart: the tool bar's sixth button ("コー/カイ"), found by its caption's place.
            XWindowAttributes a{};
            XGetWindowAttributes(dpy, win, &a);
            int rx = 0, ry = 0;
            Window child = None;
            XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &rx, &ry, &child);
            Window chart = None;
            for (int bx = 200; bx <= 300 && chart == None; bx += 25) {
                clickAt(dpy, rx + bx, ry + 57);
                chart =
                    findByTitlePrefix(dpy, app.pid, "\xE3\x82\xB3\xE3\x83\xBC\xE3\x82\xAB\xE3\x82\xA4", 1.5);
            }
            if (chart == None) return fail("the alphabet chart did not open from the tool bar");
            const auto transientFor = windowListProperty(dpy, chart, "WM_TRANSIENT_FOR", XA_WINDOW);
            if (transientFor.empty() || transientFor[0] != win)
                return fail("the chart is not transient for the main window");
            // Click the main window's input area (left column, under the pronunciation line),
            // clear of the chart, which lies over the lower half.
            clickAt(dpy, rx + 60, ry + 170);
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            const int mainAt = stackIndex(dpy, win), chartAt = stackIndex(dpy, chart);
            std::printf("stacking: main %d, chart %d\n", mainAt, chartAt);
            if (chartAt < 0 || chartAt < mainAt) return fail("the chart fell behind the main window");
        }
        sendClose(dpy, win);
        const int rc = waitExit(app.pid, 30);
        app.pid = -1;
        if (rc != 0) {
            std::fprintf(stderr, "exit code %d\n", rc);
            return fail("the program did not end cleanly");
        }
        const auto now = storedGeometry(rng);
        if (now.size() != 4) return fail("the settings file holds no window rectangle");
        std::printf("run %d: stored %d,%d %dx%d\n", run, now.at("MainFrmLeft"), now.at("MainFrmTop"),
                    now.at("MainFrmWidth"), now.at("MainFrmHeight"));
        if (now.at("MainFrmLeft") != outer.x || now.at("MainFrmTop") != outer.y ||
            now.at("MainFrmWidth") != outer.w || now.at("MainFrmHeight") != outer.h)
            return fail("the stored rectangle is not the outer window");
        if (run == 2 && now != stored) return fail("the stored rectangle moved between two runs");
        stored = now;
    }
    std::printf("PASS\n");
    return 0;
}
