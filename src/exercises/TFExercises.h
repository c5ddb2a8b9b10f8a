// The "練習問題" page of the main window: the word-book box and Start above the exercise frame
// (TFExercises: score strip, question panel, result panel), the curtain that covers the frame
// between exercises, and the three animation timers. The rounds themselves are
// ExerciseSession's; this page draws its state and forwards the user's actions to it.
#pragma once

#include "app/FeatureContext.h"
#include "exercises/core/exercise_round.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace quillora::exercises {

// A filled rectangle with a frame (the shapes of the frame: score box, progress, result box).
class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent, QColor brush = Qt::white, QColor pen = Qt::black, int penWidth = 1);
    void setBrush(QColor c);
    void setPen(QColor c, int width);
    QColor brush() const { return brush_; }
    QColor pen() const { return pen_; }
    int penWidth() const { return penWidth_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor brush_, pen_;
    int penWidth_;
};

// The frame FExercises1, its controls under the names the behaviour gives them.
class TFExercises : public QWidget {
    Q_OBJECT
public:
    explicit TFExercises(QWidget* parent = nullptr);

    // score strip
    TShape* Shape1;
    QLabel* Label5;  // "score"
    QLabel* Label1;  // the score
    TShape* Shape2;  // black progress area
    TShape* Shape3;  // green track
    TShape* Shape4;  // lime bar
    QLabel* Label2;  // "Round: x/y"
    QLabel* Label3;  // "10"
    QLabel* Label4;  // question number
    QPushButton* NextBtn;
    // question panel
    QWidget* Panel1;
    QLineEdit* LabeledEdit1;  // the question
    QLabel* LabeledEdit1Label;
    QPlainTextEdit* Memo1;
    QLabel* Label8;           // memo label
    QPushButton* HintBtn;     // "見る"
    QLineEdit* LabeledEdit2;  // the answer
    QLabel* LabeledEdit2Label;
    QPushButton* JudgeBtn;    // "判定"
    QLineEdit* LabeledEdit3;  // the correct answer
    QLabel* LabeledEdit3Label;
    // result panel
    QWidget* Panel2;
    QLabel* Panel2Caption;  // the message line
    TShape* Shape5;         // result box
    QLabel* Label6;         // result mark
    QLabel* Label7;         // round result
    QLabel* FeedbackLabel;  // where a wrong answer differs
    QPushButton* EditBtn;   // "編集"
    QPushButton* BikoBtn;   // "備考"

    static constexpr int StripHeight = 50;

protected:
    void resizeEvent(QResizeEvent*) override;

signals:
    void resized();
};

// The page and its handlers, owned by the main window's exercise page.
class MainFrmExercises : public QObject {
    Q_OBJECT
public:
    explicit MainFrmExercises(const app::FeatureContext& ctx);

    QComboBox* ComboBox3() const { return comboBox3_; }
    QPushButton* StartBtn() const { return startBtn_; }
    QWidget* Panel11() const { return panel11_; }  // the curtain
    TFExercises* FExercises1() const { return frame_; }
    QTimer* Timer1() const { return timer1_; }
    QTimer* Timer2() const { return timer2_; }
    QTimer* Timer3() const { return timer3_; }
    ExerciseSession& session() { return s_; }
    const QStringList& FLBox() const { return FLBox_; }
    // The file of the book being drilled (kept here, not in the word list's open book: the word
    // list is emptied while a book is drilled, and a register there must not write into it).
    QString studyFile() const { return studyFile_; }
    // Seed of the next shuffle; by default the clock (tests fix it).
    std::function<std::uint64_t()> seedSource;

    // --- the behaviour's routines ------------------------------------------------------------
    void CopyToRenCombo();
    void ComboBox3Change();
    void StartBtnClick();
    void JudgeBtnClick();
    void HintBtnClick();
    void NextBtnClick();
    void EditBtnClick();
    void BikoBtnClick();
    void ArrangeCompo();
    void DrawUpperPanel();
    void DrawProgress();
    void DrawScore();
    void DrawRound();
    void DisplayResults(int code);
    void ShutCurtain();
    // The main window's entry points.
    void PageChanged(int index);
    void MainWindowResized();
    void FontChanged();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void ShowQuest();
    void layoutFrame();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    QFont mainFont(int points, bool bold) const;

    app::FeatureContext ctx_;
    ExerciseSession s_;
    QStringList FLBox_;
    QString studyFile_;
    QWidget* page_ = nullptr;
    QComboBox* comboBox3_ = nullptr;
    QPushButton* startBtn_ = nullptr;
    QWidget* framePanel_ = nullptr;  // the lower panel of page 1 that holds the frame
    TFExercises* frame_ = nullptr;
    QWidget* panel11_ = nullptr;
    bool curtainAligned_ = true;
    int lastHeight_ = -1;  // page-area height at the last animation tick
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    QTimer* timer3_ = nullptr;
};

// Puts the exercise page into the main window's lower page 1 and connects its entry points
// (page switch, resize, font change, folder change). Called once by WireMainWindow.
MainFrmExercises* WireExercises(const app::FeatureContext& ctx);
MainFrmExercises* Exercises(QObject& window);

}  // namespace quillora::exercises
