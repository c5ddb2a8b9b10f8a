#include "app/AppStart.h"

#include "app/CodeChecker.h"
#include "app/Dialogs.h"
#include "app/FeatureContext.h"
#include "app/MainFrmIme.h"
#include "app/MainFrmLabo.h"
#include "app/MainFrmPronun.h"
#include "app/MainFrmTransfer.h"
#include "app/SingleInstance.h"
#include "app/THelpFrm.h"
#include "app/TMainFrm.h"
#include "app/TOptionFrm.h"
#include "app/TVerInfoFrm.h"
#include "app/core/folders.h"
#include "app/core/install.h"
#include "exercises/TFExercises.h"
#include "ipa_input/IpaWiring.h"
#include "platform/platform.h"
#include "thai_input/TKeybdPages.h"
#include "wordbook/MainFrmWordBook.h"
#include "wordbook/convert/TConvFrm.h"
#include "wordbook/search/TSearchFrm.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <cstdio>

// The resources live in a static library: pull them in explicitly (global namespace only).
static void initQuilloraResources() { Q_INIT_RESOURCE(quillora); }

namespace quillora::app {

namespace {

// Acts once the main window is really on the screen (its first expose).
class ShownWatcher : public QObject {
public:
    ShownWatcher(TMainFrm* frm, bool exitAfterShow, QString grabPath)
        : frm_(frm), exit_(exitAfterShow), grabPath_(std::move(grabPath)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (!done_ && e->type() == QEvent::Expose && frm_->windowHandle() == obj &&
            frm_->windowHandle()->isExposed()) {
            done_ = true;
            // The expose paints the window; act right after it (a picture waits a moment
            // more so late layout passes of the pages are in it too).
            QTimer::singleShot(grabPath_.isEmpty() ? 0 : 50, frm_, [this] {
                if (!grabPath_.isEmpty()) frm_->grab().save(grabPath_);
                if (exit_) frm_->close();
            });
        }
        return false;
    }

private:
    TMainFrm* frm_;
    bool exit_;
    QString grabPath_;
    bool done_ = false;
};

}  // namespace

void WireMainWindow(TMainFrm& frm) {
    // On-screen keyboard pages in place of the placeholders; Shift in the input area shows
    // the upper page of the visible pair.
    TKeybdPageSet kb = CreateKeybdPages(frm.PageControl2(), frm.Memo1(), &frm.platform());
    frm.setKeyboardPage(TMainFrm::LatinLowerPage, kb.FirstPage);
    frm.setKeyboardPage(TMainFrm::LatinUpperPage, kb.SecondPage);
    frm.setKeyboardPage(TMainFrm::ThaiLowerPage, kb.LowerPage);
    frm.setKeyboardPage(TMainFrm::ThaiUpperPage, kb.UpperPage);
    kb.SetImeIndex(frm.settings().ImeIndex);
    kb.SetUsrMainFont(QString::fromStdU16String(frm.settings().UsrMainFont));
    for (TKeybdPage* page : {static_cast<TKeybdPage*>(kb.LowerPage), static_cast<TKeybdPage*>(kb.UpperPage)})
        QObject::connect(page, &TKeybdPage::MainCharsetChanged, &frm,
                         [&frm](int charset) { frm.vars().MainCharset = charset; });
    QObject::connect(&frm, &TMainFrm::mainFontChanged, &frm, [&frm, kb]() mutable {
        // All four pages: the hidden pair follows the current selection too.
        kb.SetImeIndex(frm.settings().ImeIndex);
        kb.SetUsrMainFont(QString::fromStdU16String(frm.settings().UsrMainFont));
        kb.AdjustAll();
    });
    // Every feature plugs in through one context: what it works with, never the window itself.
    const FeatureContext ctx = MakeFeatureContext(frm);
    // Input-method selection, layout per field, F3 and the alphabet chart.
    WireInputMethod(ctx);
    // F7: the pronunciation of the input area.
    WirePronunciation(ctx);
    // F8 / "L": the laboratory; the hiragana-to-Thai tool.
    WireLaboratory(ctx);
    WireKanaTool(ctx);
    // Trigger keys of the pronunciation line and the IPA input guide.
    ipa::WireIpaInput(ctx);
    // F9: transfer to the application used last.
    WireTransfer(ctx);
    // 設定 › 一般, ヘルプ, バージョン情報, コード値チェッカー.
    WireOptions(ctx);
    WireHelp(ctx);
    WireVersion(ctx);
    WireCodeChecker(ctx);
    // Catalogue, word list and the word-book commands (F4, F5, menu 単語帳(&W), the panel).
    wordbook::WireWordBooks(ctx);
    // The "練習問題" page, 単語帳検索 (F6) and 単語帳変換ツール.
    exercises::WireExercises(ctx);
    wordbook::WireSearch(ctx);
    wordbook::WireConverter(ctx);
}

bool InstallToolkitTranslations() {
    static QTranslator* translator = nullptr;
    if (translator) return true;
    auto* t = new QTranslator(qApp);
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QApplication::applicationDirPath() + QStringLiteral("/translations")};
    for (const QString& folder : folders) {
        if (t->load(QStringLiteral("qtbase_ja"), folder)) {
            QCoreApplication::installTranslator(t);
            translator = t;
            return true;
        }
    }
    delete t;
    return false;
}

int RunQuillora(int& argc, char** argv) {
    // One instance per user, decided before anything else starts.
    SingleInstance instance;
    if (!instance.tryAcquire()) return 0;  // another instance runs: end silently

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillora"));
    QApplication::setOrganizationName(QStringLiteral("Brenwick"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLORA_VERSION));
    initQuilloraResources();
    // The program speaks Japanese whatever the system's language: the toolkit's dialogs too.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    if (!InstallToolkitTranslations()) {
        std::fprintf(stderr, "quillora: the toolkit's Japanese translation (qtbase_ja.qm) was not found\n");
    }
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quillora/quillora.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillora"));

    const EnvLookup env = ProcessEnvironment();
    const std::u16string prog =
        ChooseProgFolder(env, QApplication::applicationDirPath().toStdU16String(),
                         QStringLiteral(QUILLORA_SOURCE_DATA_DIR).toStdU16String(),
                         QStringLiteral(QUILLORA_INSTALLED_DATA_DIR).toStdU16String());
    Folders folders = SetFolderVars(ReadFolderInputs(env, prog));

    QtDialogs dialogs;
    for (const std::u16string& w : CreateMissingFolders(folders)) {
        dialogs.warning(nullptr, QString::fromStdU16String(w));
    }

    std::unique_ptr<platform::Platform> platform = platform::createSystemPlatform();
    TMainFrm frm(*platform, dialogs, folders);
    WireMainWindow(frm);

    const bool exitAfterShow = qEnvironmentVariableIntValue("QUILLORA_EXIT_AFTER_SHOW") == 1;
    const QString grabPath = qEnvironmentVariable("QUILLORA_GRAB_AFTER_SHOW");
    std::unique_ptr<ShownWatcher> watcher;
    if (exitAfterShow || !grabPath.isEmpty()) {
        watcher = std::make_unique<ShownWatcher>(&frm, exitAfterShow, grabPath);
        app.installEventFilter(watcher.get());
    }

    QuitWithMainWindow(frm);
    frm.show();
    const int rc = QApplication::exec();
    if (watcher) app.removeEventFilter(watcher.get());
    return rc;
}

void QuitWithMainWindow(TMainFrm& frm) {
    // Only after the settings were written: a quit queued before would end the event loop of
    // the warning about them at once, and the user would never see it.
    QObject::connect(&frm, &TMainFrm::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace quillora::app
