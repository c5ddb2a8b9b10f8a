// Input-method switching in the real main window, offscreen, against the fake platform:
// start-up and shut-down order, the selection menu, the layout each field asks for, F3.
#include "../app/mainfrm_test_base.h"
#include "app/AppStart.h"
#include "app/ScriptedDialogs.h"
#include "app/TMainFrm.h"
#include "app/core/folders.h"
#include "app/core/install.h"
#include "app/core/settings.h"
#include "platform/fake/fake_platform.h"
#include "thai_input/TKeybdPage.h"
#include "thai_input/TWhereFrm.h"
#include "thai_input/core/ime_switch.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <memory>

using namespace quillora::app;
using quillora::platform::FakePlatform;

namespace {

// FakePlatform keeps layouts as std::u16string, so QString data values are converted before
// comparing.
std::u16string u16(const QString& s) { return s.toStdU16String(); }

}  // namespace

// Each test slot starts from a freshly prepared home with an English layout active. startWindow
// builds the main window, and cleanup tears it down.
class ImeTest : public MainFrmTestBase {
    Q_OBJECT

    // A settings file holding only the given records (the rest keep their start values).
    void writeSettings(const QString& records) {
        // Overwrites Quillora.rng in the system folder as UTF-8 "Name,Value" records. It must run
        // before startWindow so that start-up reads them. A failed QVERIFY here returns only from
        // this helper.
        QFile f(QString::fromStdU16String(folders_->SysFolder) + "/Quillora.rng");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(records.toUtf8());
    }

    // Valid only after startWindow succeeded.
    TMainFrm& w() { return *frm_; }

private slots:
    void init() {
        QVERIFY(prepareHome());
        // Set before the start so that the window records it as the layout to restore on close.
        platform_->activeLayout = u"00000409";  // an English layout before the start
    }

    void cleanup() { tearDown(); }

    void startActivatesTheSelectionAndClosingGivesBackTheLayout() {
        QVERIFY(startWindow());
        // recorded before anything changed it; the show applied Kedmanee (the default 20)
        QCOMPARE(w().vars().InitImeStr, QStringLiteral("00000409"));
        // Start-up loaded exactly one layout, the Kedmanee one.
        QCOMPARE(platform_->loadedLayouts(), std::vector<std::u16string>{u"0000041E"});
        QCOMPARE(w().vars().keybdStr, QStringLiteral("0000041E"));
        QCOMPARE(w().vars().MainLangName, QStringLiteral("タイ語"));
        QVERIFY(w().PageControl2()->isTabVisible(TMainFrm::ThaiLowerPage));
        QVERIFY(w().PageControl2()->isTabVisible(TMainFrm::ThaiUpperPage));
        QVERIFY(!w().PageControl2()->isTabVisible(TMainFrm::LatinLowerPage));
        QCOMPARE(w().PageControl2()->currentIndex(), int(TMainFrm::ThaiLowerPage));
        auto* thaiLower = qobject_cast<TKeybdPage*>(w().keyboardPage(TMainFrm::ThaiLowerPage));
        QVERIFY(thaiLower);
        QCOMPARE(thaiLower->DispLangLabel()->text(), QStringLiteral("タイ語 Kedmaneeキーボード"));
        QCOMPARE(thaiLower->Note(), QStringLiteral("半角/全角キーにも文字が設定されています。"));
        QCOMPARE(w().CheckBox2()->text(), QStringLiteral("タイ日"));

        platform_->activeLayout = u"00000411";  // changed by other means meanwhile
        platform_->clearCalls();
        w().close();
        // Closing restores the layout recorded at start (InitImeStr), not the one active just
        // before the close.
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000409"));
        // and the settings were written after that
        QFile rng(QString::fromStdU16String(folders_->SysFolder) + "/Quillora.rng");
        QVERIFY(rng.exists());
    }

