/*
 * Runs the rounds of one word book. SetUpStudy resets the state and loads the askable items.
 * PrepareQuest shuffles item indexes into ZenArray and copies the first ten into QArray, and
 * StartFirstQuestion shows QArray[0]. Judge and Next then move ProIdx through the round until Next
 * reports the round or the run finished. StartNextRound loads the next ten from ZenArray, and
 * DisplayResults reads the shared counters.
 */
#include "exercises/core/exercise_round.h"

#include <random>
#include <utility>

namespace quillora::exercises {

namespace {

std::u16string Number(int v) {
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

}  // namespace

void ExerciseSession::InitialRen() {
    items.clear();
    Qnum = Games = xRound = ProIdx = RandIdx = Score = 0;
    EnoughFlg = false;
    ZenArray.clear();
    QArray.fill(0);
    current = Question{};
    FirstJudgeFlg = true;
}

// The session is reset before parsing, so a file without a header leaves it empty.
bool ExerciseSession::SetUpStudy(const std::vector<std::u16string>& lines, bool hintKana) {
    InitialRen();
    HintKanaFlg = hintKana;
    const wordbook::ParsedBook book = wordbook::ParseBookLines(lines);
    if (!book.hasHeader) return false;
    TC_Title = book.title;
    TC_Group = book.group;
    TC_Type = wordbook::NormaliseType(book.typeLine);
    type = wordbook::TypeOfKeyword(book.typeLine);
    items = book.items;
    Qnum = static_cast<int>(items.size());
    EnoughFlg = Qnum >= 10;
    return Qnum > 0;
}

void ExerciseSession::MakeShuffleZenArray(int n, std::uint64_t seed) {
    // Fisher-Yates with j = trunc(random * (i + 1)), random uniform in [0, 1).
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> random(0.0, 1.0);
    for (int i = n - 1; i >= 1; --i) {
        int j = static_cast<int>(random(gen) * (i + 1));
        if (j > i) j = i;  // guards the rounding of a value just below 1
        std::swap(ZenArray[static_cast<std::size_t>(i)], ZenArray[static_cast<std::size_t>(j)]);
    }
}

// Example: 25 items give Games=2, so only ZenArray[0..19] are ever asked. 4 items give n=10 and
// QArray holds a shuffle of 0..9 taken mod 4, so items 0 and 1 appear three times each and items 2
// and 3 twice each.
void ExerciseSession::PrepareQuest(std::uint64_t seed) {
    if (Qnum <= 0) return;
    const int n = EnoughFlg ? Qnum : 10;
    Games = EnoughFlg ? Qnum / 10 : 1;
    xRound = 1;
    ZenArray.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ZenArray[static_cast<std::size_t>(i)] = i;
    MakeShuffleZenArray(n, seed);
    // With fewer than ten words the round still has ten questions, and words repeat.
    for (int i = 0; i < 10; ++i)
        QArray[static_cast<std::size_t>(i)] = ZenArray[static_cast<std::size_t>(i)] % Qnum;
}

// An out-of-range index gives an empty Question. Memo is filled only for types other than
// Vocabulary.
Question ExerciseSession::GetQuest(int idx) const {
    Question q;
    if (idx < 0 || idx >= static_cast<int>(items.size())) return q;
    const wordbook::BookItem& it = items[static_cast<std::size_t>(idx)];
    q.NumStr = Number(idx + 1);
    q.question = it.japanese;
    const std::u16string field2 = wordbook::CRDecoder(it.pron);
    if (type != wordbook::ProblemType::Vocabulary) q.memo = field2;
    q.HintStr = HintKanaFlg ? it.kana : field2;
    q.Note = wordbook::CRDecoder(it.notes);
    q.CAnswer = it.word;
    return q;
}

void ExerciseSession::ShowQuest(int idx) { current = GetQuest(idx); }

void ExerciseSession::StartFirstQuestion() {
    RandIdx = QArray[0];
    ShowQuest(RandIdx);
    ProIdx = 1;
    FirstJudgeFlg = true;
}

// Only the first judgement of a question scores, at ten points, so a perfect round is 100. Later
// judgements of the same question give 2 or -2.
JudgeResult ExerciseSession::Judge(std::u16string_view answerText) {
    JudgeResult r;
    r.correct = wordbook::Trim(answerText) == current.CAnswer;
    if (r.correct && FirstJudgeFlg) {
        Score += 10;
        r.code = 1;
    } else if (r.correct) {
        r.code = 2;
    } else {
        r.code = FirstJudgeFlg ? -1 : -2;
    }
    FirstJudgeFlg = false;
    r.roundOver = ProIdx == 10;
    return r;
}

// ProIdx counts the questions shown so far, so QArray[ProIdx] is the next question. At 10 the
// round is finished.
NextStep ExerciseSession::Next() {
    FirstJudgeFlg = true;
    if (ProIdx < 10) {
        RandIdx = QArray[static_cast<std::size_t>(ProIdx)];
        ShowQuest(RandIdx);
        ProIdx += 1;
        return NextStep::Question;
    }
    return xRound == Games ? NextStep::AllDone : NextStep::AskNextRound;
}

// Round r reads ZenArray[10r-10] through ZenArray[10r-1], for example indexes 10 to 19 for round
// 2. Score is kept per round.
void ExerciseSession::StartNextRound() {
    xRound += 1;
    ProIdx = 0;
    for (int i = 0; i < 10; ++i)
        QArray[static_cast<std::size_t>(i)] = ZenArray[static_cast<std::size_t>(xRound * 10 + i - 10)];
    RandIdx = QArray[0];
    ShowQuest(RandIdx);
    Score = 0;
    ProIdx = 1;
    FirstJudgeFlg = true;
}

std::u16string ExerciseSession::RoundText() const {
    return u"Round: " + Number(xRound) + u"/" + Number(Games);
}

// Codes 1 and 2 are correct answers, shown red on the first try and green after it. Codes -1 and
// -2 are wrong answers, shown blue on the first try and green after it. Any code not listed gets a
// message chosen from ProIdx and xRound.
ResultView ExerciseSession::DisplayResults(int code) const {
    ResultView v;
    switch (code) {
    case 1:
    case 2:
        v.boxVisible = v.markVisible = true;
        v.frameWidth = 4;
        v.frameColor = v.markColor = code == 1 ? ResultColor::Red : ResultColor::Green;
        v.mark = u"正解";
        break;
    case -1:
    case -2:
        v.boxVisible = v.markVisible = true;
        v.frameWidth = 0;
        v.mark = u"間違い";
        v.markColor = code == -1 ? ResultColor::Blue : ResultColor::Green;
        break;
    case 100:
        // Shown after the tenth judgement: the box and mark of that judgement stay.
        v.boxVisible = v.markVisible = v.roundVisible = true;
        if (Score == 100) {
            v.roundText = u"Round" + Number(xRound) + u"のスコアは満点です！";
            v.roundColor = ResultColor::Red;
        } else {
            v.roundText = u"Round" + Number(xRound) + u"のスコアは" + Number(Score) + u"点です";
            v.roundColor = ResultColor::Green;
        }
        break;
    case 10:
        v.messageVisible = true;
        v.message = u"答えを入力し最後にエンターキーを押して下さい。";
        break;
    case 101:
        v.messageVisible = true;
        v.message = u"頑張って行きましょう。";
        break;
    case 102:
        v.messageVisible = true;
        v.message = u"お疲れさまでした。";
        break;
    default:
        v.messageVisible = true;
        if (ProIdx == 10)
            v.message = xRound == Games ? u"再スタートで問題提示順も変わります。" : u"挑戦を続けますか？";
        else if (ProIdx == 9) v.message = u"最後の問題です";
        else v.message = u"次の問題です";
        break;
    }
    return v;
}

}  // namespace quillora::exercises
