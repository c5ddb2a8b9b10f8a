// The options dialog (every box bound to its variable, the transfer sizes and fonts, the
// reset), the help window (files, one at a time, remembered place), the version window and the
// hexadecimal code checker, in the wired main window against the fake platform.
#include "mainfrm_test_base.h"

#include "app/CodeChecker.h"
#include "app/THelpFrm.h"
#include "app/TOptionFrm.h"
#include "app/TVerInfoFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

using namespace quillora::app;

// Drives the options, help, version and code-checker windows of a fully started main window
// against the fake platform, checking both what they show and what they write back. The fixture
// members frm_, folders_, platform_ and dialogs_ come from MainFrmTestBase. init prepares a home
// folder and starts the window before each slot, and cleanup tears it down, so every slot begins
// from fresh settings. Dialogs are built with MakeFeatureContext(*frm_), so a change made in a
// dialog is read straight from frm_->settings() or frm_->vars(). Help windows are found among the
// top-level widgets, not held by pointer, which is how a slot can see that a second trigger reuses
// the first window.
class ToolsTest : public MainFrmTestBase {
    Q_OBJECT

    // Types `text` into an editable box and leaves it, as a user would.
    static void typeInto(QComboBox* box, const QString& text) {
        // setText alone does not emit editingFinished, so the signal is emitted by hand; the size
        // and font checks below expect the typed value to be applied once it fires.
        box->lineEdit()->setText(text);
        emit box->lineEdit()->editingFinished();
    }

    // Only visible THelpFrm windows are listed, so a help window that is closed but not yet
    // deleted does not count.
    static QList<THelpFrm*> helpWindows() {
        QList<THelpFrm*> list;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* h = qobject_cast<THelpFrm*>(w); h && h->isVisible()) list << h;
        }
        return list;
    }