    void enteringTheInputAreaWithTheLayoutActiveMakesNoPlatformCall() {
        QVERIFY(startWindow());
        w().Edit1()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w().Edit1()->hasFocus());
        // Simulates the Thai layout already being active before the input area is entered.
        platform_->activeLayout = u"0000041E";
        platform_->clearCalls();
        w().Memo1()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w().Memo1()->hasFocus());
        QCOMPARE(platform_->count("loadKeyboardLayout"), 0);
        QVERIFY(w().vars().TSMainFlg);

        // Pattachote active while Kedmanee is selected: that is another layout
        w().Edit1()->setFocus(Qt::TabFocusReason);
        // 0001041E differs from the selected 0000041E, so entering loads the selection once.
        platform_->activeLayout = u"0001041E";
        platform_->clearCalls();
        w().Memo1()->setFocus(Qt::TabFocusReason);
        QCOMPARE(platform_->loadedLayouts(), std::vector<std::u16string>{u"0000041E"});

        // coming back to the window is no entry: an F3 choice stays
        platform_->activeLayout = u"00000411";
        platform_->clearCalls();
        // A focus event with ActiveWindowFocusReason is sent straight to the widget. The window
        // treats it as a return, not an entry, so no load happens.
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(w().Memo1(), &back);
        QCOMPARE(platform_->count("loadKeyboardLayout"), 0);
    }

    // The IPA line always asks for 00000411, whatever OtherJpFlg says. Only kana with OtherJpFlg
    // asks for the layout recorded before the start, the 00000409 set in init.
    void pronunciationLineAsksForJapanese_data() {
        QTest::addColumn<bool>("kana");
        QTest::addColumn<bool>("otherJp");
        QTest::addColumn<QString>("expected");
        QTest::newRow("IPA") << false << false << "00000411";
        QTest::newRow("IPA ignores the option") << false << true << "00000411";
        QTest::newRow("kana") << true << false << "00000411";
        QTest::newRow("kana, layout of before the start") << true << true << "00000409";
    }

    void pronunciationLineAsksForJapanese() {
        QFETCH(bool, kana);
        QFETCH(bool, otherJp);
        QFETCH(QString, expected);
        writeSettings(QStringLiteral("KanaFlg,%1\r\nOtherJpFlg,%2\r\n")
                          .arg(kana ? "True" : "False", otherJp ? "True" : "False"));
        QVERIFY(startWindow());
        QCOMPARE(w().settings().KanaFlg, kana);
        QCOMPARE(w().settings().OtherJpFlg, otherJp);
        platform_->clearCalls();
        w().Edit1()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w().Edit1()->hasFocus());
        // Entering the line loads exactly one layout, the expected one.
        QCOMPARE(platform_->loadedLayouts(), std::vector<std::u16string>{u16(expected)});
        // TSMainFlg is false on the pronunciation line; the earlier test shows it true after
        // entering Memo1.
        QVERIFY(!w().vars().TSMainFlg);
    }

    // F3 flips between the selected Thai layout and 00000411.
    void f3TogglesThroughTheFakePlatform() {
        QVERIFY(startWindow());
        QCOMPARE(platform_->activeLayout, std::u16string(u"0000041E"));
        QTest::keyClick(w().Memo1(), Qt::Key_F3);
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000411"));
        QTest::keyClick(w().Memo1(), Qt::Key_F3);
        QCOMPARE(platform_->activeLayout, std::u16string(u"0000041E"));
        // from the pronunciation line too: F3 does not depend on the field
        w().Edit1()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w().Edit1()->hasFocus());
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000411"));  // IPA line entered
        QTest::keyClick(w().Edit1(), Qt::Key_F3);
        QCOMPARE(platform_->activeLayout, std::u16string(u"0000041E"));
        // Pattachote active, Kedmanee selected: counts as Thai
        platform_->activeLayout = u"0001041E";
        QTest::keyClick(w().Edit1(), Qt::Key_F3);
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000411"));
    }

    void menuChoosesAndChecksTheSelection() {
        QVERIFY(startWindow());
        QMenu* menu = w().ImeMenu();
        QCOMPARE(menu->title(), QStringLiteral("IME選択(&I)"));
        QAction* english = w().action(TMainFrm::CmdImeEnglish);
        QAction* ked = w().action(TMainFrm::CmdImeKedmanee);
        QAction* pat = w().action(TMainFrm::CmdImePattachote);
        QCOMPARE(english->text(), QStringLiteral("英語\u3000日本語Microsoft IMEの半角英数"));
        // The menu is never shown, so aboutToShow is invoked directly to run whatever sets the
        // check marks.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QVERIFY(!english->isChecked() && ked->isChecked() && !pat->isChecked());

        platform_->clearCalls();
        // Pattachote is stored as ImeIndex 21 (Kedmanee is 20, English 10) and becomes active at
        // once, without a field being entered.
        pat->trigger();
        QCOMPARE(w().settings().ImeIndex, 21);
        QCOMPARE(platform_->activeLayout, std::u16string(u"0001041E"));  // active at once
        auto* thaiLower = qobject_cast<TKeybdPage*>(w().keyboardPage(TMainFrm::ThaiLowerPage));
        QCOMPARE(thaiLower->DispLangLabel()->text(), QStringLiteral("タイ語 Pattachoteキーボード"));
        QCOMPARE(thaiLower->ImeIndex(), 21);
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QVERIFY(!english->isChecked() && !ked->isChecked() && pat->isChecked());

        english->trigger();
        QCOMPARE(w().settings().ImeIndex, 10);
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000411"));
        QCOMPARE(w().vars().MainLangName, QStringLiteral("英語"));
        QVERIFY(w().PageControl2()->isTabVisible(TMainFrm::LatinLowerPage));
        QVERIFY(!w().PageControl2()->isTabVisible(TMainFrm::ThaiLowerPage));
        QCOMPARE(w().PageControl2()->currentIndex(), int(TMainFrm::LatinLowerPage));
        QCOMPARE(w().CheckBox2()->text(), QStringLiteral("英和"));
        // The English header is accepted in column 0 or column 4.
        QVERIFY(w().ListView2()->model()->headerData(0, Qt::Horizontal).toString() ==
                    QStringLiteral("英語") ||
                w().ListView2()->model()->headerData(4, Qt::Horizontal).toString() == QStringLiteral("英語"));
        auto* latinLower = qobject_cast<TKeybdPage*>(w().keyboardPage(TMainFrm::LatinLowerPage));
        QCOMPARE(latinLower->DispLangLabel()->text(), QStringLiteral("英語 Microsoft IME 日本語 (半角英数)"));
        QVERIFY(latinLower->Note().isEmpty());
        // Each keyboard page gets its own background: this pink for the Latin page, orange for the
        // Thai page below.
        QCOMPARE(latinLower->palette().color(latinLower->backgroundRole()), QColor(255, 217, 217));
        QVERIFY(thaiLower->Note().isEmpty());
        // F3 with the English selection: Japanese is also the foreign layout
        QTest::keyClick(w().Memo1(), Qt::Key_F3);
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000411"));

        // choosing the current selection again re-applies it
        thaiLower->SetNote(QStringLiteral("x"));
        ked->trigger();
        ked->trigger();
        QCOMPARE(thaiLower->Note(), QStringLiteral("半角/全角キーにも文字が設定されています。"));
        QCOMPARE(thaiLower->palette().color(thaiLower->backgroundRole()), QColor(255, 180, 104));
    }

    // 0 is none of 10, 20 or 21: the keyboard string falls back to 00000411, the tabs keep their
    // state and no menu item is checked.
    void unknownSelectionKeepsThePagesAndUsesJapanese() {
        writeSettings(QStringLiteral("IMEIndex,0\r\n"));
        QVERIFY(startWindow());
        QCOMPARE(w().settings().ImeIndex, 0);
        QCOMPARE(w().vars().keybdStr, QStringLiteral("00000411"));
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000411"));
        QMetaObject::invokeMethod(w().ImeMenu(), "aboutToShow");
        for (auto c : {TMainFrm::CmdImeEnglish, TMainFrm::CmdImeKedmanee, TMainFrm::CmdImePattachote})
            QVERIFY(!w().action(c)->isChecked());
    }

    // The chart opens as a single non-modal child dialog with the main window as its transient
    // parent; a second trigger does not add another. F10 closes it, and the QPointer turns null
    // only once the widget is destroyed, which QTRY_VERIFY waits for.
    void chartButtonOpensOneChart() {
        QVERIFY(startWindow());
        QAction* chart = w().action(TMainFrm::CmdAlphabetChart);
        QVERIFY(chart->isEnabled());
        chart->trigger();
        QPointer<TWhereFrm> first = TWhereFrm::findOpen();
        QVERIFY(first);
        QCOMPARE(first->parentWidget(), static_cast<QWidget*>(&w()));
        // owned by the main window: the window system keeps it above its owner
        QVERIFY(first->windowHandle());
        QCOMPARE(first->windowHandle()->transientParent(), w().windowHandle());
        QCOMPARE(first->windowType(), Qt::Dialog);  // the type X11 marks transient (WM_TRANSIENT_FOR)
        QVERIFY(!first->isModal());
        chart->trigger();
        QCOMPARE(w().findChildren<TWhereFrm*>().size(), qsizetype(1));
        // a tile writes into the main window's input area, F3 in the chart toggles
        w().Memo1()->clear();
        // Tile 16 writes ์ alone into Memo1 and gives focus back to it.
        QTest::mouseClick(first->VowelImg()[16], Qt::LeftButton);  // ์ alone
        QCOMPARE(w().Memo1()->toPlainText(), QStringLiteral("\u0E4C"));
        QTRY_VERIFY(w().Memo1()->hasFocus());
        QTest::keyClick(first, Qt::Key_F3);
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000411"));
        QTest::keyClick(first, Qt::Key_F10);
        QTRY_VERIFY(first.isNull());
    }
};

// Creates the application object and runs the private slots in order, calling init and cleanup
// around each. The .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ImeTest)
#include "ime_qtest.moc"
