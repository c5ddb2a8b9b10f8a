// End to end against a real X server: the program switches the server's XKB group.
//
// Starts its own Xvfb (a free display picked by the server itself), configures four groups
// with setxkbmap (us, th, th(pat), jp), starts the program on that display with a private home,
// and checks through XkbGetState that
//   - at start the selected Thai layout (th, group 2) becomes active,
//   - F3 switches to jp (group 4) and F3 again back to th,
//   - keys typed meanwhile are read by the active layout (d is ก on th, d on jp),
//   - closing the main window gives back the group active before the start (us).
// Exit code 77 (skipped) only when Xvfb is not installed.
//
// Usage: xvfb_layout_e2e <path of the quillora program>
#include "xvfb_session.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace xvfb_e2e;

namespace {

long cardinalProperty(Display* dpy, Window w, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1, False, XA_CARDINAL, &type, &format,
                           &n, &after, &data) == Success &&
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

void pressCtrl(Display* dpy, KeySym sym) {
    const KeyCode ctrl = XKeysymToKeycode(dpy, XK_Control_L);
    XTestFakeKeyEvent(dpy, ctrl, True, CurrentTime);
    pressKey(dpy, sym);
    XTestFakeKeyEvent(dpy, ctrl, False, CurrentTime);
    XSync(dpy, False);
}

// The CLIPBOARD's text as UTF-8 (empty when nobody answers).
std::string clipboardText(Display* dpy) {
    const Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    const Atom prop = XInternAtom(dpy, "QUILLORA_E2E_CLIP", False);
    XConvertSelection(dpy, clipboard, utf8, prop, w, CurrentTime);
    XSync(dpy, False);
    std::string text;
    XEvent ev;
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < until) {
        if (XCheckTypedWindowEvent(dpy, w, SelectionNotify, &ev)) {
            if (ev.xselection.property != None) {
                Atom type = None;
                int format = 0;
                unsigned long n = 0, after = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(dpy, w, prop, 0, 65536, True, AnyPropertyType, &type, &format, &n,
                                       &after, &data) == Success &&
                    data) {
                    text.assign(reinterpret_cast<char*>(data), n);
                    XFree(data);
                }
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XDestroyWindow(dpy, w);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <quillora program>\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];

    Session x;
    if (const int rc = x.start(); rc != 0) return rc;
    Display* dpy = x.dpy;

    // The program, on that display, with a private home.
    EnvVars vars = x.privateEnv();
    vars.emplace_back("PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    EnvBlock env(vars);
    Child child{spawn({program}, env.data())};
    if (child.pid < 0) return fail("cannot start the program");

    // Shown: the input area was entered with Kedmanee selected -> th.
    if (!x.waitGroup(1, 60, child.pid)) {
        std::fprintf(stderr, "active group: %s\n", groupName(activeGroup(dpy)));
        return fail("the Thai layout did not become active at start");
    }
    Window win = None;
    for (int i = 0; i < 400 && win == None; ++i) {
        win = findProgramWindow(dpy, child.pid);
        if (win == None) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (win == None) return fail("the main window did not appear");
    std::printf("start: group %s\n", groupName(activeGroup(dpy)));

    // Keys go to the main window: no window manager here, so give it the focus ourselves.
    XWindowAttributes wa{};
    XGetWindowAttributes(dpy, win, &wa);
    XWarpPointer(dpy, None, win, 0, 0, 0, 0, wa.width / 2, wa.height / 3);
    XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
    XSync(dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // Keys typed into the input area are read by the active group: d is ก on Kedmanee.
    pressKey(dpy, XK_d);

    // F3 -> Japanese, F3 -> Thai again.
    pressKey(dpy, XK_F3);
    if (!x.waitGroup(3, 10, child.pid)) {
        std::fprintf(stderr, "active group: %s\n", groupName(activeGroup(dpy)));
        return fail("F3 did not switch to jp");
    }
    std::printf("F3: group %s\n", groupName(activeGroup(dpy)));
    // ... and d is d on the Japanese layout.
    pressKey(dpy, XK_d);
    pressCtrl(dpy, XK_a);
    pressCtrl(dpy, XK_c);
    // The copy is done once the program owns the clipboard; a busy machine may take a while.
    std::string typed;
    for (int i = 0; i < 100 && typed.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        typed = clipboardText(dpy);
    }
    std::printf("typed: %s\n", typed.c_str());
    if (typed != "\u0E01d") return fail("typed keys were not read by the active layout");
    pressKey(dpy, XK_F3);
    if (!x.waitGroup(1, 10, child.pid)) {
        std::fprintf(stderr, "active group: %s\n", groupName(activeGroup(dpy)));
        return fail("F3 again did not switch back to th");
    }
    std::printf("F3: group %s\n", groupName(activeGroup(dpy)));

    // Close the main window as a window manager would.
    sendClose(dpy, win);
    const int rc = waitExit(child.pid, 30);
    if (rc == -1) return fail("the program did not end after its window was closed");
    child.pid = -1;
    if (rc != 0) {
        std::fprintf(stderr, "exit code %d\n", rc);
        return fail("the program did not end cleanly");
    }
    if (!x.waitGroup(0, 2)) {
        std::fprintf(stderr, "active group: %s\n", groupName(activeGroup(dpy)));
        return fail("closing did not give back the us layout active at start");
    }
    std::printf("closed: group %s\nPASS\n", groupName(activeGroup(dpy)));
    return 0;
}
