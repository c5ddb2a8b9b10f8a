// The hexadecimal code checker: four upper-case digits and " /" per UTF-16 code unit.
#include "app/core/code_values.h"

#include <gtest/gtest.h>

using quillora::app::CodeValues;

TEST(CodeValues, EveryCodeUnitInOrder) {
    EXPECT_EQ(CodeValues(u"กา"), u"0E01 /0E32 /");
    EXPECT_EQ(CodeValues(u"\r\n"), u"000D /000A /");
    EXPECT_EQ(CodeValues(u"a\uFFFF"), u"0061 /FFFF /");
    EXPECT_EQ(CodeValues(u"\U0001F600"), u"D83D /DE00 /");  // a pair shows as its two units
    EXPECT_EQ(CodeValues(u""), u"");
}
