// The X11 platform layer against a real X server (its own Xvfb): layout names and switching,
// a layout that is not configured, the start layout given back when it has no known name,
// Caps Lock, injected keys, the foreground window and its title, xdg-open's argument.
// Exit code 77 (skipped) only when Xvfb is not installed.
#include "xvfb_session.h"

#include "platform/platform.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>
#include <fstream>
#include <sstream>

using namespace xvfb_e2e;
using quillora::platform::Platform;
namespace vk = quillora::platform::vk;

namespace {

// Counts failed checks, so every check still runs after a failure. main returns 1 when this is not
// zero.
int failures = 0;

void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++failures;
}

// Copies each UTF-16 unit into one char. This is only faithful for ASCII, such as the eight-digit
// names printed in the messages.
std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// XCheckTypedWindowEvent does not block, so polling every 10 ms lets the deadline hold. Events of
// other types stay queued.
bool waitEvent(Display* dpy, Window w, int type, XEvent* out, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (XCheckTypedWindowEvent(dpy, w, type, out)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

int main() {
    Session x;
    if (const int rc = x.start(); rc != 0) return rc;
    Display* dpy = x.dpy;
    // Both variables must be set before createSystemPlatform, so the platform talks to this Xvfb
    // over xcb and not to a display inherited from the caller.
    setenv("DISPLAY", x.display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::unique_ptr<Platform> p = quillora::platform::createSystemPlatform();
    const auto caps = p->capabilities();
    check(caps.keyboardLayouts && caps.injectKeys && caps.foregroundWindow, "all capabilities on X11");

    // --- layouts ----------------------------------------------------------------------------
    check(p->currentKeyboardLayoutName() == u"00000409", "us is 00000409");
    struct Want {
        const char16_t* name;
        int group;
    } wants[] = {{u"0000041E", 1}, {u"0001041E", 2}, {u"00000411", 3}, {u"00000409", 0}};
    // Session configured us, th, th(pat), jp as groups 0 to 3. Each load must succeed, lock
    // exactly that group, and read back the same name. The last entry returns to us.
    for (const auto& w : wants) {
        const bool loaded = p->loadKeyboardLayout(w.name);
        const std::string what = "load " + narrow(w.name) + " locks group " + groupName(w.group);
        check(loaded && activeGroup(dpy) == w.group && p->currentKeyboardLayoutName() == w.name,
              what.c_str());
    }
    // Makes th active, so the next check can see that a failed load leaves group 1 in place.
    // 00000407 is not a name that any configured group yields.
    p->loadKeyboardLayout(u"0000041E");
    check(!p->loadKeyboardLayout(u"00000407") && activeGroup(dpy) == 1,
          "an unknown layout leaves the current group");

    // A start layout without an eight-digit name of its own still comes back.
    const pid_t sx =
        spawn({findInPath("setxkbmap"), "-display", x.display, "-layout", "de,th", "-variant", ","}, environ);
    // Reconfigures the same server to two groups, de and th, which leaves th(pat) unconfigured.
    // waitExit allows setxkbmap 20 s.
    check(sx > 0 && waitExit(sx, 20) == 0, "setxkbmap de,th");
    // Locks group 0 directly, so de is active when the start name is read. waitGroup then waits up
    // to 2 s for the server to report it.
    XkbLockGroup(dpy, XkbUseCoreKbd, 0);
    XSync(dpy, False);
    x.waitGroup(0, 2);
    const std::u16string init = p->currentKeyboardLayoutName();
    check(init == u"FFFFFFF0", "de is named after its group");
    check(p->loadKeyboardLayout(u"0000041E") && activeGroup(dpy) == 1, "th found in group 2");
    check(!p->loadKeyboardLayout(u"0001041E") && activeGroup(dpy) == 1,
          "th(pat) not configured: th stays active");
    check(p->loadKeyboardLayout(init) && activeGroup(dpy) == 0, "the de start layout is given back");

    // --- Caps Lock ------------------------------------------------------------------------
    check(!p->isKeyToggled(vk::Capital), "Caps Lock off");
    // A press and release toggles Caps Lock. The lock state is polled up to 100 times at 10 ms
    // intervals because it reaches the server asynchronously.
    p->injectKey(vk::Capital, true);
    p->injectKey(vk::Capital, false);
    XSync(dpy, False);
    bool on = false;
    for (int i = 0; i < 100 && !on; ++i) {
        on = p->isKeyToggled(vk::Capital);
        if (!on) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    check(on, "Caps Lock on after an injected press");
    // A second press and release toggles it back. Here a fixed 50 ms pause is used instead of
    // polling.
    p->injectKey(vk::Capital, true);
    p->injectKey(vk::Capital, false);
    XSync(dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    check(!p->isKeyToggled(vk::Capital), "Caps Lock off again");

    // --- windows --------------------------------------------------------------------------
    const Window root = DefaultRootWindow(dpy);
    // Sets _NET_WM_NAME as UTF-8 bytes and selects key, focus and structure events. It waits up to
    // 5 s for MapNotify, so the window is viewable before input focus is set on it.
    auto makeWindow = [&](const char* title) {
        Window w = XCreateSimpleWindow(dpy, root, 10, 10, 200, 100, 0, 0, 0xFFFFFF);
        XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False),
                        XInternAtom(dpy, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
        XSelectInput(dpy, w, KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask);
        XMapWindow(dpy, w);
        XEvent ev;
        waitEvent(dpy, w, MapNotify, &ev, 5);
        return w;
    };
    const Window a = makeWindow("メモ帳 ไทย");
    const Window b = makeWindow("Other");
    // No window manager runs here, so focus is set directly. foregroundWindow must then fall back
    // to the X input focus.
    XSetInputFocus(dpy, a, RevertToParent, CurrentTime);
    XSync(dpy, False);
    check(p->foregroundWindow() == a, "the focus window is the foreground without a window manager");
    check(p->windowTitle(a) == u"メモ帳 ไทย", "title read as UTF-8");
    const Atom netActive = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    XChangeProperty(dpy, root, netActive, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&b), 1);
    XSync(dpy, False);
    check(p->foregroundWindow() == b, "_NET_ACTIVE_WINDOW is preferred");
    XDeleteProperty(dpy, root, netActive);
    // setForegroundWindow must move the X input focus itself, which XGetInputFocus confirms.
    check(p->setForegroundWindow(b), "raise another window");
    Window focus = None;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    check(focus == b, "it has the focus");

    XEvent ev;
    // Drains KeyPress events already queued for b, so only the injected key can satisfy the check.
    while (XCheckTypedWindowEvent(dpy, b, KeyPress, &ev)) {}
    p->injectKey('V', true);
    p->injectKey('V', false);
    const bool got = waitEvent(dpy, b, KeyPress, &ev, 3);
    // Index 0 of XLookupKeysym is the unshifted symbol, so the virtual key 'V' is expected as
    // lowercase v.
    check(got && XLookupKeysym(&ev.xkey, 0) == XK_v, "an injected V reaches the focused window");

    // --- window kinds, and windows that are gone -------------------------------------------
    auto setType = [&](Window w, const char* type) {
        const Atom t = XInternAtom(dpy, type, False);
        XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&t), 1);
        XSync(dpy, False);
    };
    using quillora::platform::WindowKind;
    check(p->windowKind(a) == WindowKind::Normal, "an ordinary window is Normal");
    const Window desk = makeWindow("desktop");
    setType(desk, "_NET_WM_WINDOW_TYPE_DESKTOP");
    check(p->windowKind(desk) == WindowKind::Desktop, "_NET_WM_WINDOW_TYPE_DESKTOP is Desktop");
    const Window dock = makeWindow("panel");
    setType(dock, "_NET_WM_WINDOW_TYPE_DOCK");
    check(p->windowKind(dock) == WindowKind::Dock, "_NET_WM_WINDOW_TYPE_DOCK is Dock");
    const Window own = makeWindow("own");
    // Uses this test's own pid, the process the platform runs in, so windowKind reports
    // OwnProcess.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(dpy, own, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XSync(dpy, False);
    check(p->windowKind(own) == WindowKind::OwnProcess, "a window of this process is OwnProcess");
    // After the sync, b is an id the server no longer knows. The three calls below must each give
    // an empty result.
    XDestroyWindow(dpy, b);
    XSync(dpy, False);
    // A vanished window must not end the program (Xlib's default handler would exit on BadWindow).
    check(p->windowKind(b) == WindowKind::Gone, "a destroyed window is Gone");
    check(p->windowTitle(b).empty(), "a destroyed window has no title");
    check(!p->setForegroundWindow(b), "a destroyed window cannot be raised");
    // A window manager that says no window is active: none, not its focus holder.
    const Window none = None;
    XChangeProperty(dpy, root, netActive, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&none), 1);
    XSync(dpy, False);
    check(p->foregroundWindow() == 0, "_NET_ACTIVE_WINDOW None is no foreground window");
    XDeleteProperty(dpy, root, netActive);

    // --- shell ------------------------------------------------------------------------------
    // A stand-in xdg-open records its arguments; the target must arrive as one argument and
    // never as an option.
    const std::string bin = x.tmp + "/bin", out = x.tmp + "/args";
    // The script in a private bin writes each argument it receives in brackets, one per line, to
    // out.
    mkdir(bin.c_str(), 0700);
    {
        std::ofstream s(bin + "/xdg-open");
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << out << "'\n";
    }
    chmod((bin + "/xdg-open").c_str(), 0700);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    check(p->shellOpen(u"-x; touch pwned $(id)"), "shellOpen starts xdg-open");
    std::string args;
    // xdg-open runs on its own, so the file is polled up to 200 times at 10 ms until it has
    // content.
    for (int i = 0; i < 200 && args.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        args = ss.str();
    }
    // Exactly one bracketed line must arrive: the whole target prefixed with "./", so it cannot
    // start with '-' and is neither split nor expanded.
    check(args == "[./-x; touch pwned $(id)]\n", "the target is one argument, not an option");
    setenv("PATH", oldPath.c_str(), 1);

    // Destroys the platform while Xvfb still runs. Session x ends only when main returns.
    p.reset();
    std::printf(failures ? "FAILED (%d)\n" : "PASS\n", failures);
    return failures ? 1 : 0;
}
