// The "練習問題" page in the wired main window, offscreen: choosing a book raises the page,
// Start opens the curtain, judging by Enter, scoring, hints, feedback on a wrong answer, a
// whole round to its end, the edit button, and the entry points (resize, page switch).
#include "../app/mainfrm_test_base.h"
#include "../app/window_test_util.h"

#include "exercises/TFExercises.h"
#include "wordbook/MainFrmWordBook.h"
#include "wordbook/TModFrm.h"
#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace quillora::app;
using namespace quillora::exercises;
using namespace quillora::wordbook;

class ExercisesTest : public MainFrmTestBase {
    Q_OBJECT

private:
    MainFrmExercises* ex() { return Exercises(*frm_); }
    TFExercises& f() { return *ex()->FExercises1(); }

    // A book of `n` words wN / jaN / kanaN in the current folder; `extra` lines go first.
    void writeBook(const QString& file, int n, const QStringList& extra = {}) {
        std::vector<std::u16string> lines = {u"練習用", u"テスト", u"語彙力増強"};
        for (const QString& e : extra) lines.push_back(e.toStdU16String());
        for (int i = 1; i <= n; ++i) {
            const QString s = QString::number(i);
            lines.push_back((QStringLiteral("\"w%1\",\"ipa%1\",\"kana%1\",\"ja%1\",\"note%1\",\"\"").arg(s))
                                .toStdU16String());
        }
        const QString path = WordBooks(*frm_)->CatFolder + "/" + file;
        QVERIFY(
            ReplaceFileAtomically(std::filesystem::path(path.toStdU16String()), EncodeUtxLines(lines)).ok);
    }

    // The answer of the question on screen: "jaN" asks "wN".
    QString rightAnswer() { return "w" + f().LabeledEdit1->text().mid(2); }

    void answer(const QString& text) {
        f().LabeledEdit2->setFocus();
        f().LabeledEdit2->setText(text);
        QTest::keyClick(f().LabeledEdit2, Qt::Key_Return);
    }

    // Switches to page 1, chooses `file` and starts; waits for both animations.
    void startBook(const QString& file) {
        frm_->PageControl1()->setCurrentIndex(1);
        const int i = ex()->FLBox().indexOf(file);
        QVERIFY(i >= 0);
        ex()->ComboBox3()->setCurrentIndex(i);
        emit ex()->ComboBox3()->activated(i);
        QVERIFY(ex()->StartBtn()->isEnabled());
        QTRY_VERIFY(!ex()->Timer1()->isActive());
        QCOMPARE(frm_->lowerPageHeight(), frm_->lowerPageFullHeight());
        QTest::mouseClick(ex()->StartBtn(), Qt::LeftButton);
        QVERIFY(!ex()->StartBtn()->isEnabled());
        QTRY_VERIFY(!ex()->Timer3()->isActive());
        QVERIFY(!ex()->Panel11()->isVisible());
    }

private slots:
    void init() {
        QVERIFY(prepareHome());
        QVERIFY(startWindow());
    }
    void cleanup() { tearDown(); }

