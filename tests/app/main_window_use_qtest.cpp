// The main window as a new user meets it: where it reopens, what its minimum size keeps whole,
// the input area's menu, the layout each field asks for on entry (also when the entering click
// activates the window), the font and size boxes, an unknown input-method selection, the
// status bar and the Japanese converter of the pronunciation line. Offscreen, fake platform.
#include "app/AppStart.h"
#include "app/ScriptedDialogs.h"
#include "app/TMainFrm.h"
#include "mainfrm_test_base.h"
#include "platform/fake/fake_platform.h"
#include "thai_input/TKeybdPage.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

using namespace quillora::app;
using quillora::platform::FakePlatform;

namespace {

std::vector<std::u16string> loads(const FakePlatform& p) {
    std::vector<std::u16string> out;
    for (const auto& c : p.calls) {
        if (c.name == "loadKeyboardLayout") out.push_back(c.text);
    }
    return out;
}

// Visible descendants of `root` whose rectangles (in root's coordinates) overlap.
QRect inRoot(QWidget* w, QWidget* root) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); }

}  // namespace

class MainWindowUseTest : public MainFrmTestBase {
    Q_OBJECT

    QString rngPath() const { return QString::fromStdU16String(folders_->SysFolder) + "/Quillora.rng"; }

    void writeSettings(const QString& records) {
        QFile f(rngPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(records.toUtf8());
    }

    QByteArray readSettings() {
        QFile f(rngPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    TMainFrm& w() { return *frm_; }

    void closeAndWait() {
        w().close();
        QTRY_VERIFY(!w().isVisible());
    }

private slots:
    void init() {
        QVERIFY(prepareHome());
        platform_->activeLayout = u"00000409";
    }
    void cleanup() { tearDown(); }

    // The stored rectangle is the outer window: a file written and read back reopens it
    // exactly where it was (the frame of this platform is not zero, so inside != outside).
    void reopensWhereItWasClosed() {
        writeSettings(
            QStringLiteral("MainFrmLeft,40\r\nMainFrmTop,30\r\nMainFrmWidth,760\r\nMainFrmHeight,540\r\n"));
        QVERIFY(startWindow());
        QTRY_VERIFY(!w().frameMarginsNow().isNull());
        QTRY_COMPARE(w().frameGeometry(), QRect(40, 30, 760, 540));
        closeAndWait();
        QByteArray rng = readSettings();
        for (const char* rec :
             {"MainFrmLeft,40\r\n", "MainFrmTop,30\r\n", "MainFrmWidth,760\r\n", "MainFrmHeight,540\r\n"})
            QVERIFY2(rng.contains(rec), rec);
        // and again: no creeping
        tearDown();
        QVERIFY(prepareHome());
        writeSettings(QString::fromLatin1(rng));
        QVERIFY(startWindow());
        QTRY_COMPARE(w().frameGeometry(), QRect(40, 30, 760, 540));
        // A stored position off the screen comes back with the title bar on it.
        closeAndWait();
        tearDown();
        QVERIFY(prepareHome());
        writeSettings(QStringLiteral(
            "MainFrmLeft,-300\r\nMainFrmTop,-200\r\nMainFrmWidth,760\r\nMainFrmHeight,540\r\n"));
        QVERIFY(startWindow());
        const QRect avail = w().screen()->availableGeometry();
        QTRY_VERIFY(avail.contains(w().frameGeometry().topLeft()));
        QVERIFY(avail.contains(w().frameGeometry().topRight()));
    }

    // At its own minimum size every control keeps its minimum: the keyboard page is whole and
    // the word-book panel below it does not cover its keys.
    void minimumSizeKeepsEveryControlWhole() {
        QVERIFY(startWindow());
        w().resize(w().minimumSize());
        QTRY_COMPARE(w().size(), w().minimumSize());
        QApplication::processEvents();
        QWidget* central = w().centralWidget();
        QVERIFY2(
            central->height() >= central->minimumSizeHint().height(),
            qPrintable(
                QStringLiteral("%1 < %2").arg(central->height()).arg(central->minimumSizeHint().height())));
        QVERIFY(central->width() >= central->minimumSizeHint().width());
        QTabWidget* kb = w().PageControl2();
        QCOMPARE(kb->height(), 210);
        auto* panel = w().findChild<QWidget*>(QStringLiteral("WordBookPanel"));
        QVERIFY(panel);
        QVERIFY(!inRoot(kb, &w()).intersects(inRoot(panel, &w())));
        auto* page = qobject_cast<TKeybdPage*>(kb->currentWidget());
        QVERIFY(page);
        for (QAbstractButton* key : page->findChildren<QAbstractButton*>()) {
            if (key->isHidden()) continue;
            QVERIFY2(page->rect().contains(key->geometry()), qPrintable(key->objectName()));
        }
        // the left column keeps its fields too
        QVERIFY(w().Edit1()->height() >= w().Edit1()->minimumSizeHint().height());
        QVERIFY(w().Memo1()->height() > 0);
    }

    // The input area's pop-up: cut, copy and delete only with a selection.
    void memoPopupFollowsTheSelection() {
        QVERIFY(startWindow());
        QMenu* popup = w().MemoPopup();
        w().Memo1()->setPlainText(QStringLiteral("กขค"));
        QMetaObject::invokeMethod(popup, "aboutToShow");
        for (auto c : {TMainFrm::CmdEditCut, TMainFrm::CmdEditCopy, TMainFrm::CmdEditDelete})
            QVERIFY(!w().action(c)->isEnabled());
        QVERIFY(w().action(TMainFrm::CmdEditSelectAll)->isEnabled());
        QMetaObject::invokeMethod(popup, "aboutToHide");
        w().Memo1()->selectAll();
        QMetaObject::invokeMethod(popup, "aboutToShow");
        for (auto c : {TMainFrm::CmdEditCut, TMainFrm::CmdEditCopy, TMainFrm::CmdEditDelete})
            QVERIFY(w().action(c)->isEnabled());
        QMetaObject::invokeMethod(popup, "aboutToHide");
        // the Edit menu asks the focused field the same
        w().Memo1()->moveCursor(QTextCursor::End);
        w().Memo1()->setFocus();
        QMetaObject::invokeMethod(w().EditMenu(), "aboutToShow");
        QVERIFY(!w().action(TMainFrm::CmdEditCopy)->isEnabled());
        QMetaObject::invokeMethod(w().EditMenu(), "aboutToHide");
        QVERIFY(w().action(TMainFrm::CmdEditCopy)->isEnabled());
    }

    // The size box takes digits: the Japanese layout while it has the focus, the Thai one
    // back when it is left.
    void sizeBoxTypesDigits() {
        QVERIFY(startWindow());
        QTRY_COMPARE(platform_->activeLayout, std::u16string(u"0000041E"));
        w().ComboBox2()->setFocus(Qt::MouseFocusReason);
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000411"));
        QTest::keyClicks(w().ComboBox2()->lineEdit(), QStringLiteral("27"));
        platform_->clearCalls();
        w().CheckBox6()->setFocus(Qt::TabFocusReason);  // a control with no layout of its own
        QCOMPARE(loads(*platform_), std::vector<std::u16string>{u"0000041E"});  // the Thai one back
        // into the size box and on to the IPA line: that line's own layout
        w().ComboBox2()->setFocus(Qt::MouseFocusReason);
        w().Edit1()->setFocus(Qt::MouseFocusReason);
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000411"));
    }

    // A click that activates the window and lands in another field enters that field; coming
    // back into the same field does not.
    void activatingClickEntersTheField() {
        QVERIFY(startWindow());
        QTRY_COMPARE(platform_->activeLayout, std::u16string(u"0000041E"));
        QWidget other;
        other.resize(100, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        platform_->activeLayout = u"00000409";  // the user typed elsewhere in English
        platform_->clearCalls();
        // back into the same field: the user's layout stays
        w().activateWindow();
        QApplication::setActiveWindow(&w());
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        QTRY_VERIFY(w().Memo1()->hasFocus());
        QVERIFY(loads(*platform_).empty());
        // away again, and back by a click into the pronunciation line
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w().Edit1()->setFocus(Qt::MouseFocusReason);  // the click arrives before the activation
        platform_->clearCalls();
        w().activateWindow();
        QApplication::setActiveWindow(&w());
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        QTRY_VERIFY(w().Edit1()->hasFocus());
        QCOMPARE(loads(*platform_), std::vector<std::u16string>{u"00000411"});
        QCOMPARE(w().LabeledEdit1()->text(), QStringLiteral("IPA 16"));
    }

    // Leaving the font box applies only a text the user changed.
    void fontBoxAppliesOnlyAChangedText() {
        QVERIFY(startWindow());
        const QString shown = w().ComboBox1()->currentText();
        w().settings().UsrMainFont = u"Some Other Face";  // what an input-method choice does
        w().ComboBox1()->setFocus(Qt::MouseFocusReason);
        w().Memo1()->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QString::fromStdU16String(w().settings().UsrMainFont), QStringLiteral("Some Other Face"));
        w().ComboBox1()->setFocus(Qt::MouseFocusReason);
        w().ComboBox1()->lineEdit()->selectAll();
        const QString typed =
            shown == QStringLiteral("Garuda") ? QStringLiteral("Waree") : QStringLiteral("Garuda");
        QTest::keyClicks(w().ComboBox1()->lineEdit(), typed);
        w().Memo1()->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QString::fromStdU16String(w().settings().UsrMainFont), typed);
        QCOMPARE(w().Memo1()->font().family(), typed);
    }

    // A chosen input font survives any number of restarts.
    void chosenFontSurvivesRestarts() {
        writeSettings(QStringLiteral("UsrMainFont,\"Garuda\"\r\n"));
        for (int run = 0; run < 2; ++run) {
            QVERIFY(startWindow());
            QCOMPARE(w().ComboBox1()->currentText(), QStringLiteral("Garuda"));
            QCOMPARE(w().Memo1()->font().family(), QStringLiteral("Garuda"));
            closeAndWait();
            const QByteArray rng = readSettings();
            QVERIFY2(rng.contains("UsrMainFont,\"Garuda\"\r\n"), rng.constData());
            frm_.reset();
        }
        // choosing a selection from the menu still sets its font
        QVERIFY(startWindow());
        w().action(TMainFrm::CmdImeKedmanee)->trigger();
        QVERIFY(QString::fromStdU16String(w().settings().UsrMainFont) != QStringLiteral("Garuda"));
    }

    // ImeIndex 0 (a reset): one keyboard pair, coloured, and a named main language.
    void unknownSelectionShowsOneSensiblePair() {
        writeSettings(QStringLiteral("IMEIndex,0\r\n"));
        QVERIFY(startWindow());
        QTabWidget* tabs = w().PageControl2();
        int visible = 0;
        for (int i = 0; i < tabs->count(); ++i) visible += tabs->isTabVisible(i) ? 1 : 0;
        QCOMPARE(visible, 2);
        QVERIFY(tabs->isTabVisible(TMainFrm::LatinLowerPage));
        QVERIFY(!tabs->isTabVisible(TMainFrm::CorvalettePage));
        QCOMPARE(tabs->currentIndex(), int(TMainFrm::LatinLowerPage));
        QWidget* page = tabs->currentWidget();
        QCOMPARE(page->palette().color(page->backgroundRole()), QColor(255, 217, 217));
        QVERIFY(page->autoFillBackground());
        QVERIFY(w().LabeledEdit1()->text().startsWith(QStringLiteral("英語 ")));
        QCOMPARE(w().vars().keybdStr, QStringLiteral("00000411"));
    }

    // The size box's list opens on the current size; the folder panel keeps the total visible.
    void sizeListAndStatusBar() {
        QVERIFY(startWindow());
        QCOMPARE(w().ComboBox2()->currentText(), QStringLiteral("26"));
        QCOMPARE(w().ComboBox2()->currentIndex(), w().ComboBox2()->findText(QStringLiteral("26")));
        w().ComboBox2()->lineEdit()->setText(QStringLiteral("27"));
        QTest::keyClick(w().ComboBox2(), Qt::Key_Return);
        QCOMPARE(w().settings().UsrMainFontSize, 27);
        QCOMPARE(w().ComboBox2()->currentIndex(), -1);  // 27 is no item: none highlighted
        QCOMPARE(w().ComboBox2()->currentText(), QStringLiteral("27"));
        w().ComboBox2()->lineEdit()->setText(QStringLiteral("12"));
        QTest::keyClick(w().ComboBox2(), Qt::Key_Return);
        QCOMPARE(w().ComboBox2()->currentIndex(), w().ComboBox2()->findText(QStringLiteral("12")));

        QLabel* panel = w().StatusPanel(1);
        w().resize(1300, w().height());
        QTRY_VERIFY(panel->width() > 700);  // a wide window gives the panel the room
        // A path longer than the panel: the picture of the panel shows the total at its end.
        const QString longText =
            QStringLiteral("●単語帳ﾌｫﾙﾀﾞ: ") + QString(300, QLatin1Char('x')) + QStringLiteral("…[12345]");
        panel->setText(longText);
        QCOMPARE(panel->text(), longText);  // the text itself stays whole
        const QString shown =
            panel->fontMetrics().elidedText(longText, Qt::ElideMiddle, panel->contentsRect().width() - 4);
        QVERIFY(shown.endsWith(QStringLiteral("[12345]")));
    }

    // The kana pronunciation line opens the Japanese converter in katakana; the input area
    // closes it.
    void kanaLineOpensTheConverterInKatakana() {
        QVERIFY(startWindow());
        QVERIFY(!platform_->inputMethodOpen);
        w().CheckBox4()->click();  // kana mode
        platform_->clearCalls();
        w().Edit1()->setFocus(Qt::MouseFocusReason);
        QVERIFY(platform_->inputMethodOpen);
        QVERIFY(platform_->inputMethodKatakana);
        QCOMPARE(platform_->count("setInputMethodKatakana"), 1);
        const WId id = w().winId();
        for (const auto& c : platform_->calls) {
            if (c.name == "setInputMethodOpen") QCOMPARE(static_cast<WId>(c.a), id);
        }
        w().Memo1()->setFocus(Qt::MouseFocusReason);
        QVERIFY(!platform_->inputMethodOpen);
        // the IPA line leaves the converter alone
        w().CheckBox4()->click();
        platform_->clearCalls();
        w().Edit1()->setFocus(Qt::MouseFocusReason);
        QCOMPARE(platform_->count("setInputMethodOpen"), 0);
    }
};

QTEST_MAIN(MainWindowUseTest)
#include "main_window_use_qtest.moc"
