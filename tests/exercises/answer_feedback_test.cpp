// Where a wrong answer differs, by Thai character cluster.
#include "exercises/core/answer_feedback.h"

#include <gtest/gtest.h>

namespace quillora::exercises {
namespace {

// A tone mark stays with its consonant, the vowel combination of the second word stays one
// cluster, and a leading vowel such as เ is a cluster of its own. Empty text gives no clusters.
TEST(AnswerFeedback, ClustersComeFromIcu) {
    EXPECT_EQ(SplitClusters(u"ก่า"), (std::vector<std::u16string>{u"ก่", u"า"}));
    EXPECT_EQ(SplitClusters(u"น้ำ"), (std::vector<std::u16string>{u"น้ำ"}));
    EXPECT_EQ(SplitClusters(u"เกี๊ยว"), (std::vector<std::u16string>{u"เ", u"กี๊", u"ย", u"ว"}));
    EXPECT_TRUE(SplitClusters(u"").empty());
}

// Each pair differs in one cluster. position is the 1-based cluster index, expected comes from the
// correct text and given from the answer. Missing has an empty given and Extra an empty expected;
// Latin letters are compared the same way.
TEST(AnswerFeedback, KindOfDifference) {
    const struct {
        std::u16string answer, correct;
        ClusterDiff::Kind kind;
        int position;
        std::u16string expected, given;
    } cases[] = {
        {u"ก่า", u"ก้า", ClusterDiff::ToneDiffers, 1, u"ก้", u"ก่"},
        {u"ไมม", u"ไม่ม", ClusterDiff::ToneMissing, 2, u"ม่", u"ม"},
        {u"ม้า", u"มา", ClusterDiff::ToneExtra, 1, u"ม", u"ม้"},
        {u"กีน", u"กิน", ClusterDiff::MarkDiffers, 1, u"กิ", u"กี"},
        {u"แก", u"เก", ClusterDiff::VowelDiffers, 1, u"เ", u"แ"},
        {u"ขา", u"คา", ClusterDiff::ConsonantDiffers, 1, u"ค", u"ข"},
        {u"ขอคุณ", u"ขอบคุณ", ClusterDiff::Missing, 3, u"บ", u""},
        {u"มาา", u"มา", ClusterDiff::Extra, 2, u"", u"า"},
        {u"aple", u"apple", ClusterDiff::Missing, 2, u"p", u""},
        {u"1", u"ก", ClusterDiff::CharDiffers, 1, u"ก", u"1"},
    };
    for (const auto& c : cases) {
        const std::vector<ClusterDiff> d = CompareByCluster(c.answer, c.correct);
        ASSERT_EQ(d.size(), 1u) << c.position;
        EXPECT_EQ(d[0].kind, c.kind) << d[0].position;
        EXPECT_EQ(d[0].position, c.position);
        EXPECT_EQ(d[0].expected, c.expected);
        EXPECT_EQ(d[0].given, c.given);
    }
    EXPECT_TRUE(CompareByCluster(u"สวัสดี", u"สวัสดี").empty());
}

// The sentence names the cluster number, the expected cluster and the answer's cluster. Five
// differing letters give exactly three line breaks, with the text ending in an ellipsis.
TEST(AnswerFeedback, JapaneseSentences) {
    EXPECT_EQ(FeedbackText(CompareByCluster(u"ก่า", u"ก้า")),
              u"1文字目「ก้」: 声調記号が違います（解答は「ก่」）");
    EXPECT_EQ(FeedbackText(CompareByCluster(u"มาา", u"มา")), u"解答の2文字目「า」は余分です");
    // Several differences, at most three lines.
    const std::u16string many = FeedbackText(CompareByCluster(u"abcde", u"vwxyz"));
    EXPECT_EQ(std::count(many.begin(), many.end(), u'\n'), 3);
    EXPECT_EQ(many.substr(many.size() - 1), u"…");
}

}  // namespace
}  // namespace quillora::exercises
