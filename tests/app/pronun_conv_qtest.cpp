// F7 "発音変換" of the main window: the input area read with the settings' engine options and
// the user table folder; kana or IPA into the pronunciation line, the colour onto the lamp,
// the focus onto the line; empty input only whitens the lamp.
#include "app/AppStart.h"
#include "app/MainFrmPronun.h"
#include "app/ScriptedDialogs.h"
#include "app/TMainFrm.h"
#include "app/core/folders.h"
#include "app/core/install.h"
#include "mainfrm_test_base.h"
#include "platform/fake/fake_platform.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quillora::app;
using quillora::platform::FakePlatform;

namespace {

// A table file as the program writes them: UTF-16 LE with BOM.
void writeTable(const QString& path, const QString& text) {
    // Writes a byte-order mark, then each UTF-16 code unit of the text low byte first. Truncate
    // makes a rewrite replace the whole earlier list. The QVERIFY here returns only from this
    // helper on failure, so the calling test goes on after it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The explicit length of 2 keeps exactly these two mark bytes.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        // Low byte then high byte, so for example U+0E08 is written as 0x08 and then 0x0E.
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    f.write(bytes);
}

}  // namespace

class PronunConvTest : public MainFrmTestBase {
    Q_OBJECT

private:
    // Sampled in init before the window starts, so tablesAreReadBeforeTheFirstF7 can see the
    // tables generation move without any F7 having been pressed.
    std::uint64_t generationBeforeStart_ = 0;

    QString tblFolder() const { return QString::fromStdU16String(folders_->UsrTblFolder); }

    // Fills Memo1, focuses it and presses F7 on it. The key reaches the conversion only through
    // the binding that WireMainWindow made in startWindow.
    void convert(const QString& text) {
        frm_->Memo1()->setPlainText(text);
        frm_->Memo1()->setFocus();
        QTest::keyClick(frm_->Memo1(), Qt::Key_F7);
    }

private slots:
    // Runs before every test function. The generation is read before startWindow so a later change
    // can only come from the started window. The user list is written after the window is up, and
    // the "user table folder" row shows that it still reaches the conversion.
    void init() {
        QVERIFY(prepareHome());
        platform_->activeLayout = u"00000409";
        generationBeforeStart_ = AppYomiEngine().TablesGeneration();
        QVERIFY(startWindow());  // binds F7 as the program does
        // The user's own word list in the user table folder (the shipped lists are there too).
        writeTable(tblFolder() + "/mokuon.txt", QStringLiteral("1,จันทร์,\"can-mine\",\"ヂャンミネ\"\r\n"));
    }

    // Runs after every test function and frees the window before the dialogs, the platform, the
    // folders and the home it uses.
    void cleanup() { tearDown(); }

    void tablesAreReadBeforeTheFirstF7() {
        // Read on a thread of their own once the window is up: no conversion has run yet.
        QTRY_VERIFY_WITH_TIMEOUT(AppYomiEngine().TablesGeneration() != generationBeforeStart_, 10000);
        convert(QStringLiteral("ไทย"));
        QCOMPARE(frm_->Edit1()->text(), QStringLiteral("thay"));
    }

    void commandIsBoundAndEnabled() {
        QVERIFY(frm_->isCommandBound(TMainFrm::CmdPronunConv));
        QVERIFY(frm_->action(TMainFrm::CmdPronunConv)->isEnabled());
    }

