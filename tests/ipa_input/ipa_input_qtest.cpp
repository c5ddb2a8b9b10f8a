// IPA input in real widgets: trigger keys in the main window's pronunciation line, the candidate
// window's keys, colours and information strip, insertion at the caret, and the guide.
#include "../app/mainfrm_test_base.h"

#include "ipa_input/IpaInput.h"
#include "ipa_input/TGuideFrm.h"
#include "ipa_input/TIPAFrm.h"
#include "ipa_input/core/ipa_symbols.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace quillora::ipa;
using quillora::app::TMainFrm;

namespace {

// The candidate window runs modally, so while it is open it is the active modal widget. At any
// other time the cast yields nullptr.
TIPAFrm* openCandidateWindow() { return qobject_cast<TIPAFrm*>(QApplication::activeModalWidget()); }

// Types `c` into `field`; while the candidate window that it opens is up, `inWindow` runs with
// it (nullptr when none opened). The window is closed with 0 afterwards if still open.
void typeWith(QWidget* field, char c, const std::function<void(TIPAFrm*)>& inWindow) {
    // The zero-delay timer is queued before the key press. If the key opens the modal window, the
    // timer fires inside its event loop, and keyClick returns only after the window closes. If
    // nothing modal opens, keyClick returns first, and processEvents runs the timer at once.
    // Either way the lambda finishes before `ran` and the captured references go out of scope.
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        TIPAFrm* w = openCandidateWindow();
        inWindow(w);
        // '0' closes the window without inserting anything. Without it, a window left open would
        // keep keyClick from returning.
        if (w && w->isVisible()) QTest::keyClick(w, '0');
    });
    QTest::keyClick(field, c);
    if (!ran) {  // nothing modal opened: the timer runs now
        QCoreApplication::processEvents();
    }
}

// The point is in the candidate strip's own coordinates, as given by boxRect, because only the
// strip is grabbed.
QColor pixelAt(TIPAFrm* w, const QPoint& p) { return w->CandidateStrip()->grab().toImage().pixelColor(p); }

}  // namespace

class IpaInputTest : public MainFrmTestBase {
    Q_OBJECT

private:
    QLineEdit* edit1() { return frm_->Edit1(); }
    // Clicks only when the state differs, so calling this twice does not toggle kana mode back.
    void setKana(bool on) {
        if (frm_->CheckBox4()->isChecked() != on) frm_->CheckBox4()->click();
        QCOMPARE(frm_->settings().KanaFlg, on);
    }

private slots:
    // Every test starts with kana mode off and an empty, focused Edit1, so upper-case trigger keys
    // open the candidate window.
    void init() {
        QVERIFY(prepareHome());
        QVERIFY(startWindow());
        setKana(false);
        edit1()->clear();
        edit1()->setFocus();
    }
    void cleanup() { tearDown(); }

    // 'O' has eight candidates, and the strip describes the first, which is selected on opening.
    // '9' is beyond the count and is ignored. '8' inserts the last O candidate in place of the
    // trigger letter, with the caret after it.
    void triggerOpensCandidatesAndDigitChooses() {
        bool seen = false;
        typeWith(edit1(), 'O', [&](TIPAFrm* w) {
            QVERIFY(w);
            seen = true;
            QCOMPARE(CandState().CandCnt, 8);
            QCOMPARE(CandState().CallNumber, CallMainPronunciation);
            QCOMPARE(w->FrontLabel()->text(), QStringLiteral("Unicode: 006F/小文字のO"));
            QCOMPARE(w->BackLabel()->text(), QStringLiteral("数字の0で閉じます"));
            QTest::keyClick(w, '9');  // beyond the eight: nothing
            QVERIFY(w->isVisible());
            QTest::keyClick(w, '8');
            QVERIFY(!w->isVisible());
        });
        QVERIFY(seen);
        QCOMPARE(edit1()->text(), QString(QChar(0x00F8)));
        QCOMPARE(edit1()->cursorPosition(), 1);
    }