    void wholeRoundWithScoreHintsAndFeedback() {
        writeBook("twelve.utx", 12);
        frm_->resize(800, 680);  // room for the whole frame (pictures for the docs)
        QTest::qWait(50);
        WordBooks(*frm_)->SearchCatFolder3();
        ex()->seedSource = [] { return 99u; };
        startBook("twelve.utx");
        QCOMPARE(f().Label2->text(), QStringLiteral("Round: 1/1"));
        QCOMPARE(f().Label4->text(), QStringLiteral("1"));
        QVERIFY(f().LabeledEdit1->text().startsWith("ja"));
        QVERIFY(f().LabeledEdit2->hasFocus());
        QVERIFY(!f().NextBtn->isEnabled());

        // Hint: the kana (HintKanaFlg is on by default).
        QVERIFY(f().HintBtn->isVisible() && f().HintBtn->isEnabled());
        QTest::mouseClick(f().HintBtn, Qt::LeftButton);
        QCOMPARE(f().Memo1->toPlainText(), "kana" + f().LabeledEdit1->text().mid(2));

        // Question 1 right with blanks around it: 10 points, red "正解".
        answer("  " + rightAnswer() + " ");
        QCOMPARE(f().Label6->text(), QStringLiteral("正解"));
        QCOMPARE(f().Label1->text(), QStringLiteral("10"));
        QCOMPARE(f().LabeledEdit3->text(), rightAnswer());
        QVERIFY(f().NextBtn->isEnabled());
        QVERIFY(f().EditBtn->isVisible());
        QVERIFY(f().BikoBtn->isVisible());
        QVERIFY(f().FeedbackLabel->text().isEmpty());

        // Question 2 wrong: "間違い", where it differs, and no points for a later right answer.
        QTest::mouseClick(f().NextBtn, Qt::LeftButton);
        QCOMPARE(f().Label4->text(), QStringLiteral("2"));
        QCOMPARE(f().Panel2Caption->text(), QStringLiteral("次の問題です"));
        const QString right = rightAnswer();
        answer(right + "x");
        QCOMPARE(f().Label6->text(), QStringLiteral("間違い"));
        QVERIFY(f().FeedbackLabel->text().contains(QStringLiteral("余分")));
        answer(right);
        QCOMPARE(f().Label6->text(), QStringLiteral("正解"));
        QCOMPARE(f().Label1->text(), QStringLiteral("10"));

        // Eight more right answers: 90 points, the round's result in green.
        for (int q = 3; q <= 10; ++q) {
            QTest::mouseClick(f().NextBtn, Qt::LeftButton);
            QCOMPARE(f().Label4->text(), QString::number(q));
            answer(rightAnswer());
        }
        QVERIFY(f().Label7->isVisible());
        QCOMPARE(f().Label7->text(), QStringLiteral("Round1のスコアは90点です"));
        maybeShot(frm_.get(), "exercise-result.png");
        // 12 words make one round: Next ends the run and closes the curtain.
        QTest::mouseClick(f().NextBtn, Qt::LeftButton);
        QCOMPARE(dialogs_->informations.value(0),
                 QStringLiteral("この単語帳は全問チャレンジしたので、一旦終了します。"));
        QVERIFY(ex()->Panel11()->isVisible());
        QVERIFY(!ex()->StartBtn()->isEnabled());
        // The word list was not given the drilled book.
        QVERIFY(!WordBooks(*frm_)->book().IsOpen());
    }

