// A platform for tests: remembers every call, lets the test set what the "system" answers.
#pragma once

#include "platform/platform.h"

#include <map>
#include <set>

namespace quillora::platform {

class FakePlatform : public Platform {
public:
    struct Call {
        std::string name;     // "loadKeyboardLayout", "injectKey", ...
        std::u16string text;  // layout name, target, title ...
        std::int64_t a = 0;   // virtual key, window id ...
        std::int64_t b = 0;   // key down flag ...
    };

    Capabilities caps{true, true, true};
    std::u16string activeLayout = u"00000411";
    std::set<std::u16string> installedLayouts{u"00000411", u"0000041E", u"0001041E", u"00000409"};
    std::set<int> toggledKeys;
    WindowId foreground = 0;
    std::map<WindowId, std::u16string> titles;
    std::map<WindowId, WindowKind> kinds;  // windows not listed are Normal
    bool setForegroundResult = true;
    bool shellOpenResult = true;
    std::vector<Call> calls;

    // Number of recorded calls with the given name.
    int count(const std::string& name) const;
    void clearCalls() { calls.clear(); }
    // The layout names passed to loadKeyboardLayout, in call order.
    std::vector<std::u16string> loadedLayouts() const {
        std::vector<std::u16string> out;
        for (const Call& c : calls)
            if (c.name == "loadKeyboardLayout") out.push_back(c.text);
        return out;
    }

    Capabilities capabilities() const override { return caps; }
    std::u16string currentKeyboardLayoutName() override;
    bool loadKeyboardLayout(const std::u16string& name) override;
    bool isKeyToggled(int virtualKey) override;
    bool injectKey(int virtualKey, bool down) override;
    WindowId foregroundWindow() override;
    std::u16string windowTitle(WindowId window) override;
    bool setForegroundWindow(WindowId window) override;
    WindowKind windowKind(WindowId window) override;
    bool shellOpen(const std::u16string& target) override;
    // Recorded as "setInputMethodOpen" (a = window, b = open) and "setInputMethodKatakana".
    bool setInputMethodOpen(WindowId window, bool open) override;
    bool setInputMethodKatakana(WindowId window) override;
    bool inputMethodOpen = false;
    bool inputMethodKatakana = false;
};

}  // namespace quillora::platform
