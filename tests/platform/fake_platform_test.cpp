/*
 * Checks that FakePlatform switches only to layouts listed in installedLayouts, keeps the current
 * layout after a refused load, and counts every call, including failed ones.
 */
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

using quillora::platform::FakePlatform;

TEST(FakePlatform, LoadsOnlyInstalledLayoutsAndRecordsEveryCall) {
    FakePlatform p;
    p.installedLayouts = {u"00000411", u"0000041E"};
    EXPECT_TRUE(p.loadKeyboardLayout(u"0000041E"));
    EXPECT_EQ(p.currentKeyboardLayoutName(), u"0000041E");
    EXPECT_FALSE(p.loadKeyboardLayout(u"0001041E"));
    EXPECT_EQ(p.currentKeyboardLayoutName(), u"0000041E");  // a failed load leaves it
    EXPECT_EQ(p.count("loadKeyboardLayout"), 2);
}
