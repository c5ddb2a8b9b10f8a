#include "pronunciation/engine/tone.h"

#include <gtest/gtest.h>

#include <string>

namespace quillora::yomi {
namespace {

// Every cell of the tone table: class (by a head letter) x state / mark.
TEST(Tone, ToneTable) {
    struct Row {
        const char* name;
        const char16_t* head;
        int deadShort, deadLong, m0, m1, m2, m3, m4;
    };
    const Row rows[] = {
        {"low", u"ค", 4, 3, 1, 3, 4, 0, 0},
        {"middle", u"ก", 2, 2, 1, 2, 3, 4, 5},
        {"high", u"ข", 2, 2, 5, 2, 3, 0, 0},
        {"none", u"ฤ", 1, 1, 1, 1, 1, 1, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GetToneNumber(r.head, 0, 1), r.deadShort);
        EXPECT_EQ(GetToneNumber(r.head, 0, 2), r.deadLong);
        const int live[] = {r.m0, r.m1, r.m2, r.m3, r.m4};
        for (int mm = 0; mm <= 4; ++mm) EXPECT_EQ(GetToneNumber(r.head, mm, 0), live[mm]) << mm;
        // A dead syllable does not look at the mark.
        for (int mm = 1; mm <= 4; ++mm) {
            EXPECT_EQ(GetToneNumber(r.head, mm, 1), r.deadShort);
            EXPECT_EQ(GetToneNumber(r.head, mm, 2), r.deadLong);
        }
    }
}

TEST(Tone, HeadsAndOddInput) {
    EXPECT_EQ(GetToneNumber(u"หม", 1, 0), 2);  // ห-led head: high class, mark 1 -> low
    EXPECT_EQ(GetToneNumber(u"หม", 0, 0), 5);  // live high -> rising
    EXPECT_EQ(GetToneNumber(u"กร", 4, 0), 5);  // cluster led by ก: middle class
    EXPECT_EQ(GetToneNumber(u"ค", 5, 0), 0);   // a mark number above 4
    EXPECT_EQ(GetToneNumber(u"ก", 5, 0), 0);
    EXPECT_EQ(GetToneNumber(u"ฦ", 5, 0), 1);
    EXPECT_EQ(GetToneNumber(u"", 0, 0), 1);  // no head at all: unclassed
    EXPECT_EQ(GetToneNumber(u"ฃ", 2, 0), 1);
}

TEST(Tone, Signs) {
    struct Case {
        int tn;
        const char16_t* tsp;
        const char16_t* tsk;
    };
    const Case cases[] = {
        {0, u"", u""},        {1, u"", u""},        {2, u"\u0300", u"_"}, {3, u"\u0302", u"↘"},
        {4, u"\u0301", u"¯"}, {5, u"\u030C", u"↗"}, {6, u"", u""},        {-1, u"", u""},
    };
    for (const auto& c : cases) {
        std::u16string tsp = u"x", tsk = u"x";
        GetToneSign(c.tn, tsp, tsk);
        EXPECT_EQ(tsp, c.tsp) << c.tn;
        EXPECT_EQ(tsk, c.tsk) << c.tn;
    }
}

TEST(Tone, Stops) {
    for (const char16_t* s : {u"k", u"t", u"p", u"Φ?"}) EXPECT_TRUE(IsSokuon2(s));
    for (const char16_t* s : {u"", u"n", u"m", u"ΦG", u"ΦY", u"ΦW", u"kh", u"u", u"ʔ"})
        EXPECT_FALSE(IsSokuon2(s));
}

}  // namespace
}  // namespace quillora::yomi
