// The one seam between Quillora and the operating system.
//
// Everything the program asks of the system (keyboard layouts, key state, injected keys,
// the foreground window, opening a document with the shell) goes through this interface,
// so windows and cores never call Win32 or Xlib themselves. Three implementations exist:
// win32/ (Windows), x11/ (Linux with an X server) and fake/ (tests; records every call).
//
// The interface deliberately uses only the standard library so toolkit-free cores may hold it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillora::platform {

// Opaque handle of a top-level window of any application (HWND on Windows, Window on X11).
using WindowId = std::uint64_t;

// Virtual key codes as the behaviour uses them (Windows numbering, also used on X11).
namespace vk {
inline constexpr int Back = 0x08;
inline constexpr int Return = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Capital = 0x14;  // Caps Lock
inline constexpr int Kana = 0x15;
inline constexpr int Space = 0x20;
inline constexpr int KeyV = 0x56;
}  // namespace vk

// What this system lets us do. Under Wayland or without a display some of it is missing and
// the callers say so plainly instead of pretending.
struct Capabilities {
    bool keyboardLayouts = false;   // read / switch the active keyboard layout
    bool injectKeys = false;        // synthesize key strokes for other windows
    bool foregroundWindow = false;  // read and raise other applications' windows
};

// What a top-level window is, as far as choosing a transfer destination goes: the desktop
// and the panels (task bar, start menu, docks) and this program's own windows are never one.
enum class WindowKind {
    Normal,
    Desktop,     // X11 _NET_WM_WINDOW_TYPE_DESKTOP; Windows: the shell's desktop window
    Dock,        // X11 _NET_WM_WINDOW_TYPE_DOCK; Windows: the task bar
    OwnProcess,  // a window of this very process
    Gone,        // the window no longer exists
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual Capabilities capabilities() const = 0;

    // --- keyboard layouts ---------------------------------------------------------------
    // Name of the active layout as eight hexadecimal digits ("0000041E", "00000411", ...).
    virtual std::u16string currentKeyboardLayoutName() = 0;
    // Loads and activates a layout by its eight-digit name. Returns false when the layout
    // is not available; the active layout is then left as it was.
    virtual bool loadKeyboardLayout(const std::u16string& name) = 0;
    // Toggle state of a lock key (vk::Capital): true when the lock is on.
    virtual bool isKeyToggled(int virtualKey) = 0;

    // --- injected keys -------------------------------------------------------------------
    // Synthesizes one key press or release system-wide (keybd_event / XTest).
    virtual bool injectKey(int virtualKey, bool down) = 0;

    // --- windows of other applications ------------------------------------------------
    virtual WindowId foregroundWindow() = 0;
    virtual std::u16string windowTitle(WindowId window) = 0;
    // Brings `window` to the front and gives it the keyboard; true only when it really became
    // the foreground window (a closed or refused window gives false).
    virtual bool setForegroundWindow(WindowId window) = 0;
    // The kind of a window (see WindowKind). Systems that cannot tell say Normal.
    virtual WindowKind windowKind(WindowId) { return WindowKind::Normal; }

    // --- shell ---------------------------------------------------------------------------
    // Opens a document or web address with the system's handler ("open" verb).
    virtual bool shellOpen(const std::u16string& target) = 0;

    // --- input method (the Japanese converter) -----------------------------------------
    // The input method of one of our own windows (`window`, its native handle): open or close
    // it, and put it into full-width katakana. Only Windows has such per-window states; the
    // other systems keep theirs and answer false.
    virtual bool setInputMethodOpen(WindowId window, bool open) {
        (void)window;
        (void)open;
        return false;
    }
    virtual bool setInputMethodKatakana(WindowId window) {
        (void)window;
        return false;
    }

    // Opens a text file in the system's text editor: Notepad on Windows, elsewhere the
    // desktop's default application for the file.
    virtual bool openInTextEditor(const std::u16string& file) { return shellOpen(file); }
};

// The implementation that suits the running system: Win32 on Windows, X11 when an X display
// is reachable, otherwise a null implementation that reports every capability as missing.
std::unique_ptr<Platform> createSystemPlatform();

}  // namespace quillora::platform