private slots:
    // Qt Test runs init before every slot and skips the slot when a check here fails, so no slot
    // ever runs without a started window.
    void init() {
        QVERIFY(prepareHome());
        QVERIFY(startWindow());
    }
    void cleanup() { tearDown(); }

    // Each of the five commands must have its action wired; the failure message is the action's
    // text, which says which command is unbound.
    void commandsAreBound() {
        for (TMainFrm::Command c : {TMainFrm::CmdOptions, TMainFrm::CmdHelp, TMainFrm::CmdVersion,
                                    TMainFrm::CmdCodeChecker, TMainFrm::CmdTransfer}) {
            QVERIFY2(frm_->isCommandBound(c), qPrintable(frm_->action(c)->text()));
        }
    }

    void everyCheckBoxShowsAndSetsItsVariable() {
        Settings& s = frm_->settings();
        // Pairs a check box's objectName with the Settings flag it must show and set; the box is
        // found by findChild, so a renamed box fails at the lookup, not later.
        struct Bound {
            const char* name;
            bool* var;
        } bound[] = {{"OtherJpBox", &s.OtherJpFlg},         {"TransClearBox", &s.TransClearFlg},
                     {"ResetInputBox", &s.ResetInputFlg},   {"RegClearBox", &s.RegClearFlg},
                     {"LastVisibleBox", &s.LastVisibleFlg}, {"HintKanaBox", &s.HintKanaFlg},
                     {"TransRenBox", &s.TransRenFlg}};
        // Alternate states so a box bound to the wrong variable shows up.
        bool state = false;
        // The seven flags get false, true, false, true, false, true, false in turn; if two
        // neighbouring boxes were bound to each other's flag, one of them would show the wrong
        // checked state.
        for (Bound& b : bound) {
            *b.var = state;
            state = !state;
        }
        TOptionFrm dlg(MakeFeatureContext(*frm_));
        dlg.show();
        // The focus and size checks are only taken once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("オプション"));
        QCOMPARE(dlg.PageControl()->currentIndex(), 0);
        QCOMPARE(dlg.PageControl()->count(), 4);
        // The width is exact, but the height only has a floor of 451, so it may grow past that.
        QCOMPARE(dlg.width(), 514);
        QVERIFY(dlg.height() >= 451);
        QVERIFY(dlg.CloseButton()->hasFocus());
        for (Bound& b : bound) {
            auto* box = dlg.findChild<QCheckBox*>(QString::fromLatin1(b.name));
            QVERIFY2(box, b.name);
            QCOMPARE(box->isChecked(), *b.var);
            const bool before = *b.var;
            // The first click must flip the flag and the second must restore it, so every flag
            // keeps its alternating value and the next box is checked against unchanged state.
            box->click();
            QVERIFY2(*b.var == !before, b.name);
            box->click();
            QVERIFY2(*b.var == before, b.name);
        }
        // The settings file takes what the dialog set (it is written at shut-down).
        dlg.HintKanaBox()->setChecked(false);
        dlg.close();
        // Closing the main window writes the settings file; ReadRngFile then reads it from
        // SysFolder into a new Settings, so the unchecked HintKanaBox must reach the file and the
        // untouched OtherJpFlg must come back unchanged.
        frm_->close();
        Settings back = MakeStartSettings(u"x", 200);
        QVERIFY(ReadRngFile(folders_->SysFolder, back, 200));
        QCOMPARE(back.HintKanaFlg, false);
        QCOMPARE(back.OtherJpFlg, s.OtherJpFlg);
    }

    // With TransRenFlg off, the main size box shows the transfer size 30 and the buffer uses it.
    // Checking TransRenBox copies the input size 20 into TransMainFontSize, disables the box, and
    // resizes both RichBuffer and the label text of LabeledEdit1. Unchecking it enables the box
    // again but keeps 20.
    void synchronisationCopiesTheInputSize() {
        Settings& s = frm_->settings();
        s.TransRenFlg = false;
        s.UsrMainFontSize = 20;
        s.TransMainFontSize = 30;
        TOptionFrm dlg(MakeFeatureContext(*frm_));
        dlg.show();
        QVERIFY(dlg.MainSizeBox()->isEnabled());
        QCOMPARE(dlg.MainSizeBox()->currentText(), QStringLiteral("30"));
        QCOMPARE(frm_->RichBuffer()->font().pointSize(), 30);
        dlg.TransRenBox()->click();
        QVERIFY(s.TransRenFlg);
        QCOMPARE(s.TransMainFontSize, 20);
        QVERIFY(!dlg.MainSizeBox()->isEnabled());
        QCOMPARE(dlg.MainSizeBox()->currentText(), QStringLiteral("20"));
        QCOMPARE(frm_->RichBuffer()->font().pointSize(), 20);
        QVERIFY(frm_->LabeledEdit1()->text().endsWith(QStringLiteral(" 20")));
        dlg.TransRenBox()->click();  // unchecking leaves the copied value
        QVERIFY(!s.TransRenFlg);
        QCOMPARE(s.TransMainFontSize, 20);
        QVERIFY(dlg.MainSizeBox()->isEnabled());
        // The main transfer size: a number is taken, letters or no size keep the old one.
        typeInto(dlg.MainSizeBox(), QStringLiteral("40"));
        // Once a number is accepted, both the stored size and the buffer's font take it at once.
        QCOMPARE(s.TransMainFontSize, 40);
        QCOMPARE(frm_->RichBuffer()->font().pointSize(), 40);
        // Zero and negative sizes are refused just as letters are: each leaves 40 in the variable
        // and puts 40 back into the box's text.
        for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-5")}) {
            typeInto(dlg.MainSizeBox(), bad);
            QCOMPARE(s.TransMainFontSize, 40);
            QCOMPARE(dlg.MainSizeBox()->currentText(), QStringLiteral("40"));
        }
        // The box lists exactly the TransferSizes, which run from 8 to 96.
        QCOMPARE(dlg.MainSizeBox()->count(), TOptionFrm::TransferSizes().size());
        QCOMPARE(TOptionFrm::TransferSizes().first(), 8);
        QCOMPARE(TOptionFrm::TransferSizes().last(), 96);
    }

    // In IPA mode (KanaFlg false), the IPA buffer follows only the IPA size. A kana size of 20 is
    // stored but leaves the buffer at 16, while an IPA size of 18 changes it, and "x" is refused.
    void pronunciationSizesFollowTheMode() {
        MainFrmVars& v = frm_->vars();
        QVERIFY(!frm_->settings().KanaFlg);
        TOptionFrm dlg(MakeFeatureContext(*frm_));
        dlg.show();
        QCOMPARE(dlg.IPASizeBox()->currentText(), QStringLiteral("16"));
        QCOMPARE(dlg.KanaSizeBox()->currentText(), QStringLiteral("14"));
        typeInto(dlg.KanaSizeBox(), QStringLiteral("20"));
        QCOMPARE(v.TransKanaFontSize, 20);
        QCOMPARE(frm_->IPABuffer()->font().pointSize(), 16);  // IPA mode: the buffer keeps the IPA size
        typeInto(dlg.IPASizeBox(), QStringLiteral("18"));
        QCOMPARE(v.TransIPAFontSize, 18);
        QCOMPARE(frm_->IPABuffer()->font().pointSize(), 18);
        typeInto(dlg.IPASizeBox(), QStringLiteral("x"));
        QCOMPARE(v.TransIPAFontSize, 18);
        dlg.close();
        // Checking CheckBox4 switches to kana mode; the second dialog shows the kana size 20
        // stored by the first, and its kana box now drives the buffer.
        frm_->CheckBox4()->setChecked(true);  // kana mode
        TOptionFrm dlg2(MakeFeatureContext(*frm_));
        dlg2.show();
        QCOMPARE(dlg2.KanaSizeBox()->currentText(), QStringLiteral("20"));
        typeInto(dlg2.KanaSizeBox(), QStringLiteral("22"));
        QCOMPARE(frm_->IPABuffer()->font().pointSize(), 22);
    }

    // The IPA font is stored in settings as a UTF-16 string and the kana font in vars as a
    // QString. The first listed family is used, so the name is one the box offers.
    void fontBoxesSetTheFontsOfTheirMode() {
        TOptionFrm dlg(MakeFeatureContext(*frm_));
        dlg.show();
        QVERIFY(dlg.IPAFontBox()->count() > 0);
        QCOMPARE(dlg.IPAFontBox()->currentText(), QString::fromStdU16String(frm_->settings().UsrIPAFont));
        QCOMPARE(dlg.KanaFontBox()->currentText(), frm_->vars().UsrKanaFont);
        const QString ipaFamily = dlg.IPAFontBox()->itemText(0);
        typeInto(dlg.IPAFontBox(), ipaFamily);
        QCOMPARE(QString::fromStdU16String(frm_->settings().UsrIPAFont), ipaFamily);
        QCOMPARE(frm_->Edit1()->font().family(), ipaFamily);  // IPA mode shows it at once
        QCOMPARE(frm_->IPABuffer()->font().family(), ipaFamily);
        // Any kana family name is stored as typed; Edit1 keeps the IPA family because IPA mode is
        // still on.
        typeInto(dlg.KanaFontBox(), QStringLiteral("Kana Test Face"));
        QCOMPARE(frm_->vars().UsrKanaFont, QStringLiteral("Kana Test Face"));
        QCOMPARE(frm_->Edit1()->font().family(), ipaFamily);  // not in IPA mode
    }

    // The reset sets the flags on, the font sizes to 18 and the window size to 800 by 620 scaled
    // by 120 over the DPI, rounded up. At 96 dpi, 800*120/96 = 1000 and 620*120/96 = 775. EiwaFlg
    // stays false, and the boxes of the open dialog keep their old state.
    void resetSetsVariablesButNotTheOpenDialog() {
        Settings& s = frm_->settings();
        s.TransClearFlg = false;
        s.HintKanaFlg = false;
        s.UsrMainFontSize = 30;
        s.EiwaFlg = false;  // not part of the reset
        TOptionFrm dlg(MakeFeatureContext(*frm_));
        dlg.show();
        dlg.ResetButton()->click();
        // The DPI is taken from the dialog itself, the same widget whose screen scales the reset
        // size.
        const int p = dlg.logicalDpiX();
        QVERIFY(s.TransClearFlg);
        QVERIFY(s.HintKanaFlg);
        QCOMPARE(s.UsrMainFontSize, 18);
        QCOMPARE(s.TransMainFontSize, 18);
        QCOMPARE(s.MainFrmWidth, static_cast<int>(std::ceil(800.0 * 120 / p)));
        QCOMPARE(s.MainFrmHeight, static_cast<int>(std::ceil(620.0 * 120 / p)));
        QVERIFY(!s.EiwaFlg);
        // The window takes the new size at once, as far as the screen allows.
        QCOMPARE(frm_->frameGeometry().width(),
                 std::min(s.MainFrmWidth, frm_->screen()->availableGeometry().width()));
        QVERIFY(!dlg.TransClearBox()->isChecked());  // the open dialog is not refreshed
        dlg.close();
        TOptionFrm again(MakeFeatureContext(*frm_));
        again.show();
        QVERIFY(again.TransClearBox()->isChecked());
        QVERIFY(again.HintKanaBox()->isChecked());
    }

    // TSMainFlg is false while Edit1 has focus before the dialog opens; clicking Close must hide
    // the dialog and set the flag.
    void closingEntersTheInputAreaAgain() {
        frm_->Edit1()->setFocus();
        QVERIFY(!frm_->vars().TSMainFlg);
        TOptionFrm dlg(MakeFeatureContext(*frm_));
        dlg.show();
        dlg.CloseButton()->click();
        QVERIFY(frm_->vars().TSMainFlg);
        QVERIFY(!dlg.isVisible());
    }

    // Two triggers must still leave a single window. Its four pages each start with "Quillora" and
    // are read-only, and page 1 mentions F9. Activating the link passes WebPage to the platform's
    // shellOpen exactly once.
    void helpShowsTheFilesOnceAndRemembersItsPlace() {
        QVERIFY(helpWindows().isEmpty());
        frm_->action(TMainFrm::CmdHelp)->trigger();
        frm_->action(TMainFrm::CmdHelp)->trigger();
        QCOMPARE(helpWindows().size(), 1);
        THelpFrm* h = helpWindows().first();
        QVERIFY(QTest::qWaitForWindowExposed(h));
        QCOMPARE(h->windowTitle(), QStringLiteral("ヘルプ"));
        QCOMPARE(h->PageControl()->count(), 4);
        QCOMPARE(h->PageControl()->currentIndex(), 0);
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(h->Page(i)->toPlainText().startsWith(QStringLiteral("Quillora")),
                     qPrintable(QString::number(i)));
            QVERIFY(h->Page(i)->isReadOnly());
        }
        QVERIFY(h->Page(1)->toPlainText().contains(QStringLiteral("F9")));
        emit h->LinkLabel()->linkActivated(THelpFrm::WebPage);
        QCOMPARE(platform_->count("shellOpen"), 1);
        QCOMPARE(platform_->calls.back().text, THelpFrm::WebPage.toStdU16String());

        h->resize(600, 520);
        h->move(30, 40);
        // The geometry is read back after resize and move, so the comparison uses what the window
        // really took.
        const QRect moved(h->pos(), h->size());
        h->CloseButton()->click();
        // Polls until no visible help window is left instead of checking just once.
        QTRY_VERIFY(helpWindows().isEmpty());
        frm_->action(TMainFrm::CmdHelp)->trigger();
        QCOMPARE(helpWindows().size(), 1);
        THelpFrm* h2 = helpWindows().first();
        // A newly opened window takes the place and size the closed one had.
        QCOMPARE(QRect(h2->pos(), h2->size()), moved);
        h2->close();
    }

    // The help folder holds only Help_Input.txt (copied from the sources) and Help_Exercises.txt
    // (written here), so pages 0 and 2 have no file. Building the window must still work and leave
    // those pages empty.
    void missingHelpFileLeavesItsPageEmpty() {
        QTemporaryDir help;
        QFile::copy(QStringLiteral(QUILLORA_SOURCE_DIR "/data/Help/Help_Input.txt"),
                    help.filePath("Help_Input.txt"));
        QFile html(help.filePath("Help_Exercises.txt"));  // a formatted help file
        QVERIFY(html.open(QIODevice::WriteOnly));
        // The file starts with a byte order mark; page 3 must show the markup as formatted text,
        // not as raw HTML.
        html.write("\xEF\xBB\xBF<html><body><b>\xE5\xA4\xAA\xE5\xAD\x97</b> x</body></html>");
        html.close();
        folders_->HelpFolder = help.path().toStdU16String();
        THelpFrm h(MakeFeatureContext(*frm_), std::make_shared<QRect>(-1, -1, -1, -1));
        QVERIFY(h.Page(0)->toPlainText().isEmpty());
        QVERIFY(!h.Page(1)->toPlainText().isEmpty());
        QVERIFY(h.Page(2)->toPlainText().isEmpty());
        QCOMPARE(h.Page(3)->toPlainText(), QStringLiteral("太字 x"));
        QTextCursor c(h.Page(3)->document());
        // Position 1 lies inside the bold run, so the format there must be at least bold.
        c.setPosition(1);
        QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
    }

    void versionNamesThisBuild() {
        QFile cm(QStringLiteral(QUILLORA_SOURCE_DIR "/CMakeLists.txt"));
        QVERIFY(cm.open(QIODevice::ReadOnly));
        // The expected version is taken from the project() line of CMakeLists.txt, so VersionText
        // must follow the version the build declares.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("project\\(Quillora VERSION ([0-9.]+)"))
                .match(QString::fromUtf8(cm.readAll()));
        QVERIFY(m.hasMatch());
        QCOMPARE(TVerInfoFrm::VersionText(), QStringLiteral("バージョン：") + m.captured(1));
        TVerInfoFrm dlg(MakeFeatureContext(*frm_));
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("バージョン情報"));
        QCOMPARE(dlg.VersionLabel()->text(), TVerInfoFrm::VersionText());
        auto* emblem = dlg.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(emblem && !emblem->pixmap().isNull());
        QCOMPARE(emblem->size(), QSize(128, 128));
        QVERIFY(dlg.findChild<QLabel*>(QStringLiteral("Motto")));
        QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("Licence"))->text().isEmpty());
        dlg.OkButton()->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    // Each UTF-16 code unit appears as four uppercase hex digits followed by " /", all in one
    // message. The memo's line break is reported as 000D 000A. An empty memo shows no message at
    // all.
    void codeCheckerShowsTheCodeUnits_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("Thai") << QStringLiteral("กา") << QStringList{QStringLiteral("0E01 /0E32 /")};
        QTest::newRow("line break") << QStringLiteral("ก\nา")
                                    << QStringList{QStringLiteral("0E01 /000D /000A /0E32 /")};
        QTest::newRow("empty") << QString() << QStringList{};
    }
    void codeCheckerShowsTheCodeUnits() {
        QFETCH(QString, input);
        QFETCH(QStringList, shown);
        frm_->Memo1()->setPlainText(input);
        frm_->action(TMainFrm::CmdCodeChecker)->trigger();
        // informations holds the messages the fake dialogs were asked to show, so its list must
        // match exactly.
        QCOMPARE(dialogs_->informations, shown);
    }
};

QTEST_MAIN(ToolsTest)
#include "tools_qtest.moc"
