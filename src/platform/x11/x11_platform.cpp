/*
 * Implements the Platform interface on an X display. Keyboard layouts are read and switched
 * through XKB groups, key presses are faked with XTest, and other programs' windows are found,
 * named, classified and activated through EWMH root and window properties, falling back to core
 * input focus. createX11Platform opens the display, and X11Platform owns it until it is destroyed.
 * All requests go over that one connection. A process-wide error handler counts that connection's
 * errors in gErrors, so exists() can tell that a window vanished without Xlib ending the process.
 * Each xdg-open started by shellOpen is kept as a child process and reaped on later calls and at
 * destruction.
 */
#include "platform/x11/x11_platform.h"

#include "common/utf8.h"
#include "platform/x11/xkb_layout_names.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The process environment, handed unchanged to xdg-open so that it sees the same DISPLAY and
// desktop settings as this program.
extern char** environ;

namespace quillora::platform {

namespace {

using x11::kMaxGroups;

using text::FromUtf8;
using text::ToUtf8;

// One window property, read whole up to `length` 32-bit units and freed with the object.
// Items of format 32 come as longs (Atom, Window), as Xlib hands them to clients.
class WindowProperty {
public:
    // XGetWindowProperty fills type, format and count even when the property is missing (type
    // None, count 0), so callers check both read() and type. Only a failed request leaves data_
    // null. `after` (the bytes left unread) is ignored: a longer property is simply cut at
    // `length` units.
    WindowProperty(Display* dpy, Window w, Atom name, long length, Atom wanted) {
        unsigned long after = 0;
        if (XGetWindowProperty(dpy, w, name, 0, length, False, wanted, &type, &format, &count, &after,
                               &data_) != Success)
            data_ = nullptr;
    }
    ~WindowProperty() {
        // Owning the buffer lets every early return in the callers free it.
        if (data_) XFree(data_);
    }
    // Copying is deleted because two objects would free the same buffer.
    WindowProperty(const WindowProperty&) = delete;
    WindowProperty& operator=(const WindowProperty&) = delete;

    // True when the request succeeded, even if the property was absent; the type and count tell
    // which.
    bool read() const { return data_ != nullptr; }
    template <typename T>
    const T* items() const {
        // Callers pick T to match the format they checked: char for format 8, and long-sized Atom,
        // Window or long for format 32.
        return reinterpret_cast<const T*>(data_);
    }

