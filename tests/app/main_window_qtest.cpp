// The main window driven through real widgets, offscreen, against the fake platform and a
// scripted dialog seam, with every user folder in a temporary home.
#include "app/AppFonts.h"
#include "app/AppStart.h"
#include "app/ScriptedDialogs.h"
#include "app/TMainFrm.h"
#include "app/core/folders.h"
#include "app/core/install.h"
#include "mainfrm_test_base.h"
#include "platform/fake/fake_platform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace quillora::app;
using quillora::platform::FakePlatform;

// Each slot below gets a freshly started window in a prepared home from init and has it removed by
// cleanup, so no test sees another's settings file, fonts or layout state; frm_, platform_,
// folders_, dialogs_ and home_ come from MainFrmTestBase.
class MainWindowTest : public MainFrmTestBase {
    Q_OBJECT

private:
    // The settings file lives in the system folder; the close tests read its CRLF-terminated
    // "Name,value" records back from here.
    QString rngPath() const { return QString::fromStdU16String(folders_->SysFolder) + "/Quillora.rng"; }

private slots:
    // Qt Test runs this before every test function. The fake layout is set before the window
    // starts so that firstStart can check that InitImeStr recorded 00000409, the value active at
    // creation.
    void init() {
        QVERIFY(prepareHome());
        platform_->activeLayout = u"00000409";
        QVERIFY(startWindow());
    }

    // Qt Test runs this after every test function, also after a failed one, so the window and the
    // temporary home do not leak into the next slot.
    void cleanup() { tearDown(); }

    // In a brand-new home the window installs its files on creation, so Leaf110.txt must exist in
    // the system folder and installedOnCreate must report true.
    void firstStart() {
        TMainFrm& w = *frm_;
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Quillora （F3キーでタイ語キーボードと日本語IMEを切替可能、トグル）"));
        QVERIFY(w.installedOnCreate());
        QVERIFY(QFile::exists(QString::fromStdU16String(folders_->SysFolder) + "/Leaf110.txt"));
        // design size, centred (the outer window, frame included)
        const QRect screen = w.screen()->geometry();
        const QRect outer = w.frameGeometry();
        // The expected position is half the leftover space: for a 1920-pixel-wide screen and an
        // 800-pixel-wide frame, x must be (1920 - 800) / 2 = 560.
        QCOMPARE(outer.x(), (screen.width() - outer.width()) / 2);
        QCOMPARE(outer.y(), (screen.height() - outer.height()) / 2);
        QCOMPARE(w.Memo1()->font().pointSize(), 26);
        QCOMPARE(w.Memo1()->font().family(), w.vars().SysMainFont);
        QCOMPARE(w.PageControl1()->height(), TMainFrm::DesignPConHeight);
        QCOMPARE(w.PageControl1()->currentIndex(), 0);
        QVERIFY(w.Memo1()->hasFocus());
        // the catalogue lists the sample books installed on the first start
        long long total = 0;
        const QAbstractItemModel* cat = w.ListView1()->model();
        // Column 3 of each catalogue row is read as an integer and summed. A cell that does not
        // parse adds 0, so a positive total proves that at least one installed book was counted.
        for (int i = 0; i < cat->rowCount(); ++i) total += cat->index(i, 3).data().toString().toLongLong();
        QVERIFY(total > 0);
        // The panel text is the prefix, the first word-book folder and the bracketed total, so a
        // total of 120 ends the text with "…[120]".
        QCOMPARE(w.StatusPanel(1)->text(), QStringLiteral("●単語帳ﾌｫﾙﾀﾞ: ") +
                                               QString::fromStdU16String(folders_->WordBookFolder(0, 0)) +
                                               QStringLiteral("…[%1]").arg(total));
        const QStringList tabs{"小文字", "大文字", "Corvalette", "FirstPage", "ShiftKey+"};
        // The keyboard tabs are compared by index, so this also fixes their order.
        for (int i = 0; i < tabs.size(); ++i) QCOMPARE(w.PageControl2()->tabText(i), tabs[i]);
        QCOMPARE(w.PageControl1()->tabText(0), QStringLiteral("単語リスト"));
        QCOMPARE(w.PageControl1()->tabText(1), QStringLiteral("練習問題"));
        // word-list captions name the main language of the selection (Kedmanee: タイ語)
        QCOMPARE(w.ListView2()->model()->headerData(0, Qt::Horizontal).toString(), w.vars().MainLangName);
        QCOMPARE(w.ListView2()->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("日本語"));
        // Clicking CheckBox2 swaps the captions of columns 0 and 4, which puts Japanese first and
        // the main language in column 4.
        w.CheckBox2()->click();
        QCOMPARE(w.ListView2()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("日本語"));
        QCOMPARE(w.ListView2()->model()->headerData(4, Qt::Horizontal).toString(), w.vars().MainLangName);
        // The layout active at start was recorded before anything changed it.
        QCOMPARE(w.vars().InitImeStr, QStringLiteral("00000409"));
    }

