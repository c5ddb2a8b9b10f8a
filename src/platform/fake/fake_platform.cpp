#include "platform/fake/fake_platform.h"

#include <algorithm>

namespace quillora::platform {

int FakePlatform::count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
}

std::u16string FakePlatform::currentKeyboardLayoutName() {
    calls.push_back({"currentKeyboardLayoutName", {}, 0, 0});
    return activeLayout;
}

bool FakePlatform::loadKeyboardLayout(const std::u16string& name) {
    calls.push_back({"loadKeyboardLayout", name, 0, 0});
    if (!installedLayouts.count(name)) return false;
    activeLayout = name;
    return true;
}

bool FakePlatform::isKeyToggled(int virtualKey) {
    calls.push_back({"isKeyToggled", {}, virtualKey, 0});
    return toggledKeys.count(virtualKey) != 0;
}

bool FakePlatform::injectKey(int virtualKey, bool down) {
    calls.push_back({"injectKey", {}, virtualKey, down ? 1 : 0});
    return caps.injectKeys;
}

WindowId FakePlatform::foregroundWindow() {
    calls.push_back({"foregroundWindow", {}, 0, 0});
    return foreground;
}

std::u16string FakePlatform::windowTitle(WindowId window) {
    calls.push_back({"windowTitle", {}, static_cast<std::int64_t>(window), 0});
    auto it = titles.find(window);
    return it == titles.end() ? std::u16string{} : it->second;
}

bool FakePlatform::setForegroundWindow(WindowId window) {
    calls.push_back({"setForegroundWindow", {}, static_cast<std::int64_t>(window), 0});
    if (setForegroundResult) foreground = window;
    return setForegroundResult;
}

WindowKind FakePlatform::windowKind(WindowId window) {
    calls.push_back({"windowKind", {}, static_cast<std::int64_t>(window), 0});
    auto it = kinds.find(window);
    return it == kinds.end() ? WindowKind::Normal : it->second;
}

bool FakePlatform::shellOpen(const std::u16string& target) {
    calls.push_back({"shellOpen", target, 0, 0});
    return shellOpenResult;
}

bool FakePlatform::setInputMethodOpen(WindowId window, bool open) {
    calls.push_back({"setInputMethodOpen", {}, static_cast<std::int64_t>(window), open ? 1 : 0});
    inputMethodOpen = open;
    return true;
}

bool FakePlatform::setInputMethodKatakana(WindowId window) {
    calls.push_back({"setInputMethodKatakana", {}, static_cast<std::int64_t>(window), 0});
    inputMethodKatakana = true;
    return true;
}

}  // namespace quillora::platform
