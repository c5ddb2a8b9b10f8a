// Exercise rounds: pool, shuffle, rounds of ten, judging and scoring, the result panel codes.
#include "exercises/core/exercise_round.h"

#include "../wordbook/search/temp_books.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quillora::exercises {
namespace {

using quillora::testing::Item;

// Builds a word book: three header lines (title, group, type), then `words` items.
// QuestionFieldsByTypeAndHint expects the second field to come back as "ipaAa\r\nline2", so the
// "#$0D" marker in that field is read as a line break.
std::vector<std::u16string> Book(int words, const std::u16string& type = u"語彙力増強") {
    std::vector<std::u16string> lines = {u"Title", u"Group", type};
    for (int i = 1; i <= words; ++i) {
        // Gives each word a two-letter suffix that is unique within the book. The first letter
        // cycles A–Z and the second counts completed cycles: i=1 gives "Aa", i=26 gives "Za", i=27
        // gives "Ab".
        const std::u16string n =
            std::u16string(1, u'A' + (i - 1) % 26) + std::u16string(1, u'a' + (i - 1) / 26);
        lines.push_back(Item(u"w" + n, u"ipa" + n + u"#$0Dline2", u"kana" + n, u"ja" + n, u"note" + n));
    }
    return lines;
}

// Plays a whole round, answering question i correctly when answerRight(i).
template <class F>
void PlayRound(ExerciseSession& s, F answerRight) {
    // Judges exactly ten questions and expects roundOver only on the tenth. Next is called only
    // between questions, so the step that follows the round (AskNextRound or AllDone) is left for
    // the caller to check.
    for (int q = 0; q < 10; ++q) {
        const JudgeResult r = s.Judge(answerRight(q) ? s.current.CAnswer : u"wrong");
        EXPECT_EQ(r.roundOver, q == 9);
        if (q < 9) {
            EXPECT_EQ(s.Next(), NextStep::Question);
        }
    }
}

// Each row gives the expected round count and EnoughFlg for a book size. Below ten words there is
// still one round, but EnoughFlg is false. From ten words up the count is words/10 rounded down:
// 25 words give 2 rounds and 30 give 3.
TEST(ExerciseRound, RoundsAndCoverageByBookSize) {
    const struct {
        int words, games;
        bool enough;
    } cases[] = {{3, 1, false}, {10, 1, true}, {25, 2, true}, {30, 3, true}};
    for (const auto& c : cases) {
        ExerciseSession s;
        ASSERT_TRUE(s.SetUpStudy(Book(c.words), false));
        s.PrepareQuest(42);
        s.StartFirstQuestion();
        EXPECT_EQ(s.Qnum, c.words);
        EXPECT_EQ(s.EnoughFlg, c.enough);
        EXPECT_EQ(s.Games, c.games);
        std::map<std::u16string, int> asked;
        for (int round = 1; round <= c.games; ++round) {
            EXPECT_EQ(s.xRound, round);
            for (int q = 0; q < 10; ++q) {
                // Counts how often each answer is asked across all rounds, so repeats and coverage
                // can be checked at the end.
                ++asked[s.current.CAnswer];
                s.Judge(s.current.CAnswer);
                if (q < 9) s.Next();
            }
            // After the tenth judge, Next either offers another round or ends the run, depending
            // on whether this was the last round.
            const NextStep step = s.Next();
            if (round < c.games) {
                EXPECT_EQ(step, NextStep::AskNextRound);
                s.StartNextRound();
            } else {
                EXPECT_EQ(step, NextStep::AllDone);
            }
        }
        if (c.words == 3) {
            // Ten questions from three words: each asked 3 or 4 times.
            ASSERT_EQ(asked.size(), 3u);
            for (const auto& [w, n] : asked) EXPECT_TRUE(n == 3 || n == 4) << n;
        } else {
            // Every question a different word; words beyond whole rounds are not asked.
            EXPECT_EQ(asked.size(), static_cast<std::size_t>(c.games * 10));
            for (const auto& [w, n] : asked) EXPECT_EQ(n, 1);
        }
    }
}

// Two sessions on the same 40-word book differ only in seed. Different orders show that the seed
// drives the shuffle, and 40 distinct entries show that no word is dropped or repeated.
TEST(ExerciseRound, ShuffleDependsOnTheSeedAndIsAPermutation) {
    ExerciseSession a, b;
    ASSERT_TRUE(a.SetUpStudy(Book(40), false));
    ASSERT_TRUE(b.SetUpStudy(Book(40), false));
    a.PrepareQuest(1);
    b.PrepareQuest(2);
    EXPECT_NE(a.ZenArray, b.ZenArray);
    EXPECT_EQ(std::set<int>(a.ZenArray.begin(), a.ZenArray.end()).size(), 40u);
}

// Result codes traced here: 1 means the first judge is right (+10 points). 2 means right after an
// earlier judge on the same question (no points). -1 is the first wrong judge and -2 a repeated
// wrong one.
TEST(ExerciseRound, ScoringAndResultCodes) {
    ExerciseSession s;
    ASSERT_TRUE(s.SetUpStudy(Book(12), false));
    s.PrepareQuest(7);
    s.StartFirstQuestion();
    const std::u16string right = s.current.CAnswer;
    // Blanks around the answer do not matter, capitals do.
    JudgeResult r = s.Judge(u" \t" + right + u"  ");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(s.Score, 10);
    r = s.Judge(right);  // judged again: correct but no points
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(s.Score, 10);
    s.Next();
    // Every answer starts with "w", so this input differs from the answer only in the case of its
    // first letter. It must still be judged wrong.
    r = s.Judge(u"W" + s.current.CAnswer.substr(1));
    EXPECT_EQ(r.code, -1);
    r = s.Judge(u"still wrong");
    EXPECT_EQ(r.code, -2);
    r = s.Judge(s.current.CAnswer);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(s.Score, 10);
}

// Each correct answer is worth 10 points, so 7 of 10 gives 70. A full round shows a red "full
// marks" text, and anything less shows the points in green. Book(20) gives two rounds, so after
// round 1 code 0 asks whether to continue.
TEST(ExerciseRound, RoundResultTexts) {
    const struct {
        int right;
        std::u16string text;
        ResultColor color;
    } cases[] = {{10, u"Round1のスコアは満点です！", ResultColor::Red},
                 {7, u"Round1のスコアは70点です", ResultColor::Green}};
    for (const auto& c : cases) {
        ExerciseSession s;
        ASSERT_TRUE(s.SetUpStudy(Book(20), false));
        s.PrepareQuest(3);
        s.StartFirstQuestion();
        PlayRound(s, [&](int q) { return q < c.right; });
        // Code 100 asks for the round-result part of the view; the result is read before Next
        // moves on.
        const ResultView v = s.DisplayResults(100);
        EXPECT_TRUE(v.roundVisible);
        EXPECT_EQ(v.roundText, c.text);
        EXPECT_EQ(v.roundColor, c.color);
        EXPECT_EQ(s.DisplayResults(0).message, u"挑戦を続けますか？");
        // The second round starts at 0 points and reads "Round: 2/2".
        ASSERT_EQ(s.Next(), NextStep::AskNextRound);
        s.StartNextRound();
        // The score is per round: StartNextRound resets it to 0 before the second round's
        // questions.
        EXPECT_EQ(s.Score, 0);
        EXPECT_EQ(s.RoundText(), u"Round: 2/2");
        EXPECT_EQ(s.ProIdx, 1);
    }
}

// With Book(10) there is only one round. At the first question, code 0 gives the plain "next
// question" message, unlike the ProIdx cases checked below.
TEST(ExerciseRound, DisplayResultsTable) {
    ExerciseSession s;
    ASSERT_TRUE(s.SetUpStudy(Book(10), false));
    s.PrepareQuest(1);
    s.StartFirstQuestion();
    const struct {
        int code;
        bool box;
        int frame;
        ResultColor frameColor;
        std::u16string mark;
        ResultColor markColor;
        std::u16string message;
    } cases[] = {
        {1, true, 4, ResultColor::Red, u"正解", ResultColor::Red, u""},
        {2, true, 4, ResultColor::Green, u"正解", ResultColor::Green, u""},
        {-1, true, 0, ResultColor::Black, u"間違い", ResultColor::Blue, u""},
        {-2, true, 0, ResultColor::Black, u"間違い", ResultColor::Green, u""},
        {10, false, 0, ResultColor::Black, u"", ResultColor::Black,
         u"答えを入力し最後にエンターキーを押して下さい。"},
        {101, false, 0, ResultColor::Black, u"", ResultColor::Black, u"頑張って行きましょう。"},
        {102, false, 0, ResultColor::Black, u"", ResultColor::Black, u"お疲れさまでした。"},
        {0, false, 0, ResultColor::Black, u"", ResultColor::Black, u"次の問題です"},
    };
    for (const auto& c : cases) {
        // markVisible and messageVisible are expected to follow exactly whether the mark and the
        // message are non-empty.
        const ResultView v = s.DisplayResults(c.code);
        EXPECT_EQ(v.boxVisible, c.box) << c.code;
        EXPECT_EQ(v.frameWidth, c.frame) << c.code;
        EXPECT_EQ(v.frameColor, c.frameColor) << c.code;
        EXPECT_EQ(v.mark, c.mark) << c.code;
        EXPECT_EQ(v.markVisible, !c.mark.empty()) << c.code;
        EXPECT_EQ(v.markColor, c.markColor) << c.code;
        EXPECT_EQ(v.messageVisible, !c.message.empty()) << c.code;
        EXPECT_EQ(v.message, c.message) << c.code;
    }
    // Code 0 says what comes: the last question, or after the round the end of this run.
    s.ProIdx = 9;
    EXPECT_EQ(s.DisplayResults(0).message, u"最後の問題です");
    s.ProIdx = 10;
    EXPECT_EQ(s.DisplayResults(0).message, u"再スタートで問題提示順も変わります。");
}

// For "語彙力増強" the memo stays empty and the hint is the pronunciation field, or the kana field when
// hintKana is set. The two other types put the pronunciation field in both memo and hint. GetQuest
// works directly on word index 0, and NumStr is 1-based.
TEST(ExerciseRound, QuestionFieldsByTypeAndHint) {
    const struct {
        std::u16string type;
        bool hintKana;
        std::u16string memo, hint;
    } cases[] = {
        {u"語彙力増強", false, u"", u"ipaAa\r\nline2"},
        {u"語彙力増強", true, u"", u"kanaAa"},
        {u"Fill_in_the_Blank", false, u"ipaAa\r\nline2", u"ipaAa\r\nline2"},
        {u"作文問題", false, u"ipaAa\r\nline2", u"ipaAa\r\nline2"},
    };
    for (const auto& c : cases) {
        ExerciseSession s;
        ASSERT_TRUE(s.SetUpStudy(Book(1, c.type), c.hintKana));
        const Question q = s.GetQuest(0);
        EXPECT_EQ(q.CAnswer, u"wAa");
        EXPECT_EQ(q.question, u"jaAa");
        EXPECT_EQ(q.memo, c.memo);
        EXPECT_EQ(q.HintStr, c.hint);
        EXPECT_EQ(q.Note, u"noteAa");
        EXPECT_EQ(q.NumStr, u"1");
    }
}

// A line without 6 or 7 fields is no question: an empty answer must never pass, and the
// word numbers follow the word list.
TEST(ExerciseRound, MalformedLinesAreNotAsked) {
    // Between the header and the end lie a line without quotes, a valid item, an eight-field
    // quoted line, a second valid item and an empty line. Only the two items count, so Qnum is 2.
    std::vector<std::u16string> lines = {u"T",
                                         u"G",
                                         u"語彙力増強",
                                         u"just some words",
                                         Item(u"ก", u"", u"", u"一"),
                                         u"\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\"",
                                         Item(u"ข", u"", u"", u"二"),
                                         u""};
    ExerciseSession s;
    ASSERT_TRUE(s.SetUpStudy(lines, false));
    EXPECT_EQ(s.Qnum, 2);
    s.PrepareQuest(5);
    s.StartFirstQuestion();
    for (int q = 0; q < 10; ++q) {
        EXPECT_FALSE(s.current.CAnswer.empty());
        // An empty answer must be judged wrong (first judge, so -1), even though malformed lines
        // would parse to empty answers. NumStr stays 1 and 2, skipping the bad lines in between.
        EXPECT_EQ(s.Judge(u"").code, -1);
        EXPECT_EQ(s.current.NumStr, s.current.CAnswer == u"ก" ? u"1" : u"2");
        if (q < 9) s.Next();
    }
    // Nothing askable at all: no round.
    ExerciseSession none;
    // A header followed only by a bad line, or a header with no item lines at all, gives no
    // askable word, so SetUpStudy fails.
    EXPECT_FALSE(none.SetUpStudy({u"T", u"G", u"語彙力増強", u"bad"}, false));
    EXPECT_FALSE(none.SetUpStudy({u"T", u"G"}, false));
}

}  // namespace
}  // namespace quillora::exercises
