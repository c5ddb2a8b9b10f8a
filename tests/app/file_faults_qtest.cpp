// Fault suite of the main window's files: a failed settings save is shown before the program
// ends, an installation cut short by a full disk is told once, a text save cleans up what killed
// saves of that file left, and absurd stored values do not reach the window.
#include "mainfrm_test_base.h"

#include "app/core/settings.h"
#include "common/text_file.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

using namespace quillora::app;

namespace {

// A warning that stays on the screen as a real message box does: a nested event loop that the
// user ends (here a timer), unless something quits it first.
class ModalDialogs : public ScriptedDialogs {
public:
    bool endedByUser = false;
    void warning(QWidget* w, const QString& text) override {
        ScriptedDialogs::warning(w, text);
        QEventLoop loop;
        bool clicked = false;
        QTimer::singleShot(200, &loop, [&] {
            clicked = true;
            loop.quit();
        });
        loop.exec();
        endedByUser = clicked;
    }
};

}  // namespace

class FileFaultsTest : public MainFrmTestBase {
    Q_OBJECT

    QString sysFile(const char* name) const {
        return QString::fromStdU16String(folders_->SysFolder) + QLatin1Char('/') + QLatin1String(name);
    }

private slots:
    void init() { QVERIFY(prepareHome()); }
    void cleanup() {
        quillora::text::SetWriteFaultsForTesting({});
        tearDown();
    }

    void installationCutShortIsToldOnceAndRetried() {
        quillora::text::SetWriteFaultsForTesting({std::uint64_t{4096}, false});
        QVERIFY(startWindow());
        quillora::text::SetWriteFaultsForTesting({});
        const QString msg = QString::fromStdU16String(std::u16string(MsgInstallIncomplete));
        QCOMPARE(dialogs_->warnings.count(msg), 1);
        QVERIFY(!QFile::exists(sysFile("Leaf110.txt")));
        frm_.reset();
        dialogs_->warnings.clear();
        QVERIFY(startWindow());
        QVERIFY(frm_->installedOnCreate());
        QVERIFY(dialogs_->warnings.isEmpty());
        QVERIFY(QFile::exists(sysFile("Leaf110.txt")));
    }

    void textSaveRemovesLeftoversOfKilledSaves() {
        QVERIFY(startWindow());
        const QString dir = QString::fromStdU16String(folders_->UsrTextFolder);
        const QString doc = dir + QStringLiteral("/doc.txt");
        const QStringList left = {QStringLiteral("doc.txt.qtmp999999999-0"),
                                  QStringLiteral("doc.txt.qtmp999999999-5")};
        const QStringList others = {QStringLiteral("doc.txt.backup"),
                                    QStringLiteral("other.txt.qtmp999999999-0")};
        for (const QString& n : left + others) {
            QFile f(dir + QLatin1Char('/') + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("half");
        }
        frm_->Memo1()->setPlainText(QStringLiteral("ภาษาไทย\nタイ語"));
        dialogs_->saveAnswers.enqueue(doc);
        frm_->action(TMainFrm::CmdFileSaveAs)->trigger();
        QVERIFY(dialogs_->warnings.isEmpty());
        for (const QString& n : left) QVERIFY2(!QFile::exists(dir + QLatin1Char('/') + n), qPrintable(n));
        for (const QString& n : others) QVERIFY2(QFile::exists(dir + QLatin1Char('/') + n), qPrintable(n));
        QFile f(doc);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xFF\xFE") +
                                  QByteArray(reinterpret_cast<const char*>(u"ภาษาไทย\r\nタイ語"), 2 * 12));
    }

    void failedTextSaveSaysWhy() {
        QVERIFY(startWindow());
        dialogs_->saveAnswers.enqueue(QString::fromStdU16String(folders_->UsrTextFolder) +
                                      QStringLiteral("/no/doc.txt"));
        frm_->action(TMainFrm::CmdFileSaveAs)->trigger();
        QCOMPARE(dialogs_->warnings.size(), 1);
        QVERIFY(dialogs_->warnings[0].endsWith(QStringLiteral("保存先のフォルダがありません。")));
    }

    void absurdStoredValuesStayOffTheWindow() {
        Settings s = MakeStartSettings(u"Font", TMainFrm::DesignPConHeight);
        s.UsrMainFontSize = 2147483647;
        s.TransMainFontSize = -5;
        s.TransRenFlg = false;
        s.MainFrmLeft = -100000;
        s.MainFrmTop = -100000;
        s.MainFrmWidth = 2147483647;
        s.MainFrmHeight = 500;
        QVERIFY(WriteRngFile(folders_->SysFolder, s));
        QVERIFY(startWindow());
        QVERIFY(frm_->Memo1()->font().pointSize() <= 999);
        QVERIFY(frm_->settings().TransMainFontSize >= 1);
        const QRect desk = QGuiApplication::primaryScreen()->virtualGeometry();
        QVERIFY(frm_->width() <= 4 * desk.width());
        QVERIFY2(desk.intersects(frm_->frameGeometry()), "the window is out of reach");
    }

    // Last: the quit it lets through ends any later event loop of this process.
    void settingsWarningIsSeenBeforeTheProgramEnds() {
        auto modal = std::make_unique<ModalDialogs>();
        ModalDialogs* dialogs = modal.get();
        dialogs_ = std::move(modal);
        QVERIFY(startWindow());
        QuitWithMainWindow(*frm_);
        const QString sys = QString::fromStdU16String(folders_->SysFolder);
        QVERIFY(QDir(sys).removeRecursively());
        QFile blocker(sys);  // a file where the folder should be: the save fails
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        frm_->close();
        QCOMPARE(dialogs->warnings, QStringList{QStringLiteral("設定ファイルを保存できませんでした。")});
        QVERIFY2(dialogs->endedByUser, "the warning was closed by the quit, not by the user");
    }
};

QTEST_MAIN(FileFaultsTest)
#include "file_faults_qtest.moc"