    // The selection wraps: eight Rights from 0 come back to 0, Left from 0 goes to 7, and Space
    // moves forward like Right (7 to 0). Escape does not close; only '0' does, and it inserts
    // nothing.
    void arrowsWrapAndZeroClosesWithoutInserting() {
        edit1()->setText(QStringLiteral("x"));
        typeWith(edit1(), 'O', [&](TIPAFrm* w) {
            QVERIFY(w);
            for (int i = 0; i < 8; ++i) QTest::keyClick(w, Qt::Key_Right);
            QCOMPARE(CandState().CandSelIndex, 0);
            QTest::keyClick(w, Qt::Key_Left);
            QCOMPARE(CandState().CandSelIndex, 7);
            QTest::keyClick(w, Qt::Key_Space);
            QCOMPARE(CandState().CandSelIndex, 0);
            QTest::keyClick(w, Qt::Key_Escape);  // only 0 closes
            QVERIFY(w->isVisible());
            QTest::keyClick(w, '0');
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(edit1()->text(), QStringLiteral("x"));  // neither a symbol nor the trigger
    }

    // 'F' has a single candidate, so the arrows keep index 0 and '2' is ignored. Return inserts
    // the selected candidate and closes the window.
    void singleCandidateList() {
        typeWith(edit1(), 'F', [&](TIPAFrm* w) {
            QVERIFY(w);
            QTest::keyClick(w, Qt::Key_Right);
            QTest::keyClick(w, Qt::Key_Left);
            QCOMPARE(CandState().CandSelIndex, 0);
            QTest::keyClick(w, '2');
            QVERIFY(w->isVisible());
            QTest::keyClick(w, Qt::Key_Return);
        });
        QCOMPARE(edit1()->text(), QStringLiteral("f"));
    }

    // Two Rights select index 2 of the E list. The selected box is cyan and the others are white,
    // sampled at a box corner to avoid the glyph.
    void coloursInformationAndNoStaleEntries() {
        typeWith(edit1(), 'E', [&](TIPAFrm* w) {
            QVERIFY(w);
            QTest::keyClick(w, Qt::Key_Right);
            QTest::keyClick(w, Qt::Key_Right);
            QCOMPARE(w->FrontLabel()->text(), QStringLiteral("Unicode: 025B/エプシロン"));
            // A corner of each box, clear of the glyph.
            const QPoint hi = w->boxRect(2).topLeft() + QPoint(2, 2);
            const QPoint lo = w->boxRect(0).topLeft() + QPoint(2, 2);
            QCOMPARE(pixelAt(w, hi), QColor(0x00, 0xFF, 0xFF));
            QCOMPARE(pixelAt(w, lo), QColor(Qt::white));
        });
        // "K" after "E": only k and its superscript; the seven older entries stay out.
        typeWith(edit1(), 'K', [&](TIPAFrm* w) {
            QVERIFY(w);
            QCOMPARE(w->boxText(1), QString(QChar(0x1D4F)));
            QVERIFY(w->boxText(2).isEmpty());
            QCOMPARE(pixelAt(w, w->boxRect(2).topLeft() + QPoint(2, 2)), QColor(0xC0, 0xC0, 0xC0));
            QTest::keyClick(w, '3');
            QVERIFY(w->isVisible());
            QTest::keyClick(w, Qt::Key_Left);  // wraps within the two
            QCOMPARE(CandState().CandSelIndex, 1);
        });
        QCOMPARE(edit1()->text(), QString());
    }

    void combiningMarkShownOnACircleInsertedAlone() {
        edit1()->setText(QStringLiteral("sa"));
        // The box draws the combining mark on a base circle so it can be seen. Only the mark
        // itself is inserted, and it combines with the preceding "a".
        typeWith(edit1(), '@', [&](TIPAFrm* w) {
            QVERIFY(w);
            QCOMPARE(w->boxText(3), QString(QChar(0x25CC)) + QChar(0x030C));
            QTest::keyClick(w, '4');
        });
        QCOMPARE(edit1()->text(), QStringLiteral("sa") + QChar(0x030C));
    }

    // Selection (1, 2) covers "bc". The chosen S candidate replaces it, and the caret ends just
    // after the inserted symbol, at 2.
    void choiceReplacesTheSelection() {
        edit1()->setText(QStringLiteral("abcd"));
        edit1()->setSelection(1, 2);
        typeWith(edit1(), 'S', [&](TIPAFrm* w) {
            QVERIFY(w);
            QTest::keyClick(w, '2');
        });
        QCOMPARE(edit1()->text(), QStringLiteral("a") + QChar(0x0283) + QStringLiteral("d"));
        QCOMPARE(edit1()->cursorPosition(), 2);
    }

    // Plain lower-case letters go in unchanged. Only '@' opens the window, and its fourth mark
    // lands right after "sa".
    void aWholeTranscriptionTypedWithTriggers() {
        // "phaa sǎa thay": plain letters typed, the rising tone through "@" and its 4th mark.
        QTest::keyClicks(edit1(), "phaa sa");
        typeWith(edit1(), '@', [](TIPAFrm* w) {
            QVERIFY(w);
            QTest::keyClick(w, '4');
        });
        QTest::keyClicks(edit1(), "a thay");
        QCOMPARE(edit1()->text(), QStringLiteral("phaa sa") + QChar(0x030C) + QStringLiteral("a thay"));
    }

    // With kana mode on, a trigger letter is typed as it is and no window opens.
    void kanaModeTypesLettersAsTheyAre() {
        setKana(true);
        bool opened = false;
        typeWith(edit1(), 'O', [&](TIPAFrm* w) { opened = w != nullptr; });
        QVERIFY(!opened);
        QCOMPARE(edit1()->text(), QStringLiteral("O"));
    }

    void otherCallersInsertIntoTheirOwnField() {
        QDialog search;
        auto* layout = new QVBoxLayout(&search);
        layout->addSpacing(120);
        auto* field = new QLineEdit(&search);
        auto* memo = new QPlainTextEdit(&search);
        layout->addWidget(field);
        layout->addWidget(memo);
        bool ipa = false;
        // The predicate is asked on each key press. It captures `ipa` by reference, so setting it
        // to true later makes 'A' a trigger.
        AttachIpaInput(field, CallSearch, [&] { return ipa; });
        AttachIpaInput(memo, CallRegistration, [] { return true; });
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        field->setFocus();

        typeWith(field, 'A', [](TIPAFrm* w) { QVERIFY(!w); });  // "英代替" or another field: typed
        QCOMPARE(field->text(), QStringLiteral("A"));

        ipa = true;
        typeWith(field, 'A', [&](TIPAFrm* w) {
            QVERIFY(w);
            QCOMPARE(CandState().CallNumber, CallSearch);
            // Just above the field, slightly right of its left edge.
            const QPoint fieldTop = field->mapToGlobal(QPoint(0, 0));
            // The window sits directly above the field, its bottom at the field's top, shifted 36
            // pixels right of the field's left edge.
            QCOMPARE(w->pos(), QPoint(fieldTop.x() + 36, fieldTop.y() - w->height()));
            QTest::keyClick(w, '2');
        });
        QCOMPARE(field->text(), QStringLiteral("A") + QChar(0x00E6));

        memo->setFocus();
        memo->setPlainText(QStringLiteral("line one\nt"));
        memo->moveCursor(QTextCursor::End);
        // In a plain-text edit the symbol goes in at the caret. Here that is the end, after "t" on
        // the second line.
        typeWith(memo, 'H', [](TIPAFrm* w) {
            QVERIFY(w);
            QTest::keyClick(w, '2');
        });
        QCOMPARE(memo->toPlainText(), QStringLiteral("line one\nt") + QChar(0x02B0));
    }

    // The guide also opens modally from the action, so the zero-delay timer inspects it inside its
    // event loop and then accepts it. Letter rows start at 3, so 'F' is row 8 and 'E' row 7.
    void guideShowsEveryTriggerWithItsCandidates() {
        TGuideFrm* guide = nullptr;
        QTimer::singleShot(0, [&] {
            guide = qobject_cast<TGuideFrm*>(QApplication::activeModalWidget());
            QVERIFY(guide);
            QCOMPARE(guide->windowTitle(), QStringLiteral("発音記号の入力方法"));
            const int rowF = 3 + ('F' - 'A');
            const int rowE = 3 + ('E' - 'A');
            // A tooltip reads the hex code of the cell's character, "/ ", then its name. The
            // trigger letter 'F' has no name, so its tooltip ends after the slash.
            QCOMPARE(guide->cell(rowF, 0)->toolTip(), QStringLiteral("0046/ "));
            QCOMPARE(guide->cell(rowF, 1)->toolTip(), QStringLiteral("0066/ 小文字のF"));
            for (int c = 2; c < TGuideFrm::Columns; ++c) QVERIFY(guide->cell(rowF, c)->toolTip().isEmpty());
            for (int c = 1; c < TGuideFrm::Columns; ++c) QVERIFY(!guide->cell(rowE, c)->toolTip().isEmpty());
            QCOMPARE(guide->cell(rowE, 3)->toolTip(), QStringLiteral("025B/ エプシロン"));
            QCOMPARE(guide->cell(0, 5)->toolTip(), QStringLiteral("0306/ ブリーヴ(短音符)"));
            // Silver where a row has no candidate, white where it has one.
            const QImage silver = guide->cell(rowF, 2)->grab().toImage();
            QCOMPARE(silver.pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));
            const QImage white = guide->cell(rowF, 1)->grab().toImage();
            QCOMPARE(white.pixelColor(2, 2), QColor(Qt::white));
            guide->accept();
        });
        // This returns only after the guide is accepted, so `guide` has been set by the time it is
        // checked.
        frm_->action(TMainFrm::CmdIpaGuide)->trigger();
        QVERIFY(guide);
    }
};

QTEST_MAIN(IpaInputTest)
#include "ipa_input_qtest.moc"
