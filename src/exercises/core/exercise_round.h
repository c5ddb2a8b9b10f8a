// The exercise rounds without their window: the pool of questions of one word book, the shuffle,
// rounds of ten, judging and scoring, and what the result panel shows for each DisplayResults
// code. The page (TFExercises) draws this state and forwards the user's actions to it.
//
// Only item lines the word list shows (6 or 7 fields) become questions: a malformed line would
// otherwise be a question with an empty correct answer that an empty answer passes. So `Qnum`
// counts those items, not the lines after the header, and a question's `NumStr` is the number
// the word list shows for the word.
#pragma once

#include "wordbook/core/utx_format.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::exercises {

// One question, taken from one item (`GetQuest`).
struct Question {
    std::u16string CAnswer;   // field 1, the main-language word
    std::u16string question;  // field 4, the Japanese
    std::u16string memo;      // field 2 with its line breaks; shown at once for FB and CO
    std::u16string HintStr;   // field 3 (HintKanaFlg) or field 2
    std::u16string Note;      // field 5 with its line breaks
    std::u16string NumStr;    // the word's number in the word list
};

enum class ResultColor { Black, Red, Green, Blue };

// What the result panel shows after DisplayResults(code).
struct ResultView {
    bool boxVisible = false;  // Shape5, the black box
    int frameWidth = 0;       // its frame (pen) width
    ResultColor frameColor = ResultColor::Black;
    bool markVisible = false;  // Label6
    std::u16string mark;       // "正解" / "間違い"
    ResultColor markColor = ResultColor::Black;
    bool roundVisible = false;  // Label7, the round result
    std::u16string roundText;
    ResultColor roundColor = ResultColor::Black;
    bool messageVisible = false;  // Panel2's caption
    std::u16string message;
};

struct JudgeResult {
    bool correct = false;
    int code = 0;            // 1, 2, -1 or -2
    bool roundOver = false;  // the tenth question was judged: DisplayResults(100) follows
};

enum class NextStep {
    Question,      // the next question is on screen
    AllDone,       // every round of this run is done: confirm, then close the curtain
    AskNextRound,  // ask "次のラウンドに続けて行きますか？"
};

class ExerciseSession {
public:
    // InitialRen: everything back to the start.
    void InitialRen();

    // SetUpStudy3 after the file was read: the header and the questions of `lines` (every line
    // of the file). False when the file has no header or no item that can be asked; nothing is
    // prepared then.
    bool SetUpStudy(const std::vector<std::u16string>& lines, bool HintKanaFlg);
    // PrepareQuest with the shuffle seeded from `seed` (the window passes the clock).
    void PrepareQuest(std::uint64_t seed);
    // Start of the first question: RandIdx := QArray[0], ShowQuest, ProIdx := 1.
    void StartFirstQuestion();

    // Judging the trimmed answer against CAnswer, scoring the first judgement only.
    JudgeResult Judge(std::u16string_view answerText);
    // Next: moves to the next question while the round has one left; otherwise says what to ask.
    NextStep Next();
    // The user chose to go on: the next round's ten questions, the score back to 0.
    void StartNextRound();

    // The texts and colours of the result panel for a DisplayResults code in the current state.
    ResultView DisplayResults(int code) const;

    // "Round: 2/3"
    std::u16string RoundText() const;

    // --- state, named as the page's variables ---------------------------------------------
    std::u16string TC_Title, TC_Group, TC_Type;
    wordbook::ProblemType type = wordbook::ProblemType::Vocabulary;
    std::vector<wordbook::BookItem> items;  // the askable items, in file order
    int Qnum = 0;
    bool EnoughFlg = false;
    int Games = 0;
    int xRound = 0;
    int Score = 0;
    int ProIdx = 0;
    int RandIdx = 0;
    std::vector<int> ZenArray;
    std::array<int, 10> QArray{};
    bool FirstJudgeFlg = true;
    bool HintKanaFlg = false;
    Question current;

    // GetQuest/ShowQuest: the question of item idx (0-based into `items`).
    Question GetQuest(int idx) const;

private:
    void ShowQuest(int idx);
    void MakeShuffleZenArray(int n, std::uint64_t seed);
};

}  // namespace quillora::exercises