    Atom type = None;
    int format = 0;
    unsigned long count = 0;

private:
    unsigned char* data_ = nullptr;
};

// Windows virtual keys -> X keysyms for the keys the program injects or asks about.
KeySym keysymOf(int vk) {
    // Letters map to lowercase keysyms; XKeysymToKeycode finds the same physical key either way.
    // For example 'C' (0x43) gives XK_a + 2, that is XK_c.
    if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
    // Virtual keys 0x70 to 0x7B are F1 to F12: 0x75 gives XK_F1 + 5, XK_F6.
    if (vk >= 0x70 && vk <= 0x7B) return XK_F1 + (vk - 0x70);
    switch (vk) {
    case 0x08: return XK_BackSpace;
    case 0x09: return XK_Tab;
    case 0x0D: return XK_Return;
    case 0x10: return XK_Shift_L;
    case 0x11: return XK_Control_L;
    case 0x12: return XK_Alt_L;
    case 0x14: return XK_Caps_Lock;
    case 0x1B: return XK_Escape;
    case 0x20: return XK_space;
    case 0x21: return XK_Prior;
    case 0x22: return XK_Next;
    case 0x23: return XK_End;
    case 0x24: return XK_Home;
    case 0x25: return XK_Left;
    case 0x26: return XK_Up;
    case 0x27: return XK_Right;
    case 0x28: return XK_Down;
    case 0x2D: return XK_Insert;
    case 0x2E: return XK_Delete;
    case 0x90: return XK_Num_Lock;
    case 0x91: return XK_Scroll_Lock;
    // Any key not listed cannot be injected; injectKey then returns false.
    default: return NoSymbol;
    }
}

// Another program's window can vanish between two of our requests. Xlib's default error
// handler ends the process on the first BadWindow, so errors on our own connection are only
// counted here; errors on any other connection go to the handler that was there before.
Display* gOwnDisplay = nullptr;
// Grows by one for each error on our connection; callers compare it before and after a synced
// request.
unsigned long gErrors = 0;
XErrorHandler gPreviousHandler = nullptr;

// Returns 0 for our own errors so that Xlib carries on. Errors on other connections keep their
// earlier behaviour.
int onXError(Display* d, XErrorEvent* e) {
    if (d == gOwnDisplay) {
        ++gErrors;
        return 0;
    }
    return gPreviousHandler ? gPreviousHandler(d, e) : 0;
}

void installErrorHandler(Display* d) {
    // The handler is installed once per process, but each new platform object points gOwnDisplay
    // at its own connection.
    static std::once_flag once;
    gOwnDisplay = d;
    // XSetErrorHandler returns the handler it replaces, which onXError forwards to.
    std::call_once(once, [] { gPreviousHandler = XSetErrorHandler(onXError); });
}

class X11Platform : public Platform {
public:
    explicit X11Platform(Display* d) : dpy_(d) {
        installErrorHandler(dpy_);
        // major and minor go in as the library's XKB version; XkbQueryExtension is true only when
        // the server supports a compatible one.
        int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        xkb_ = XkbQueryExtension(dpy_, &opcode, &event, &error, &major, &minor);
        int ev = 0, er = 0, ma = 0, mi = 0;
        // Without XTest, injectKey refuses every key.
        xtest_ = XTestQueryExtension(dpy_, &ev, &er, &ma, &mi);
    }
    ~X11Platform() override {
        // Finished xdg-open children are collected before the display closes; children still
        // running are left alone.
        reapChildren();
        // A later platform object may already own the handler's display slot; it is cleared only
        // when it still names this connection.
        if (gOwnDisplay == dpy_) gOwnDisplay = nullptr;
        XCloseDisplay(dpy_);
    }

    // Reports XKB and XTest support as probed in the constructor; the third capability is always
    // true here.
    Capabilities capabilities() const override { return {xkb_, xtest_, true}; }

    // --- keyboard layouts ---------------------------------------------------------------
    std::u16string currentKeyboardLayoutName() override {
        // With no XKB there are no groups to read, so the US layout name is reported.
        if (!xkb_) return u"00000409";
        const int g = activeGroup();
        const auto groups = groupLayouts();
        // A known layout gives its fixed name. Any other layout gives "FFFFFFF" plus the group
        // digit, e.g. "FFFFFFF2" for an unknown layout in group 2, which loadKeyboardLayout maps
        // back to that group.
        return x11::LayoutNameOf(groups[g], g);
    }

    bool loadKeyboardLayout(const std::u16string& name) override {
        if (!xkb_) return false;
        const int active = activeGroup();
        const auto groups = groupLayouts();
        // A group that is already active and holds the layout wins, so an active "th" group is
        // never swapped for another "th" group.
        const int g = x11::GroupForLayoutName(name, groups, active);
        if (g < 0) {
            // Not configured: keep the current layout, as the system would, and say so once
            // in the log so a missing "th" or "jp" group can be found.
            const std::string xkb = x11::XkbLayoutForName(name);
            // Prints, for example, "keyboard layout 0000041E (XKB th) is not configured…"; unknown
            // names print without the XKB part.
            std::fprintf(stderr,
                         "quillora: keyboard layout %s%s%s%s is not configured on this display; keeping the "
                         "current one\n",
                         ToUtf8(name).c_str(), xkb.empty() ? "" : " (XKB ", xkb.c_str(),
                         xkb.empty() ? "" : ")");
            return false;
        }
        if (g != active) {
            // Locks the core keyboard to group g, which is the same as the user switching layout.
            XkbLockGroup(dpy_, XkbUseCoreKbd, static_cast<unsigned>(g));
            // XSync waits until the server has applied the lock, so keys sent right after this
            // call are read in the new layout.
            XSync(dpy_, False);
        }
        // Also true when the wanted layout was already active and nothing was sent.
        return true;
    }