    // F2 is sent only to the input area, yet it also empties the pronunciation line.
    void f2ClearsBothFields() {
        TMainFrm& w = *frm_;
        w.Memo1()->setPlainText(QStringLiteral("สวัสดี"));
        w.Edit1()->setText(QStringLiteral("sa.wat̚.diː"));
        QTest::keyClick(w.Memo1(), Qt::Key_F2);
        QVERIFY(w.Memo1()->toPlainText().isEmpty());
        QVERIFY(w.Edit1()->text().isEmpty());
    }

    // The two invalid rows expect 26, the size the window starts with, so a rejected entry leaves
    // the size unchanged.
    void sizeBoxTakesAnyInteger_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("27 is not in the list") << "27" << 27;
        QTest::newRow("listed value") << "48" << 48;
        QTest::newRow("not a number") << "abc" << 26;
        QTest::newRow("zero is no size") << "0" << 26;
    }

    void sizeBoxTakesAnyInteger() {
        QFETCH(QString, typed);
        QFETCH(int, expected);
        TMainFrm& w = *frm_;
        QComboBox* box = w.ComboBox2();
        box->setFocus();
        QVERIFY(box->hasFocus());
        // Selecting the current "26" first makes the typed text replace it instead of being
        // appended to it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w.settings().UsrMainFontSize, expected);
        QCOMPARE(w.Memo1()->font().pointSize(), expected);
        QCOMPARE(w.settings().TransMainFontSize, expected);  // TransRenFlg is on
        QCOMPARE(box->currentText(), QString::number(expected));
        // Focus moves back to the input area only when a new size was accepted; for the rejected
        // rows the focus is not checked.
        if (expected != 26) QVERIFY(w.Memo1()->hasFocus());
    }

    // Every toggle of CheckBox4 empties the pronunciation line and resets Shape1 to white from
    // whatever colour it had. The line switches between the kana font at 14 points and IPA at 16
    // points.
    void kanaBoxEmptiesThePronunciationLine() {
        TMainFrm& w = *frm_;
        w.Edit1()->setText(QStringLiteral("sa.wat̚"));
        w.Shape1()->setColor(Qt::green);
        QVERIFY(!w.settings().KanaFlg);
        w.CheckBox4()->click();
        QVERIFY(w.Edit1()->text().isEmpty());
        QVERIFY(w.settings().KanaFlg);
        QCOMPARE(w.Shape1()->color(), QColor(Qt::white));
        QCOMPARE(w.Edit1()->font().pointSize(), 14);
        QCOMPARE(w.Edit1()->font().family(), w.vars().KanaFont);
        // back to IPA: emptied again even though it held kana
        w.Edit1()->setText(QStringLiteral("サ↓ワット↓"));
        w.CheckBox4()->click();
        QVERIFY(w.Edit1()->text().isEmpty());
        QVERIFY(!w.settings().KanaFlg);
        QCOMPARE(w.Edit1()->font().pointSize(), 16);
        // the transfer label follows the field entered
        w.Edit1()->setFocus();
        // The label shows the name of the field that has focus followed by its point size, e.g.
        // "IPA 16" here and the main language name with 26 for the input area.
        QCOMPARE(w.LabeledEdit1()->text(), QStringLiteral("IPA 16"));
        QVERIFY(!w.vars().TSMainFlg);
        w.Memo1()->setFocus();
        QVERIFY(w.vars().TSMainFlg);
        QCOMPARE(w.LabeledEdit1()->text(), w.vars().MainLangName + QStringLiteral(" 26"));
    }

    // Switching to the exercise page (index 1) clears CheckBox1 and UnderStretchFlg and disables
    // ComboBox1. Going back to the word list re-enables ComboBox1 but does not switch the stretch
    // back on.
    void exercisePageTurnsUnderStretchOff() {
        TMainFrm& w = *frm_;
        w.CheckBox1()->click();
        QVERIFY(w.CheckBox1()->isChecked());
        QVERIFY(w.vars().UnderStretchFlg);
        w.PageControl1()->setCurrentIndex(1);
        QVERIFY(!w.CheckBox1()->isChecked());
        QVERIFY(!w.vars().UnderStretchFlg);
        QVERIFY(!w.ComboBox1()->isEnabled());
        // already off: stays off
        w.PageControl1()->setCurrentIndex(0);
        QVERIFY(w.ComboBox1()->isEnabled());
        w.PageControl1()->setCurrentIndex(1);
        QVERIFY(!w.vars().UnderStretchFlg);
    }

    // On the exercise page the lower page takes the whole splitter height minus one handle.
    // QTRY_COMPARE is used because the resize reaches the layouts through queued events.
    void exercisePageFillsTheColumnOnResize() {
        TMainFrm& w = *frm_;
        w.PageControl1()->setCurrentIndex(1);
        w.resize(w.width(), w.height() + 40);
        QTRY_COMPARE(w.PageControl1()->height(), w.Splitter1()->height() - w.Splitter1()->handleWidth());
        // closing now stores the height read at start, not the full column
        w.close();
        QFile f(rngPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("CurrentPConHeight," + QByteArray::number(TMainFrm::DesignPConHeight) +
                                     "\r\n"));
    }

    void backToTheWordListRestoresItsHeight() {
        TMainFrm& w = *frm_;
        w.PageControl1()->setCurrentIndex(1);
        w.resize(w.width(), w.height() + 40);
        // Passing DesignPConHeight + 100 proves that the page really grew, so the next check shows
        // a restore rather than an unchanged height.
        QTRY_VERIFY(w.PageControl1()->height() > TMainFrm::DesignPConHeight + 100);
        w.PageControl1()->setCurrentIndex(0);
        QTRY_COMPARE(w.PageControl1()->height(), TMainFrm::DesignPConHeight);
    }

    // With the stretch off, 100 extra pixels all go to Panel4 and the lower page keeps its height.
    // After CheckBox1 is switched on, the next 60 pixels all go to PageControl1 and Panel4 keeps
    // its earlier gain.
    void underStretchDecidesWhatGrows() {
        TMainFrm& w = *frm_;
        const int lower = w.PageControl1()->height();
        const int memo = w.Panel4()->height();
        w.resize(w.width(), w.height() + 100);
        QTRY_COMPARE(w.Panel4()->height(), memo + 100);  // editor stretch: the input grows
        QCOMPARE(w.PageControl1()->height(), lower);
        w.CheckBox1()->click();
        w.resize(w.width(), w.height() + 60);
        QTRY_COMPARE(w.PageControl1()->height(), lower + 60);  // under stretch: the list grows
        QCOMPARE(w.Panel4()->height(), memo + 100);
    }

    // The narrowed list must contain no names starting with '@' or '$', only families the font
    // database lists for the Thai writing system, sorted ignoring case, and Label6 must show their
    // count.
    void fontListNarrowedToThai() {
        TMainFrm& w = *frm_;
        QVERIFY(w.CheckBox3()->isChecked());
        QComboBox* box = w.ComboBox1();
        QVERIFY(box->count() > 0);  // the Thai fonts of the setup script are installed
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        for (const QString& f : items) {
            QVERIFY2(!f.startsWith('@') && !f.startsWith('$'), qPrintable(f));
            QVERIFY2(QFontDatabase::writingSystems(f).contains(QFontDatabase::Thai), qPrintable(f));
        }
        QStringList sorted = items;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(items, sorted);
        QCOMPARE(w.Label6()->text(), QStringLiteral("フォント%1個").arg(items.size()));
        QCOMPARE(box->currentText(), w.vars().SysMainFont);
        // Unchecked: every font, so at least as many.
        w.CheckBox3()->click();
        QVERIFY(!w.settings().NarrowDownFlg);
        // Unchecking refills the box with every family, so the count cannot fall and Label6
        // follows the new count.
        QVERIFY(box->count() >= items.size());
        QCOMPARE(w.Label6()->text(), QStringLiteral("フォント%1個").arg(box->count()));
    }

    // Bold is applied to both Memo1 and RichBuffer without losing the 26-point size. Focusing the
    // font box moves the fake layout from 0000041E to 00000411.
    void boldAndFontChoice() {
        TMainFrm& w = *frm_;
        w.CheckBox6()->click();
        QVERIFY(w.settings().BoldFlg);
        QVERIFY(w.Memo1()->font().bold());
        QVERIFY(w.RichBuffer()->font().bold());
        QCOMPARE(w.Memo1()->font().pointSize(), 26);  // other styles kept
        const QString family = w.vars().IPAFont;
        platform_->activeLayout = u"0000041E";
        w.ComboBox1()->setFocus();
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000411"));  // Japanese input there
        w.ComboBox1()->lineEdit()->setText(family);
        // Return in the font box applies the typed family to the settings and to Memo1, keeps
        // bold, and gives the focus back to Memo1.
        QTest::keyClick(w.ComboBox1(), Qt::Key_Return);
        QCOMPARE(QString::fromStdU16String(w.settings().UsrMainFont), family);
        QCOMPARE(w.Memo1()->font().family(), family);
        QVERIFY(w.Memo1()->font().bold());
        QVERIFY(w.Memo1()->hasFocus());
    }

    void textFileRoundTrip() {
        TMainFrm& w = *frm_;
        const QString text = QStringLiteral("ภาษาไทย\nにほんご\n\nlast line");
        const QString path = home_->filePath("note.txt");
        w.Memo1()->setPlainText(text);
        // Close stays disabled until the text has a file name.
        QVERIFY(!w.action(TMainFrm::CmdFileClose)->isEnabled());
        dialogs_->saveAnswers.enqueue(path);
        w.action(TMainFrm::CmdFileSaveAs)->trigger();
        QCOMPARE(dialogs_->saveRequests.size(), 1);
        QCOMPARE(dialogs_->saveRequests[0].startFolder, QString::fromStdU16String(folders_->UsrTextFolder));
        QCOMPARE(w.vars().TextFname, path);
        QVERIFY(w.action(TMainFrm::CmdFileClose)->isEnabled());

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        // A save writes a UTF-16 little-endian byte order mark followed by the text, with each
        // "\n" turned into "\r\n".
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QString expectedBody = text;
        expectedBody.replace("\n", "\r\n");
        QCOMPARE(bytes.mid(2),
                 QByteArray(reinterpret_cast<const char*>(expectedBody.utf16()), expectedBody.size() * 2));
        // No ".tmp" file may be left behind, and only one file in the home may have "note" in its
        // name.
        QVERIFY(!QFile::exists(path + ".tmp"));
        QCOMPARE(QDir(home_->path()).entryList(QDir::Files).filter("note").size(), 1);

        // 閉じる empties the input and forgets the file
        w.action(TMainFrm::CmdFileClose)->trigger();
        QVERIFY(w.Memo1()->toPlainText().isEmpty());
        QVERIFY(w.vars().TextFname.isEmpty());
        QVERIFY(!w.action(TMainFrm::CmdFileClose)->isEnabled());

        // 開く reads it back and moves the start folder to the file's folder
        dialogs_->openAnswers.enqueue(path);
        w.action(TMainFrm::CmdFileOpen)->trigger();
        QCOMPARE(w.Memo1()->toPlainText(), text);
        QCOMPARE(w.vars().TextFname, path);
        QCOMPARE(QString::fromStdU16String(folders_->UsrTextFolder), QFileInfo(path).absolutePath());
        QVERIFY(w.action(TMainFrm::CmdFileClose)->isEnabled());

        // 上書き保存 writes the edited text to the same file
        w.Memo1()->setPlainText(QStringLiteral("ใหม่"));
        // Popping the File menu up and hiding it again runs its show-time update, which recomputes
        // whether Save is enabled.
        w.FileMenu()->popup(w.mapToGlobal(QPoint(0, 0)));
        w.FileMenu()->hide();
        QVERIFY(w.action(TMainFrm::CmdFileSave)->isEnabled());
        w.action(TMainFrm::CmdFileSave)->trigger();
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The expected content is the two byte order mark bytes plus two bytes for each of the
        // four UTF-16 units of the new text, 10 bytes in all.
        QCOMPARE(f.readAll(), QByteArray("\xFF\xFE\x43\x0E\x2B\x0E\x21\x0E\x48\x0E", 10));
        QVERIFY(dialogs_->warnings.isEmpty());
    }

    // A UTF-8 file with a byte order mark and CRLF line ends opens as plain "\n" text, so reading
    // is not limited to the encoding the window writes.
    void openReadsOtherEncodingsAndWarnsOnFailure() {
        TMainFrm& w = *frm_;
        const QString utf8 = home_->filePath("u8.txt");
        QFile f(utf8);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "\xEF\xBB\xBF"
            "\xE0\xB8\x81\r\nx");
        f.close();
        dialogs_->openAnswers.enqueue(utf8);
        w.action(TMainFrm::CmdFileOpen)->trigger();
        QCOMPARE(w.Memo1()->toPlainText(), QStringLiteral("ก\nx"));

        // Opening a file that does not exist adds one warning and leaves TextFname on the file
        // opened before.
        dialogs_->openAnswers.enqueue(home_->filePath("missing.txt"));
        w.action(TMainFrm::CmdFileOpen)->trigger();
        QCOMPARE(dialogs_->warnings.size(), 1);
        QCOMPARE(w.vars().TextFname, utf8);  // the failed open changed nothing

        // a cancelled dialog does nothing
        w.action(TMainFrm::CmdFileOpen)->trigger();
        QCOMPARE(w.Memo1()->toPlainText(), QStringLiteral("ก\nx"));

        // a save that cannot be written says so and keeps the file it had
        dialogs_->saveAnswers.enqueue(home_->filePath("no-such-folder/x.txt"));
        // The target folder does not exist, so the save fails with a second warning and TextFname
        // still names the earlier file.
        w.action(TMainFrm::CmdFileSaveAs)->trigger();
        QCOMPARE(dialogs_->warnings.size(), 2);
        QCOMPARE(w.vars().TextFname, utf8);
    }

    void menuEnabling() {
        TMainFrm& w = *frm_;
        // Popping a menu up and hiding it at once runs its show-time enabling rules without
        // leaving the menu open.
        auto open = [&w](QMenu* m) {
            m->popup(w.mapToGlobal(QPoint(0, 0)));
            m->hide();
        };
        // 上書き保存 only while the named file exists
        open(w.FileMenu());
        QVERIFY(!w.action(TMainFrm::CmdFileSave)->isEnabled());
        const QString path = home_->filePath("a.txt");
        dialogs_->saveAnswers.enqueue(path);
        w.action(TMainFrm::CmdFileSaveAs)->trigger();
        open(w.FileMenu());
        QVERIFY(w.action(TMainFrm::CmdFileSave)->isEnabled());
        QFile::remove(path);
        open(w.FileMenu());
        QVERIFY(!w.action(TMainFrm::CmdFileSave)->isEnabled());

        // a command nobody has built yet stays visible and disabled, whatever the rule says
        {
            // A window constructed directly, without startWindow, has no handlers bound. Its code
            // checker therefore stays disabled even with text in the input area, yet remains
            // visible and in the Tools menu.
            TMainFrm bare(*platform_, *dialogs_, *folders_);  // not wired: nothing is built
            bare.Memo1()->setPlainText(QStringLiteral("ก"));
            bare.ToolMenu()->popup(QPoint(0, 0));
            bare.ToolMenu()->hide();
            QVERIFY(!bare.action(TMainFrm::CmdCodeChecker)->isEnabled());
            QVERIFY(bare.action(TMainFrm::CmdCodeChecker)->isVisible());
            QVERIFY(bare.ToolMenu()->actions().contains(bare.action(TMainFrm::CmdCodeChecker)));
        }
        // once built, the rule applies: enabled only with text in the input area
        w.Memo1()->setPlainText(QStringLiteral("ก"));
        open(w.ToolMenu());
        QVERIFY(w.action(TMainFrm::CmdCodeChecker)->isEnabled());
        w.Memo1()->clear();
        open(w.ToolMenu());
        QVERIFY(!w.action(TMainFrm::CmdCodeChecker)->isEnabled());

        // "メモ帳で…" once built: only while a word book is open
        w.bindCommand(TMainFrm::CmdEditWordBookInEditor, [] {});
        open(w.WordBookMenu());
        QVERIFY(!w.action(TMainFrm::CmdEditWordBookInEditor)->isEnabled());
        w.setWordBookOpen(true);
        open(w.WordBookMenu());
        QVERIFY(w.action(TMainFrm::CmdEditWordBookInEditor)->isEnabled());

        // the word-book commands wait for a book; unbuilt ones are disabled
        for (auto c : {TMainFrm::CmdRegister, TMainFrm::CmdEdit, TMainFrm::CmdDeleteWord,
                       TMainFrm::CmdWordBookProperty}) {
            QVERIFY(!w.action(c)->isEnabled());
        }
        // the search needs no open book
        QVERIFY(w.action(TMainFrm::CmdSearch)->isEnabled());
        QVERIFY(w.action(TMainFrm::CmdClear)->isEnabled());
    }

    // F3 runs the bound toggle handler from both the input area and the pronunciation line, and
    // the input area's text stays unchanged.
    void functionKeysOfTheKeyHandler() {
        TMainFrm& w = *frm_;
        int toggles = 0;
        w.bindCommand(TMainFrm::CmdToggleKeyboard, [&toggles] { ++toggles; });
        w.Memo1()->setPlainText(QStringLiteral("ab"));
        QTest::keyClick(w.Memo1(), Qt::Key_F3);
        QCOMPARE(toggles, 1);
        QCOMPARE(w.Memo1()->toPlainText(), QStringLiteral("ab"));  // the key went on, harmlessly
        w.Edit1()->setFocus();
        QTest::keyClick(w.Edit1(), Qt::Key_F3);
        QCOMPARE(toggles, 2);
        // F8 with no laboratory yet does nothing
        QTest::keyClick(w.Memo1(), Qt::Key_F8);
        QVERIFY(w.isVisible());
        // F6 is the shortcut of its action: nothing while unbound, the handler once bound
        int searches = 0;
        // This first F6 comes before any handler is bound, so searches stays at 0 and the later
        // count of 1 comes from the second press alone.
        QTest::keyClick(w.Memo1(), Qt::Key_F6);
        w.bindCommand(TMainFrm::CmdSearch, [&searches] { ++searches; });
        QTest::keyClick(w.Memo1(), Qt::Key_F6);
        QCOMPARE(searches, 1);
        // the edit menu acts on the focused field
        w.Memo1()->setFocus();
        // Select All and Cut act on Memo1 because it holds the focus; together they empty it.
        w.action(TMainFrm::CmdEditSelectAll)->trigger();
        QCOMPARE(w.Memo1()->textCursor().selectedText(), QStringLiteral("ab"));
        w.action(TMainFrm::CmdEditCut)->trigger();
        QVERIFY(w.Memo1()->toPlainText().isEmpty());
    }

    // In the first row "c" is installed but "C" comes after "B" among the candidates, so candidate
    // order decides, not the order of the installed list.
    void fontPickingByRole_data() {
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first installed wins") << QStringList{"A", "B", "C"} << QStringList{"c", "B"} << "B";
        QTest::newRow("case ignored, installed spelling kept")
            << QStringList{"loma"} << QStringList{"Loma"} << "Loma";
        QTest::newRow("none installed: first candidate") << QStringList{"A", "B"} << QStringList{"Z"} << "A";
    }

    // firstInstalledFamily returns the installed spelling of the first candidate found
    // case-insensitively among the installed families, and the first candidate when none is found.
    void fontPickingByRole() {
        QFETCH(QStringList, candidates);
        QFETCH(QStringList, installed);
        QFETCH(QString, expected);
        QCOMPARE(firstInstalledFamily(candidates, installed), expected);
    }

    // appFonts names one family for Thai text and one for Japanese text; each must list its
    // writing system in the font database.
    void fontsOfThisSystemCoverTheirScripts() {
        // The setup script installs them; without them Thai and Japanese would be empty boxes.
        QVERIFY2(QFontDatabase::writingSystems(appFonts().thai).contains(QFontDatabase::Thai),
                 qPrintable(appFonts().thai));
        QVERIFY2(QFontDatabase::writingSystems(appFonts().japanese).contains(QFontDatabase::Japanese),
                 qPrintable(appFonts().japanese));
    }

    // toQtFilter turns "description|pattern" pairs into entries joined by ";;". A description that
    // lacks its pattern gets " (pattern)" appended, one that already has it is kept as it is.
    void dialogFilterTranslation() {
        QCOMPARE(QtDialogs::toQtFilter(QStringLiteral("Text files (*.txt)|*.txt|Any file (*.*)|*.*")),
                 QStringLiteral("Text files (*.txt);;Any file (*.*)"));
        QCOMPARE(QtDialogs::toQtFilter(QStringLiteral("単語帳|*.utx")), QStringLiteral("単語帳 (*.utx)"));
    }

    // F12 closes the window and first brings back layout 00000409, recorded at start by init,
    // through at least one loadKeyboardLayout call. Only then is the settings file written, which
    // did not exist before.
    void f12ClosesRestoringLayoutThenWritingSettings() {
        TMainFrm& w = *frm_;
        platform_->activeLayout = u"0000041E";
        platform_->clearCalls();
        w.Memo1()->setFocus();
        QVERIFY(!QFile::exists(rngPath()));
        // The stored width is the frame width, so it is read before closing and compared with the
        // MainFrmWidth record.
        const int outerWidth = w.frameGeometry().width();  // stored as the outer size
        QTest::keyClick(w.Memo1(), Qt::Key_F12);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(platform_->activeLayout, std::u16string(u"00000409"));
        QVERIFY(platform_->count("loadKeyboardLayout") >= 1);
        QFile f(rngPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rng = f.readAll();
        QVERIFY(rng.contains("MainFrmWidth," + QByteArray::number(outerWidth) + "\r\n"));
        QVERIFY(rng.contains("CurrentPConHeight," + QByteArray::number(TMainFrm::DesignPConHeight) + "\r\n"));
    }

    // Replacing the system folder with a plain file makes the settings write fail, and closing
    // must then show exactly this one warning.
    void unwritableSettingsAreReported() {
        TMainFrm& w = *frm_;
        const QString sys = QString::fromStdU16String(folders_->SysFolder);
        QVERIFY(QDir(sys).removeRecursively());
        QFile blocker(sys);  // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        w.close();
        QCOMPARE(dialogs_->warnings, QStringList{QStringLiteral("設定ファイルを保存できませんでした。")});
    }

    // Bold, kana mode, size 30 and the lower page height of 150 are changed and then expected back
    // after a restart in the same home.
    void settingsComeBackOnNextStart() {
        TMainFrm& w = *frm_;
        QTest::keyClick(w.CheckBox1(), Qt::Key_Space);  // 下伸び is not stored
        w.CheckBox6()->click();
        w.CheckBox4()->click();
        w.ComboBox2()->setFocus();
        w.ComboBox2()->lineEdit()->setText("30");
        QTest::keyClick(w.ComboBox2(), Qt::Key_Return);
        w.setLowerPageHeight(150);
        QTRY_COMPARE(w.PageControl1()->height(), 150);
        w.move(40, 50);
        w.close();
        // The first window is destroyed before startWindow creates the second one. prepareHome is
        // not called again, so the files are already there and installedOnCreate is false.
        frm_.reset();

        QVERIFY(startWindow());
        TMainFrm& w2 = *frm_;
        QVERIFY(!w2.installedOnCreate());
        QVERIFY(w2.settings().BoldFlg);
        QVERIFY(w2.Memo1()->font().bold());
        QVERIFY(w2.settings().KanaFlg);
        QVERIFY(w2.CheckBox4()->isChecked());
        QCOMPARE(w2.Edit1()->font().pointSize(), 14);
        QCOMPARE(w2.Memo1()->font().pointSize(), 30);
        QCOMPARE(w2.PageControl1()->height(), 150);
        QVERIFY(!w2.CheckBox1()->isChecked());
    }
};

// QTEST_MAIN supplies main, creates the application object and runs every private slot in
// declaration order, wrapping each in init and cleanup.
QTEST_MAIN(MainWindowTest)
#include "main_window_qtest.moc"
