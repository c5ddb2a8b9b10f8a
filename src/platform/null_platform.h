// The platform of last resort (no display, Wayland, headless): every capability is missing
// and every call fails quietly, so the callers fall back to what needs no system help.
#pragma once

#include "platform/platform.h"

namespace quillora::platform {

class NullPlatform : public Platform {
public:
    Capabilities capabilities() const override { return {}; }
    std::u16string currentKeyboardLayoutName() override { return u"00000409"; }
    bool loadKeyboardLayout(const std::u16string&) override { return false; }
    bool isKeyToggled(int) override { return false; }
    bool injectKey(int, bool) override { return false; }
    WindowId foregroundWindow() override { return 0; }
    std::u16string windowTitle(WindowId) override { return {}; }
    bool setForegroundWindow(WindowId) override { return false; }
    bool shellOpen(const std::u16string&) override { return false; }
};

}  // namespace quillora::platform
