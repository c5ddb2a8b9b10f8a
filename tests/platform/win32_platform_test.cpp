// The Win32 platform under Wine, where Wine can answer: it starts, and asks the system for
// windows without failing. Keyboard layouts are not judged here (Wine accepts any name).
#ifdef _WIN32
#include "platform/platform.h"

#include <gtest/gtest.h>

namespace quillora::platform {
namespace {

TEST(Win32Platform, StartsWithEveryCapability) {
    const std::unique_ptr<Platform> p = createSystemPlatform();
    ASSERT_TRUE(p);
    const Capabilities c = p->capabilities();
    EXPECT_TRUE(c.keyboardLayouts && c.injectKeys && c.foregroundWindow);
    EXPECT_TRUE(p->windowTitle(0).empty());
    EXPECT_FALSE(p->setForegroundWindow(0));
    EXPECT_EQ(p->currentKeyboardLayoutName().size(), 8u);
}

}  // namespace
}  // namespace quillora::platform
#endif