    // The line and lamp expected for each input. Blue goes with a complete reading. Red or yellow
    // goes with an empty line. The kana row turns the single space between the two words into
    // three.
    void readsIntoThePronunciationLine_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("kana");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QColor>("lamp");
        QTest::newRow("IPA, read completely")
            << QStringLiteral("ไทย") << false << QStringLiteral("thay") << QColor(0, 0, 255);
        QTest::newRow("kana") << QStringLiteral("ไทย ไทย") << true << QStringLiteral("タイ   タイ")
                              << QColor(0, 0, 255);
        QTest::newRow("user table folder")
            << QStringLiteral("จันทร์") << false << QStringLiteral("can-mine") << QColor(0, 0, 255);
        QTest::newRow("unread consonant: red")
            << QStringLiteral("ก") << false << QString() << QColor(255, 0, 0);
        QTest::newRow("series: yellow")
            << QStringLiteral("กกกก") << false << QString() << QColor(255, 255, 0);
    }

    // Also checks that ticking CheckBox4 writes straight into settings().KanaFlg and that focus
    // ends on Edit1.
    void readsIntoThePronunciationLine() {
        QFETCH(QString, input);
        QFETCH(bool, kana);
        QFETCH(QString, line);
        QFETCH(QColor, lamp);
        frm_->CheckBox4()->setChecked(kana);
        QCOMPARE(frm_->settings().KanaFlg, kana);
        convert(input);
        QCOMPARE(frm_->Edit1()->text(), line);
        QCOMPARE(frm_->Shape1()->color(), lamp);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(frm_->Edit1()));
    }

    // All three steps run on one window, so each keeps the earlier changes. Clearing ArrowFlg
    // drops the trailing arrow from the kana. Clearing UseFilesFlg then stops the user list from
    // being read.
    void usesTheSettingsOptions() {
        frm_->CheckBox4()->setChecked(true);
        convert(QStringLiteral("ก็"));
        QCOMPARE(frm_->Edit1()->text(), QStringLiteral("ゴー↘"));
        frm_->settings().Yomi.ArrowFlg = false;
        convert(QStringLiteral("ก็"));
        QCOMPARE(frm_->Edit1()->text(), QStringLiteral("ゴー"));
        frm_->settings().Yomi.UseFilesFlg = false;
        frm_->CheckBox4()->setChecked(false);
        convert(QStringLiteral("จันทร์"));
        QVERIFY(!frm_->Edit1()->text().contains(QStringLiteral("can-mine")));
    }

    // The list is rewritten between two presses, and the second press gives the edited reading.
    void editedListTakesEffectAtNextF7() {
        convert(QStringLiteral("จันทร์"));
        QCOMPARE(frm_->Edit1()->text(), QStringLiteral("can-mine"));
        writeTable(tblFolder() + "/mokuon.txt", QStringLiteral("1,จันทร์,\"can-edited\",\"ヂャン\"\r\n"));
        convert(QStringLiteral("จันทร์"));
        QCOMPARE(frm_->Edit1()->text(), QStringLiteral("can-edited"));
    }

    // The first conversion turns the lamp red, so white afterwards shows that the empty input
    // changed it. Edit1 is preset to show that it is left as it is, and focus stays on Memo1.
    void emptyInputOnlyWhitensTheLamp() {
        convert(QStringLiteral("ก"));
        QCOMPARE(frm_->Shape1()->color(), QColor(255, 0, 0));
        frm_->Edit1()->setText(QStringLiteral("unchanged"));
        convert(QString());
        QCOMPARE(frm_->Shape1()->color(), QColor(Qt::white));
        QCOMPARE(frm_->Edit1()->text(), QStringLiteral("unchanged"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(frm_->Memo1()));
    }

    // The lowest byte becomes red and the highest becomes blue: 0xFF0000 gives (0,0,255) and
    // 0x008000 gives (0,128,0).
    void colourLayout() {
        QCOMPARE(YomiColorToQColor(0xFF0000), QColor(0, 0, 255));    // blue
        QCOMPARE(YomiColorToQColor(0x0000FF), QColor(255, 0, 0));    // red
        QCOMPARE(YomiColorToQColor(0x00FFFF), QColor(255, 255, 0));  // yellow
        QCOMPARE(YomiColorToQColor(0x008000), QColor(0, 128, 0));    // green
    }
};

QTEST_MAIN(PronunConvTest)
#include "pronun_conv_qtest.moc"