    bool isKeyToggled(int virtualKey) override {
        if (!xkb_) return false;
        XkbStateRec st{};
        if (XkbGetState(dpy_, XkbUseCoreKbd, &st) != Success) return false;
        // Caps Lock is always the core Lock modifier.
        if (virtualKey == vk::Capital) return (st.locked_mods & LockMask) != 0;
        if (virtualKey == 0x90) {
            // Num Lock has no fixed modifier bit; the keymap says which one it is. A zero mask
            // means no key is bound to it, and it is reported as off.
            const unsigned mask = XkbKeysymToModifiers(dpy_, XK_Num_Lock);
            return mask != 0 && (st.locked_mods & mask) != 0;
        }
        return false;
    }

    // --- injected keys -----------------------------------------------------------------
    bool injectKey(int virtualKey, bool down) override {
        // Each key is sent as a separate down or up event; the caller pairs them.
        if (!xtest_) return false;
        const KeySym sym = keysymOf(virtualKey);
        if (sym == NoSymbol) return false;
        const KeyCode code = XKeysymToKeycode(dpy_, sym);
        if (code == 0) return false;
        // CurrentTime sends the event at once, with no delay.
        XTestFakeKeyEvent(dpy_, code, down ? True : False, CurrentTime);
        // XFlush sends the request without waiting for a reply, unlike XSync.
        XFlush(dpy_);
        return true;
    }

    // --- windows of other applications ------------------------------------------------
    WindowId foregroundWindow() override {
        const Window root = DefaultRootWindow(dpy_);
        const Atom netActive = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
        // One 32-bit unit is enough: the property holds a single window.
        const WindowProperty active(dpy_, root, netActive, 1, XA_WINDOW);
        // A window manager that publishes the active window and says "none" means none: its
        // own focus holder is no window of an application.
        if (active.read() && active.type == XA_WINDOW)
            return active.format == 32 && active.count == 1 ? active.items<Window>()[0] : None;
        // No window manager that publishes the active window: the focus window's top level.
        Window focus = None;
        // With no EWMH active-window property, the core input focus is used. It is often a child
        // widget window, so it is walked up to its top level.
        int revert = 0;
        XGetInputFocus(dpy_, &focus, &revert);
        // PointerRoot means focus follows the pointer over the root, with no one window holding
        // it; 0 is "no window" for callers.
        if (focus == None || focus == PointerRoot) return 0;
        return topLevelOf(focus);
    }

