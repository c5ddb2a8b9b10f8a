#include "platform/win32/win32_platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <imm.h>
#include <shellapi.h>

#include <cstdint>
#include <string>

namespace quillora::platform {

namespace {

const wchar_t* wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

class Win32Platform : public Platform {
public:
    Capabilities capabilities() const override { return {true, true, true}; }

    // --- keyboard layouts ---------------------------------------------------------------
    std::u16string currentKeyboardLayoutName() override {
        wchar_t buf[KL_NAMELENGTH + 41] = {};  // the 100-byte buffer the name always fitted in
        if (!GetKeyboardLayoutNameW(buf)) return {};
        return std::u16string(reinterpret_cast<const char16_t*>(buf));
    }

    bool loadKeyboardLayout(const std::u16string& name) override {
        // KLF_ACTIVATE (1). When the layout is not installed the system keeps the current one
        // (or hands back a substitute), so success means the requested one is now active.
        if (!LoadKeyboardLayoutW(wide(name), KLF_ACTIVATE)) return false;
        return currentKeyboardLayoutName() == name;
    }

    bool isKeyToggled(int virtualKey) override { return (GetKeyState(virtualKey) & 1) != 0; }

    // --- injected keys -----------------------------------------------------------------
    bool injectKey(int virtualKey, bool down) override {
        const auto scan = static_cast<BYTE>(MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC));
        keybd_event(static_cast<BYTE>(virtualKey), scan, down ? 0 : KEYEVENTF_KEYUP, 0);
        return true;
    }

    // --- windows of other applications ------------------------------------------------
    WindowId foregroundWindow() override {
        return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(GetForegroundWindow()));
    }

    std::u16string windowTitle(WindowId window) override {
        HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
        if (!h) return {};
        const int len = GetWindowTextLengthW(h);
        if (len <= 0) return {};
        std::wstring buf(static_cast<std::size_t>(len) + 1, L'\0');
        const int got = GetWindowTextW(h, buf.data(), len + 1);
        buf.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return std::u16string(buf.begin(), buf.end());
    }

    bool setForegroundWindow(WindowId window) override {
        HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
        if (!h || !IsWindow(h)) return false;
        if (IsIconic(h)) ShowWindow(h, SW_RESTORE);
        return SetForegroundWindow(h) != FALSE;
    }

    WindowKind windowKind(WindowId window) override {
        HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
        if (!h || !IsWindow(h)) return WindowKind::Gone;
        if (h == GetShellWindow()) return WindowKind::Desktop;
        wchar_t cls[64] = {};
        if (GetClassNameW(h, cls, 64) > 0 &&
            (std::wstring(cls) == L"Shell_TrayWnd" || std::wstring(cls) == L"Shell_SecondaryTrayWnd")) {
            return WindowKind::Dock;
        }
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (pid == GetCurrentProcessId()) return WindowKind::OwnProcess;
        return WindowKind::Normal;
    }

    // --- shell -----------------------------------------------------------------------------
    bool shellOpen(const std::u16string& target) override {
        const auto r = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", wide(target), nullptr, nullptr, SW_SHOWNORMAL));
        return r > 32;
    }

    // --- input method ----------------------------------------------------------------------
    // The input context belongs to the window; a window without one (the input method is
    // disabled for it) has nothing to switch.
    bool setInputMethodOpen(WindowId window, bool open) override {
        HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
        if (!h) return false;
        HIMC imc = ImmGetContext(h);
        if (!imc) return false;
        const bool ok = ImmSetOpenStatus(imc, open ? TRUE : FALSE) != FALSE;
        ImmReleaseContext(h, imc);
        return ok;
    }

    bool setInputMethodKatakana(WindowId window) override {
        HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
        if (!h) return false;
        HIMC imc = ImmGetContext(h);
        if (!imc) return false;
        DWORD conversion = 0, sentence = 0;
        ImmGetConversionStatus(imc, &conversion, &sentence);
        // Full-width katakana: native (Japanese) characters, katakana, full shape; the
        // romaji / kana typing and the sentence mode stay as the user set them.
        conversion &= ~static_cast<DWORD>(IME_CMODE_CHARCODE | IME_CMODE_SOFTKBD | IME_CMODE_NOCONVERSION |
                                          IME_CMODE_SYMBOL);
        conversion |= IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE;
        const bool ok = ImmSetConversionStatus(imc, conversion, sentence) != FALSE;
        ImmReleaseContext(h, imc);
        return ok;
    }

    bool openInTextEditor(const std::u16string& file) override {
        const std::u16string quoted = u"\"" + file + u"\"";
        const auto r = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", L"notepad.exe", wide(quoted), nullptr, SW_SHOWNORMAL));
        return r > 32;
    }
};

}  // namespace

std::unique_ptr<Platform> createWin32Platform() { return std::make_unique<Win32Platform>(); }

}  // namespace quillora::platform
