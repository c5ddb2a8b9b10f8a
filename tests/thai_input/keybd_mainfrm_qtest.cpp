// The keyboard pages inside the real main window: clicks reach Memo1 from any field, the
// lamp goes stale, Shift in the input area switches the page pair, F2 clears.
#include "../app/mainfrm_test_base.h"
#include "app/AppStart.h"
#include "app/ScriptedDialogs.h"
#include "app/TMainFrm.h"
#include "app/core/folders.h"
#include "app/core/install.h"
#include "platform/fake/fake_platform.h"
#include "thai_input/TKeybdButton.h"
#include "thai_input/TLowerPage.h"
#include "thai_input/TUpperPage.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quillora::app;
using quillora::platform::FakePlatform;
namespace vk = quillora::platform::vk;

class KeybdMainFrmTest : public MainFrmTestBase {
    Q_OBJECT

private:
    TLowerPage* lower() const {
        return qobject_cast<TLowerPage*>(frm_->keyboardPage(TMainFrm::ThaiLowerPage));
    }
    TUpperPage* upper() const {
        return qobject_cast<TUpperPage*>(frm_->keyboardPage(TMainFrm::ThaiUpperPage));
    }

private slots:
    void init() {
        QVERIFY(prepareHome());
        QVERIFY(startWindow());
        QVERIFY(lower() && upper());
        // The Thai pair, whatever the stored selection.
        QTabWidget* tabs = frm_->PageControl2();
        tabs->setTabVisible(TMainFrm::ThaiLowerPage, true);
        tabs->setTabVisible(TMainFrm::ThaiUpperPage, true);
        tabs->setCurrentWidget(lower());
        QTRY_VERIFY(lower()->isVisible());
    }

    void cleanup() { tearDown(); }

    void keyFromThePronunciationLineWritesIntoMemo1() {
        frm_->Edit1()->setFocus();
        QVERIFY(frm_->Edit1()->hasFocus());
        frm_->Shape1()->setColor(Qt::green);
        frm_->Memo1()->setPlainText(QStringLiteral("xy"));
        frm_->Memo1()->moveCursor(QTextCursor::End);
        // Shape1 is set green a second time after Memo1 changes, so the white checked below can
        // only come from the key click and not from editing Memo1.
        frm_->Shape1()->setColor(Qt::green);
        // Key 27 writes U+0E01; it must be visible with a nonzero width, or the click at (3, 3)
        // would land outside it.
        TKeybdButton* key = lower()->Key(27);
        QVERIFY(key->isVisible() && key->width() > 0);
        QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(3, 3));
        // Focus sat in Edit1 before the click, so this checks that a Thai key pulls the focus into
        // Memo1 and writes at its end caret.
        QVERIFY(frm_->Memo1()->hasFocus());
        QCOMPARE(frm_->Memo1()->toPlainText(), QStringLiteral("xy") + QChar(0x0E01));
        QVERIFY(frm_->vars().TSMainFlg);                       // the input area is the source
        QCOMPARE(frm_->Shape1()->color(), QColor(Qt::white));  // last reading is stale
        // The key sits where the layout pass put it in the window's own tab sheet.
        const auto& g = lower()->Geometry();
        // W is the page width divided by 14 in integer arithmetic; for example, a 420-pixel sheet
        // gives columns 30 pixels wide.
        QCOMPARE(g.W, lower()->width() / 14);
        // The key's top-left must equal the entry that the layout pass stored for it, measured in
        // the window's real tab sheet.
        QCOMPARE(key->geometry().topLeft(), QPoint(g.keys[27].left, g.keys[27].top));
    }

    void shiftInMemo1SwitchesThePair() {
        QTabWidget* tabs = frm_->PageControl2();
        frm_->Memo1()->setFocus();
        // Shift pressed in Memo1 shows the upper page only while it is held; releasing it returns
        // to the lower page.
        QTest::keyPress(frm_->Memo1(), Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(upper()));
        QTest::keyRelease(frm_->Memo1(), Qt::Key_Shift);
        QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(lower()));
        // With Caps Lock reported as toggled by the fake platform, a Shift press leaves the lower
        // page in place.
        platform_->toggledKeys.insert(vk::Capital);
        QTest::keyPress(frm_->Memo1(), Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(lower()));
        QTest::keyRelease(frm_->Memo1(), Qt::Key_Shift);
    }

    void f2ClearsAfterKeyEntry() {
        // Memo1 starts empty in each test, so the click on key 12 leaves exactly "_".
        QTest::mouseClick(lower()->Key(12), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(frm_->Memo1()->toPlainText(), QStringLiteral("_"));
        frm_->Edit1()->setText(QStringLiteral("kon"));
        // F2 pressed in Memo1 empties both Memo1 and Edit1, not only the field that has the focus.
        QTest::keyClick(frm_->Memo1(), Qt::Key_F2);
        QCOMPARE(frm_->Memo1()->toPlainText(), QString());
        QCOMPARE(frm_->Edit1()->text(), QString());
    }

    void mainFontChangeReachesTheKeys() {
        QComboBox* box = frm_->ComboBox1();
        // setEditText does not emit editingFinished, so the signal is emitted by hand to run the
        // same handler that ending an edit would run.
        box->setEditText(QStringLiteral("Garuda"));
        emit box->lineEdit()->editingFinished();
        // QTRY_COMPARE keeps polling, so the font may reach the page after the signal returns.
        QTRY_COMPARE(lower()->UsrMainFont(), QStringLiteral("Garuda"));
        // The key's own font must carry the new family, not just the page's stored name.
        QCOMPARE(lower()->Key(27)->font().families().value(0), QStringLiteral("Garuda"));
    }

    void layoutPassSetsTheMainCharsetOfTheSelection() {
        QComboBox* box = frm_->ComboBox1();
        // Switching to the English selection sets ImeIndex to 10; the hidden Thai pages still get
        // that index on the layout pass that the font change triggers.
        frm_->action(TMainFrm::CmdImeEnglish)->trigger();
        QCOMPARE(frm_->settings().ImeIndex, 10);
        box->setEditText(QStringLiteral("Noto Sans Mono"));
        emit box->lineEdit()->editingFinished();
        QCOMPARE(frm_->vars().MainCharset, 0);  // the hidden Thai pages follow the selection
        QCOMPARE(lower()->ImeIndex(), 10);
        // Going back to the Kedmanee selection and running the pass again sets MainCharset to 222,
        // which differs from the 0 that the English selection gave.
        frm_->action(TMainFrm::CmdImeKedmanee)->trigger();
        box->setEditText(QStringLiteral("Loma"));
        emit box->lineEdit()->editingFinished();
        QCOMPARE(frm_->vars().MainCharset, 222);
    }
};

QTEST_MAIN(KeybdMainFrmTest)
#include "keybd_mainfrm_qtest.moc"