    // Tries the UTF-8 _NET_WM_NAME first and falls back to WM_NAME. An empty string means window
    // 0, no title or a failed conversion.
    std::u16string windowTitle(WindowId window) override {
        if (window == 0) return {};
        const Atom netName = XInternAtom(dpy_, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
        // 1024 units is 4096 bytes of title. With format 8, count is a byte count and the text is
        // not NUL-terminated, hence the explicit length.
        const WindowProperty name(dpy_, window, netName, 1024, utf8);
        if (name.read() && name.type == utf8 && name.count > 0)
            return FromUtf8(std::string(name.items<char>(), name.count));
        XTextProperty prop{};
        if (XGetWMName(dpy_, window, &prop) && prop.value) {
            char** list = nullptr;
            int count = 0;
            std::u16string title;
            // Negative results are Xlib conversion errors; zero or more means converted (a
            // positive value counts characters that could not be converted). Only the first string
            // of the list is used.
            if (Xutf8TextPropertyToTextList(dpy_, &prop, &list, &count) >= Success && list && count > 0) {
                title = FromUtf8(list[0]);
            }
            if (list) XFreeStringList(list);
            XFree(prop.value);
            return title;
        }
        return {};
    }

    bool setForegroundWindow(WindowId window) override {
        // A window that is already gone is rejected before any request is sent to it.
        if (window == 0 || !exists(window)) return false;
        const Window root = DefaultRootWindow(dpy_);
        const bool ewmh = supportsNetActiveWindow();
        if (ewmh) {
            XEvent ev{};
            ev.xclient.type = ClientMessage;
            ev.xclient.window = window;
            ev.xclient.message_type = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
            ev.xclient.format = 32;
            // The client message follows EWMH: the window manager receives it on the root and
            // decides whether to activate. The second field is the user-action time.
            ev.xclient.data.l[0] = 2;  // source: a pager-like tool acting for the user
            ev.xclient.data.l[1] = CurrentTime;
            // These masks are what a window manager selects on the root, so it receives the
            // request.
            XSendEvent(dpy_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
        } else {
            // Without EWMH, the window is raised and focused directly; RevertToParent hands focus
            // to its parent if it is unmapped.
            XRaiseWindow(dpy_, window);
            XSetInputFocus(dpy_, window, RevertToParent, CurrentTime);
        }
        // Flushes the request and lets any BadWindow be counted before polling starts.
        XSync(dpy_, False);
        // The window manager may refuse or the window may be going away: success is the
        // window being active, seen within two seconds (a busy desktop can be slow).
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (;;) {
            // Polls every 10 ms. It stops early with false if the window disappears, so a closed
            // window does not cost the full two seconds.
            if (isActive(window, ewmh)) return true;
            if (std::chrono::steady_clock::now() > until || !exists(window)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Classifies a window for the caller: gone, desktop, dock, one of this process's windows, or
    // normal.
    WindowKind windowKind(WindowId window) override {
        if (window == 0 || !exists(window)) return WindowKind::Gone;
        const Atom typeAtom = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE", False);
        const Atom desktop = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
        const Atom dock = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE_DOCK", False);
        WindowKind kind = WindowKind::Normal;
        // Reads up to 32 type atoms; a window may list several in order of preference.
        const WindowProperty types(dpy_, window, typeAtom, 32, XA_ATOM);
        for (unsigned long i = 0; types.read() && types.format == 32 && i < types.count; ++i) {
            // Desktop wins whatever its position in the list; dock is taken only while no desktop
            // was seen.
            const Atom a = types.items<Atom>()[i];
            if (a == desktop) kind = WindowKind::Desktop;
            else if (a == dock && kind == WindowKind::Normal) kind = WindowKind::Dock;
        }
        if (kind != WindowKind::Normal) return kind;
        // Windows that publish this process's PID as _NET_WM_PID belong to this program.
        // cardinal's -1 for a missing PID never matches a real pid.
        if (cardinal(window, "_NET_WM_PID") == static_cast<long>(getpid())) return WindowKind::OwnProcess;
        return WindowKind::Normal;
    }

    // --- shell -----------------------------------------------------------------------------
    bool shellOpen(const std::u16string& target) override {
        // Reaping on each call stops finished xdg-open processes from piling up as zombies.
        reapChildren();
        if (target.empty()) return false;
        std::string arg = ToUtf8(target);
        // Keeps xdg-open from reading a target like "-x" as an option: it becomes "./-x". URLs and
        // absolute paths are unchanged.
        if (arg[0] == '-') arg = "./" + arg;  // never read as an option
        // The target is one argument of xdg-open; no shell ever sees it.
        char prog[] = "xdg-open";
        char* argv[] = {prog, arg.data(), nullptr};
        pid_t pid = 0;
        // posix_spawnp looks xdg-open up on PATH. Success means only that it started, not that the
        // target opened.
        if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0) return false;
        // Kept so reapChildren can collect its exit status later.
        children_.push_back(pid);
        return true;
    }

private:
    // Returns the locked XKB group, or 0 when the state cannot be read or the group is beyond the
    // four that groupLayouts fills.
    int activeGroup() {
        XkbStateRec st{};
        if (XkbGetState(dpy_, XkbUseCoreKbd, &st) != Success) return 0;
        return st.group < kMaxGroups ? st.group : 0;
    }

    // Reads the keymap's symbols name (such as "pc+us+th:2") and splits it into one layout per
    // group. Every entry stays empty when XKB, the names or the atom are unavailable.
    std::array<std::string, kMaxGroups> groupLayouts() {
        std::array<std::string, kMaxGroups> groups;
        XkbDescPtr desc = XkbAllocKeyboard();
        if (!desc) return groups;
        if (XkbGetNames(dpy_, XkbSymbolsNameMask, desc) == Success && desc->names &&
            desc->names->symbols != None) {
            if (char* name = XGetAtomName(dpy_, desc->names->symbols)) {
                groups = x11::GroupLayoutsFromSymbols(name);
                XFree(name);
            }
        }
        // Frees the names read into desc along with desc itself.
        XkbFreeKeyboard(desc, 0, True);
        return groups;
    }

    bool supportsNetActiveWindow() {
        const Atom supported = XInternAtom(dpy_, "_NET_SUPPORTED", False);
        const Atom netActive = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
        // Scans up to 4096 atoms of _NET_SUPPORTED on the root for _NET_ACTIVE_WINDOW.
        const WindowProperty atoms(dpy_, DefaultRootWindow(dpy_), supported, 4096, XA_ATOM);
        for (unsigned long i = 0; atoms.read() && i < atoms.count; ++i)
            if (atoms.items<Atom>()[i] == netActive) return true;
        return false;
    }

    // Whether the window still exists (a request on it raises no error).
    bool exists(Window w) {
        // The same check works for any window: a BadWindow on a vanished one is counted by
        // onXError rather than ending the process.
        const unsigned long before = gErrors;
        XWindowAttributes a{};
        const Status ok = XGetWindowAttributes(dpy_, w, &a);
        // Errors arrive asynchronously; XSync makes any error from this request reach the handler
        // before the count is compared.
        XSync(dpy_, False);
        return ok != 0 && gErrors == before;
    }

    bool isActive(Window w, bool ewmh) {
        // Under EWMH the window manager's own record is the truth; focus may sit on a child or on
        // the manager's frame.
        if (ewmh) return foregroundWindow() == w;
        Window focus = None;
        int revert = 0;
        XGetInputFocus(dpy_, &focus, &revert);
        // Focus on the window itself or on any window inside its top level counts as active.
        return focus != None && focus != PointerRoot && (focus == w || topLevelOf(focus) == w);
    }

    long cardinal(Window w, const char* name) {
        const WindowProperty p(dpy_, w, XInternAtom(dpy_, name, False), 1, XA_CARDINAL);
        // Returns the single 32-bit CARDINAL value, or -1 when the property is missing, typed
        // differently or not one item.
        return p.read() && p.type == XA_CARDINAL && p.format == 32 && p.count == 1 ? p.items<long>()[0] : -1;
    }

    // Climbs parents until the next one is the root, so under a reparenting window manager the
    // result is its frame. Returns 0 when XQueryTree fails, for example on a vanished window.
    WindowId topLevelOf(Window w) {
        const Window root = DefaultRootWindow(dpy_);
        for (;;) {
            Window r = None, parent = None;
            Window* kids = nullptr;
            unsigned int nk = 0;
            if (!XQueryTree(dpy_, w, &r, &parent, &kids, &nk)) return 0;
            // XQueryTree always allocates the child list; only the parent is needed.
            if (kids) XFree(kids);
            if (parent == root || parent == None) return w;
            w = parent;
        }
    }

    void reapChildren() {
        std::vector<pid_t> running;
        for (pid_t pid : children_) {
            int status = 0;
            // WNOHANG returns 0 for a child still running. Children that exited are reaped by this
            // call, and pids that error are dropped too.
            if (waitpid(pid, &status, WNOHANG) == 0) running.push_back(pid);
        }
        // Keeps only the children that are still running.
        children_.swap(running);
    }

    Display* dpy_;
    bool xkb_ = false;
    bool xtest_ = false;
    std::vector<pid_t> children_;
};

}  // namespace

std::unique_ptr<Platform> createX11Platform() {
    Display* d = XOpenDisplay(nullptr);
    // XOpenDisplay(nullptr) uses the DISPLAY environment variable; without a reachable display
    // there is no X11 platform.
    if (!d) return nullptr;
    return std::make_unique<X11Platform>(d);
}

}  // namespace quillora::platform