    // A Thai answer with the wrong tone mark is pointed out by character cluster.
    void thaiToneMistakeIsPointedOut() {
        const std::vector<std::u16string> lines = {u"タイ語の基本", u"名詞", u"語彙力増強",
                                                   u"\"ไม้\",\"máay\",\"マーイ\",\"木\",\"声調に注意\",\"\""};
        const QString path = WordBooks(*frm_)->CatFolder + "/thai.utx";
        QVERIFY(
            ReplaceFileAtomically(std::filesystem::path(path.toStdU16String()), EncodeUtxLines(lines)).ok);
        frm_->resize(800, 680);
        QTest::qWait(50);
        WordBooks(*frm_)->SearchCatFolder3();
        startBook("thai.utx");
        QCOMPARE(f().LabeledEdit1->text(), QStringLiteral("木"));
        answer(QStringLiteral("ไม่"));
        QCOMPARE(f().Label6->text(), QStringLiteral("間違い"));
        QCOMPARE(f().FeedbackLabel->text(),
                 QStringLiteral("2文字目「ม้」: 声調記号が違います（解答は「ม่」）"));
        QCOMPARE(f().LabeledEdit3->text(), QStringLiteral("ไม้"));
        maybeShot(frm_.get(), "exercise-round.png");
        // A new input font while the page is shown: the layout follows, the question stays.
        frm_->settings().UsrMainFont = u"DejaVu Sans";
        emit frm_->mainFontChanged();
        QCOMPARE(f().LabeledEdit2->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(f().LabeledEdit1->text(), QStringLiteral("木"));
        QCOMPARE(f().LabeledEdit2->text(), QStringLiteral("ไม่"));
        QVERIFY(f().EditBtn->isVisible());
    }

    void linesWithoutSixFieldsAreNeverAsked() {
        writeBook("broken.utx", 0, {"no quotes here", "\"a\",\"b\""});
        writeBook("mixed.utx", 1, {"broken line"});
        WordBooks(*frm_)->SearchCatFolder3();
        frm_->PageControl1()->setCurrentIndex(1);
        const int i = ex()->FLBox().indexOf("broken.utx");
        QVERIFY(i >= 0);  // the catalogue counts its lines, so it is offered
        ex()->ComboBox3()->setCurrentIndex(i);
        emit ex()->ComboBox3()->activated(i);
        QTest::mouseClick(ex()->StartBtn(), Qt::LeftButton);
        QCOMPARE(dialogs_->warnings.value(0), QStringLiteral("この単語帳には出題できる単語がありません。"));
        QVERIFY(ex()->Panel11()->isVisible());

        startBook("mixed.utx");
        for (int q = 1; q <= 10; ++q) {
            QCOMPARE(f().LabeledEdit1->text(), QStringLiteral("ja1"));
            answer("");
            QCOMPARE(f().Label6->text(), QStringLiteral("間違い"));
            QTest::mouseClick(f().NextBtn, Qt::LeftButton);
        }
    }

    void editButtonOpensTheWordInTheEditWindow() {
        writeBook("edit.utx", 3, {"a malformed line"});
        WordBooks(*frm_)->SearchCatFolder3();
        startBook("edit.utx");
        const QString word = rightAnswer();
        answer(word);
        QString shown;
        auto ran = onModal<TModFrm>([&shown](TModFrm* d) {
            shown = d->LabeledEdit1()->text();
            d->reject();
        });
        QTest::mouseClick(f().EditBtn, Qt::LeftButton);
        QCOMPARE(frm_->PageControl1()->currentIndex(), 0);
        QCOMPARE(QString::fromStdU16String(WordBooks(*frm_)->book().TC_File), QStringLiteral("edit.utx"));
        QTRY_VERIFY_WITH_TIMEOUT(*ran, 5000);
        // The malformed line does not shift the number: the edit window shows the drilled word.
        QCOMPARE(shown, word);
    }

    void resizeAndPageSwitchCloseTheCurtain() {
        writeBook("ten.utx", 10);
        WordBooks(*frm_)->SearchCatFolder3();
        startBook("ten.utx");
        // Another class while the page is shown: the box is refilled and the curtain closes.
        frm_->ComboBox4()->setCurrentIndex(1);
        emit frm_->ComboBox4()->activated(1);
        QVERIFY(ex()->Panel11()->isVisible());
        QVERIFY(ex()->FLBox().isEmpty());
        QCOMPARE(ex()->ComboBox3()->placeholderText(), QStringLiteral("単語帳がありません。"));
        frm_->ComboBox4()->setCurrentIndex(0);
        emit frm_->ComboBox4()->activated(0);
        QVERIFY(ex()->FLBox().contains("ten.utx"));
        startBook("ten.utx");
        frm_->resize(frm_->width() + 40, frm_->height() + 30);
        QTRY_VERIFY(ex()->Panel11()->isVisible());
        QVERIFY(!ex()->StartBtn()->isEnabled());
        QCOMPARE(frm_->lowerPageHeight(), frm_->lowerPageFullHeight());
        // Back to the word list: the page area shrinks to its stored height.
        frm_->PageControl1()->setCurrentIndex(0);
        QTRY_VERIFY(!ex()->Timer2()->isActive());
        QCOMPARE(frm_->lowerPageHeight(), frm_->settings().CurrentPConHeight);
    }
};

QTEST_MAIN(ExercisesTest)
#include "exercises_qtest.moc"
