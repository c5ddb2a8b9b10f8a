// The hiragana-to-Thai window: Enter runs each step into the next field, the special-phrase
// question, AO_flg, COPY, F2, the dropped-token notice, the link and the input method per field.
#include "app/ScriptedDialogs.h"
#include "kana_tool/TJTConvFrm.h"
#include "platform/fake/fake_platform.h"
#include "thai_input/core/ime_switch.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace quillora;
using kana::TJTConvFrm;

// init gives each slot a fresh platform, scripted dialogs and IME switch. cleanup destroys the
// form first and only then clears the current IME switch.
class KanaToolTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::FakePlatform> platform_;
    std::unique_ptr<app::ScriptedDialogs> dialogs_;
    std::unique_ptr<thai::ImeSwitch> ime_;
    // ao_ is handed to the form, and the AO_flg test expects clicking the check box to turn this
    // variable off.
    bool ao_ = true;
    std::unique_ptr<TJTConvFrm> frm_;

    // It builds the form on the shipped tables unless a folder is given. It returns false if the
    // window never becomes active, so QVERIFY(open()) stops the slot before the focus checks
    // below, which need an active window.
    bool open(const std::filesystem::path& tables = std::filesystem::path(QUILLORA_SOURCE_DIR) / "data" /
                                                    "Tbl") {
        frm_ = std::make_unique<TJTConvFrm>(
            nullptr, *platform_, *dialogs_, tables, ao_,
            TJTConvFrm::Fonts{QStringLiteral("Loma"), QStringLiteral("VL Gothic"),
                              QStringLiteral("DejaVu Sans")});
        frm_->show();
        QApplication::setActiveWindow(frm_.get());
        return QTest::qWaitForWindowActive(frm_.get());
    }
    // Return in field n runs the step that fills field n+1.
    void enter(int field) { QTest::keyClick(frm_->Edit(field), Qt::Key_Return); }

private slots:
    void init() {
        platform_ = std::make_unique<platform::FakePlatform>();
        dialogs_ = std::make_unique<app::ScriptedDialogs>();
        ime_ = std::make_unique<thai::ImeSwitch>(*platform_);
        ime_->SetImeProperty2(20);
        thai::SetCurrentImeSwitch(ime_.get());
        ao_ = true;
    }
    void cleanup() {
        frm_.reset();
        thai::SetCurrentImeSwitch(nullptr);
    }

    void enterRunsTheThreeSteps() {
        QVERIFY(open());
        QCOMPARE(frm_->windowTitle(), QStringLiteral("ひらがなタイ文字変換ツール"));
        // Focus starts in the hiragana field.
        QCOMPARE(QApplication::focusWidget(), frm_->Edit(1));
        frm_->Edit(1)->setText(QStringLiteral("たなか　やまもと"));
        enter(1);
        QCOMPARE(frm_->Edit(2)->text(), QStringLiteral("ta na ka $SP$ ya ma mo to"));
        QCOMPARE(QApplication::focusWidget(), frm_->Edit(2));
        // After each step, focus moves to the next field with the cursor at the end of its text.
        QCOMPARE(frm_->Edit(2)->cursorPosition(), frm_->Edit(2)->text().size());
        enter(2);
        QCOMPARE(frm_->Edit(3)->text(), QStringLiteral("thaa naa ka $SP$ yaa maa moo to"));
        // Removing the aspiration in the IPA field changes the letter.
        frm_->Edit(3)->setText(QStringLiteral("taa naa ka $SP$ yaa maa moo to"));
        enter(3);
        QCOMPARE(frm_->Edit(4)->text(), QStringLiteral("ตานากะ ยามาโมโตะ"));
        QVERIFY(frm_->DroppedLabel()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), frm_->Edit(4));
        // AO_flg off keeps every syllable as written.
        frm_->CheckBox1()->click();
        QVERIFY(!ao_);
        enter(2);
        QCOMPARE(frm_->Edit(3)->text(), QStringLiteral("tha na ka $SP$ ya ma mo to"));
        // Empty source fields do nothing.
        frm_->Edit(3)->clear();
        frm_->Edit(4)->setText(QStringLiteral("x"));
        // The step button on an empty source leaves the target as it was: "x" stays.
        frm_->Button(3)->click();
        QCOMPARE(frm_->Edit(4)->text(), QStringLiteral("x"));
    }

    void specialPhraseQuestion() {
        QVERIFY(open());
        frm_->Edit(1)->setText(QStringLiteral("とうきょう"));
        // Answers are queued before Enter, and the scripted dialog records each question it is
        // asked. Answering no keeps the plain syllables.
        dialogs_->questionAnswers.enqueue(false);
        enter(1);
        QCOMPARE(dialogs_->questions.size(), 1);
        QCOMPARE(
            dialogs_->questions[0],
            QStringLiteral(
                "定型語句、固有名詞データにある「とうきょう」がヒットしました。これは地名「東京」ですか？"));
        QCOMPARE(frm_->Edit(2)->text(), QStringLiteral("too kyoo"));
        // Answering yes puts the single token $TOKYO$ in the field. Steps 2 and 3 carry it through
        // to the Thai word from n_special.txt.
        dialogs_->questionAnswers.enqueue(true);
        enter(1);
        QCOMPARE(frm_->Edit(2)->text(), QStringLiteral("$TOKYO$"));
        enter(2);
        enter(3);
        QCOMPARE(frm_->Edit(4)->text(), QStringLiteral("โตเกียว"));
    }

    void droppedTokensAreCountedCopyClearAndLink() {
        QVERIFY(open());
        // zz and qq are not in ipa_thai.txt, so they are left out of the Thai text, and the notice
        // gives their count and lists them.
        frm_->Edit(3)->setText(QStringLiteral("ka zz ki qq"));
        enter(3);
        QCOMPARE(frm_->Edit(4)->text(), QStringLiteral("กะกิ"));
        QCOMPARE(frm_->DroppedLabel()->text(),
                 QStringLiteral("タイ文字表にない発音記号 2 個を省きました：zz qq"));
        // Button 4 copies the Thai field to the clipboard.
        frm_->Button(4)->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("กะกิ"));
        frm_->Edit(1)->setText(QStringLiteral("か"));
        frm_->Edit(2)->setText(QStringLiteral("ka"));
        // F2 in any field clears all four fields and the notice, and puts focus back in field 1.
        QTest::keyClick(frm_->Edit(3), Qt::Key_F2);
        for (int n = 1; n <= 4; ++n) QVERIFY(frm_->Edit(n)->text().isEmpty());
        QVERIFY(frm_->DroppedLabel()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), frm_->Edit(1));
        // The fake platform records the shellOpen call, so the URL can be checked without opening
        // anything.
        frm_->LinkClick();
        QCOMPARE(platform_->count("shellOpen"), 1);
        QCOMPARE(platform_->calls.back().text, std::u16string(kana::kKanaToolTranslateUrl));
    }

    void missingTablesAreNamed() {
        // A table folder without the tables (an installation from before they existed): each
        // step still gives what it can, and the notice line names the file it lacked.
        QTemporaryDir empty;
        QVERIFY(open(empty.path().toStdU16String()));
        frm_->Edit(1)->setText(QStringLiteral("か"));
        enter(1);
        // With no kana_rome.txt, the character passes through step 1 unchanged.
        QCOMPARE(frm_->Edit(2)->text(), QStringLiteral("か"));
        QVERIFY(frm_->DroppedLabel()->text().contains(QStringLiteral("kana_rome.txt")));
        QVERIFY(frm_->DroppedLabel()->text().contains(QStringLiteral("n_special.txt")));
        frm_->Edit(2)->setText(QStringLiteral("ka"));
        enter(2);
        QVERIFY(frm_->DroppedLabel()->text().contains(QStringLiteral("rome_ipa.txt")));
        frm_->Edit(3)->setText(QStringLiteral("ka"));
        enter(3);
        QVERIFY(frm_->Edit(4)->text().isEmpty());
        QVERIFY(frm_->DroppedLabel()->text().contains(QStringLiteral("ipa_thai.txt")));
    }

    void inputMethodPerField() {
        QVERIFY(open());
        // The list is indexed by field number, and index 0 is not used. The Thai field expects a
        // different layout from fields 1 to 3.
        const std::u16string want[5] = {u"", u"00000411", u"00000411", u"00000411", u"0000041E"};
        // Field 4 comes before each of fields 1 to 3, so every check follows a real change of
        // layout rather than one left over from the field before.
        for (int n : {4, 1, 4, 2, 4, 3}) {
            frm_->Edit(n)->setFocus();
            // It waits until the focus change has arrived, so the layout check below follows the
            // switch.
            QTRY_VERIFY(frm_->Edit(n)->hasFocus());
            QCOMPARE(platform_->activeLayout, want[n]);
        }
    }
};

// QTEST_MAIN creates the QApplication and runs the slots. The .moc include gives this Q_OBJECT
// class, defined in a .cpp file, its meta-object.
QTEST_MAIN(KanaToolTest)
#include "kana_tool_qtest.moc"
