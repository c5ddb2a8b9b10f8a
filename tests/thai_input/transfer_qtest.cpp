// Transfer (F9) in the main window against the fake platform: the clipboard contents and their
// font, the source and its selection, the clear option, auto paste with its raise and Ctrl+V,
// destination tracking while in the background, and every way auto paste can fail.
#include "../app/mainfrm_test_base.h"

#include "thai_input/TTransfer.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

using namespace quillora::app;
using quillora::platform::FakePlatform;
using quillora::platform::WindowKind;
using quillora::thai::TTransfer;

// Each test builds a fresh main window. Its TTransfer child handles F9, and platform_ records
// every platform call so the tests can count raises and injected keys.
class TransferTest : public MainFrmTestBase {
    Q_OBJECT

    TTransfer* t() const { return frm_->findChild<TTransfer*>(); }

    // The focus is set first so that Memo1, not Edit1, is taken as the source when F9 is pressed.
    void typeIntoMemo(const QString& text) {
        frm_->Memo1()->setFocus();
        frm_->Memo1()->setPlainText(text);
    }

    // The program goes to the background while `w` (titled `title`) is in the foreground.
    void useWindow(quillora::platform::WindowId w, const std::u16string& title) {
        platform_->foreground = w;
        platform_->titles[w] = title;
        // Deactivating, then one search tick, then activating simulates one poll of the foreground
        // window while the program is in the background; that is enough to record w as the
        // destination.
        t()->ApplicationDeactivate();
        t()->SearchTimerTimer();
        t()->ApplicationActivate();
    }

    void pressF9() { QTest::keyClick(frm_->Memo1(), Qt::Key_F9); }

    // Renders each injected key as its code followed by "v" for a press or "^" for a release, in
    // call order; for example, "17v" is code 17 pressed.
    QStringList injected() const {
        QStringList keys;
        for (const auto& c : platform_->calls) {
            if (c.name == "injectKey") keys << QStringLiteral("%1%2").arg(c.a).arg(c.b ? "v" : "^");
        }
        return keys;
    }

private slots:
    void init() {
        QVERIFY(prepareHome());
        QVERIFY(startWindow());
        QVERIFY(t());
        // Transfer must be enabled before any test presses F9.
        QVERIFY(frm_->action(TMainFrm::CmdTransfer)->isEnabled());
    }
    void cleanup() { tearDown(); }

    // With auto paste off, F9 puts the plain text and an HTML copy on the clipboard. The HTML uses
    // RichBuffer's family, TransMainFontSize, and weight 700 because CheckBox6 is checked.
    void clipboardCarriesTextAndTransferFont() {
        frm_->CheckBox5()->setChecked(false);  // clipboard only
        frm_->CheckBox6()->setChecked(true);   // bold
        typeIntoMemo(QStringLiteral("ภาษาไทย\nกา  ข"));
        pressF9();
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        QVERIFY(m);
        QCOMPARE(m->text(), QStringLiteral("ภาษาไทย\nกา  ข"));
        const QFont bf = frm_->RichBuffer()->font();
        QVERIFY(m->html().contains(QStringLiteral("font-family:'%1';").arg(bf.family())));
        QVERIFY(
            m->html().contains(QStringLiteral("font-size:%1pt;").arg(frm_->settings().TransMainFontSize)));
        QVERIFY(m->html().contains(QStringLiteral("font-weight:700;")));
        // The HTML reads back as the same text in that font.
        QTextEdit back;
        back.setHtml(m->html());
        QCOMPARE(back.toPlainText(), m->text());
        QTextCursor c(back.document());
        // Position 1 reads the format of the first character, since a cursor's charFormat is that
        // of the character before it.
        c.setPosition(1);
        QCOMPARE(c.charFormat().fontFamilies().toStringList().value(0), bf.family());
        // Auto paste off: the clipboard only, nothing about the destination changes.
        QCOMPARE(platform_->count("setForegroundWindow"), 0);
        QCOMPARE(frm_->Shape4()->color(), QColor(Qt::white));
        QVERIFY(dialogs_->informations.isEmpty());
        QVERIFY(frm_->Memo1()->toPlainText().isEmpty());  // the clear option is on by default
        QVERIFY(frm_->RichBuffer()->toPlainText().isEmpty());
    }

    // With an empty Memo1, the clipboard keeps its old text and no notice is shown.
    void emptySourceDoesNothing() {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        typeIntoMemo(QString());
        pressF9();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(dialogs_->informations.isEmpty());
    }

    void selectionAndClearOption() {
        // Turning off the clear option keeps Memo1's text, so two presses can be checked against
        // the same contents.
        frm_->settings().TransClearFlg = false;
        frm_->CheckBox5()->setChecked(false);
        typeIntoMemo(QStringLiteral("กขคง"));
        QTextCursor c = frm_->Memo1()->textCursor();
        c.setPosition(1);
        // The selection spans positions 1 to 3, so only the middle two characters are sent.
        c.setPosition(3, QTextCursor::KeepAnchor);
        frm_->Memo1()->setTextCursor(c);
        pressF9();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ขค"));
        QCOMPARE(frm_->Memo1()->textCursor().selectionStart(), 1);  // the selection stays
        QCOMPARE(frm_->Memo1()->textCursor().selectionEnd(), 3);
        // No selection: all is sent and then shown selected.
        c.clearSelection();
        frm_->Memo1()->setTextCursor(c);
        pressF9();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("กขคง"));
        QCOMPARE(frm_->Memo1()->textCursor().selectedText(), QStringLiteral("กขคง"));
    }

    // Edit1 was filled with setText and not by key entry, yet F9 pressed in Edit1 still sends
    // Edit1's text. It uses IPABuffer's family at 16 pt and clears only Edit1.
    void pronunciationLineIsTheSourceAfterItWasEntered() {
        frm_->CheckBox5()->setChecked(false);
        frm_->Memo1()->setPlainText(QStringLiteral("ไทย"));
        frm_->Edit1()->setText(QStringLiteral("thay"));
        frm_->Edit1()->setFocus();
        QVERIFY(!frm_->vars().TSMainFlg);
        QTest::keyClick(frm_->Edit1(), Qt::Key_F9);
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(m->text(), QStringLiteral("thay"));
        QVERIFY(
            m->html().contains(QStringLiteral("font-family:'%1';").arg(frm_->IPABuffer()->font().family())));
        QVERIFY(m->html().contains(QStringLiteral("font-size:16pt;")));
        QVERIFY(frm_->Edit1()->text().isEmpty());
        QCOMPARE(frm_->Memo1()->toPlainText(), QStringLiteral("ไทย"));  // only the source is cleared
    }

    // Auto paste raises window 42 once and starts the paste timer. Only when the timer fires does
    // it inject Ctrl down, V down, V up and Ctrl up, and then it empties both fields.
    void autoPasteRaisesThenPastesAndClearsBoth() {
        useWindow(42, u"ワープロ");
        QCOMPARE(frm_->Shape4()->color(), QColor(Qt::red));
        QCOMPARE(frm_->windowTitle(), QStringLiteral("Quillora  転送先: [ ワープロ ]"));
        frm_->Edit1()->setText(QStringLiteral("kaa"));
        typeIntoMemo(QStringLiteral("กา"));
        platform_->clearCalls();
        pressF9();
        QCOMPARE(platform_->count("setForegroundWindow"), 1);
        // The calls were cleared just before F9, so the first recorded call is the raise, and its
        // argument is the window id.
        QCOMPARE(platform_->calls.front().a, 42);
        QVERIFY(t()->PasteTimer()->isActive());
        QCOMPARE(platform_->count("injectKey"), 0);  // never in the same step as the raise
        QTRY_VERIFY(!t()->PasteTimer()->isActive());
        QCOMPARE(injected(), (QStringList{"17v", "86v", "86^", "17^"}));
        QVERIFY(frm_->Memo1()->toPlainText().isEmpty());
        QVERIFY(frm_->Edit1()->text().isEmpty());  // both fields, not only the source
        QVERIFY(dialogs_->informations.isEmpty());
        QCOMPARE(frm_->Shape4()->color(), QColor(Qt::red));  // the destination stays known
    }

    // With no destination, F9 still fills the clipboard, then gives the notice and starts no
    // timer.
    void noDestinationGivesTheNotice() {
        typeIntoMemo(QStringLiteral("กา"));
        pressF9();
        QCOMPARE(dialogs_->informations, QStringList{TTransfer::NoDestMessage});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("กา"));
        QCOMPARE(frm_->Shape4()->color(), QColor(Qt::white));
        QVERIFY(!t()->PasteTimer()->isActive());
    }

    void destinationThatCannotBeRaisedIsForgotten() {
        useWindow(42, u"閉じた窓");
        // When raising the window fails, the destination is dropped: the flag is cleared, the
        // handle is 0, the title is reset and no keys are sent.
        platform_->setForegroundResult = false;  // closed in the meantime
        typeIntoMemo(QStringLiteral("กา"));
        pressF9();
        QCOMPARE(dialogs_->informations, QStringList{TTransfer::NoDestMessage});
        QCOMPARE(frm_->Shape4()->color(), QColor(Qt::white));
        QCOMPARE(frm_->windowTitle(), QStringLiteral("Quillora"));
        QVERIFY(!frm_->vars().FindDestFlg);
        QCOMPARE(frm_->vars().DestWH, 0u);
        QCOMPARE(platform_->count("injectKey"), 0);
    }

    void failedCtrlVIsReportedAndKeepsTheFields() {
        useWindow(42, u"ワープロ");
        frm_->Edit1()->setText(QStringLiteral("kaa"));
        typeIntoMemo(QStringLiteral("กา"));
        pressF9();
        // Injection is disabled after F9 but before the timer fires, so the raise succeeds and
        // only the Ctrl+V step fails; the fields and the clipboard keep the text.
        platform_->caps.injectKeys = false;  // the injection fails
        QTRY_VERIFY(!t()->PasteTimer()->isActive());
        QCOMPARE(dialogs_->informations, QStringList{TTransfer::PasteFailedMessage});
        QCOMPARE(frm_->Edit1()->text(), QStringLiteral("kaa"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("กา"));
    }

    // Without the foreground-window capability, deactivating starts no tracking, and F9 gives
    // NoAutoPasteMessage after filling the clipboard.
    void withoutWindowCapabilitiesOnlyTheClipboard() {
        platform_->caps.foregroundWindow = false;
        platform_->caps.injectKeys = false;
        platform_->foreground = 42;
        t()->ApplicationDeactivate();
        QVERIFY(!t()->SearchTimer()->isActive());  // nothing to track with
        t()->ApplicationActivate();
        typeIntoMemo(QStringLiteral("กา"));
        pressF9();
        QCOMPARE(dialogs_->informations, QStringList{TTransfer::NoAutoPasteMessage});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("กา"));
        QCOMPARE(frm_->Shape4()->color(), QColor(Qt::white));
        QCOMPARE(platform_->count("setForegroundWindow"), 0);
    }

    // The search timer polls every 100 ms and runs only while the program is deactivated.
    void trackingOnlyInTheBackgroundAndOnlyOtherWindows() {
        t()->ApplicationDeactivate();
        QVERIFY(t()->SearchTimer()->isActive());
        QCOMPARE(t()->SearchTimer()->interval(), 100);
        t()->ApplicationActivate();
        QVERIFY(!t()->SearchTimer()->isActive());

        // An empty title is still accepted, and the caption then shows empty brackets.
        useWindow(42, u"");  // an untitled window is taken
        QCOMPARE(frm_->windowTitle(), QStringLiteral("Quillora  転送先: [  ]"));
        struct Other {
            quillora::platform::WindowId w;
            WindowKind kind;
            std::u16string title;
        } others[] = {
            {50, WindowKind::Desktop, u"デスクトップ"},
            {51, WindowKind::Dock, u"パネル"},
            {52, WindowKind::OwnProcess, u"Quillora"},
            {53, WindowKind::Normal, u"Program Manager"},
            {54, WindowKind::Normal, u"スタート メニュー"},
            {static_cast<quillora::platform::WindowId>(frm_->winId()), WindowKind::Normal, u"Quillora"}};
        // None of these windows, including the desktop, dock, own-process windows, the two titled
        // windows and the main window itself, replaces destination 42.
        for (const Other& o : others) {
            platform_->kinds[o.w] = o.kind;
            useWindow(o.w, o.title);
            QCOMPARE(frm_->vars().DestWH, 42u);
        }
        // Auto paste off: tracking stays off and the destination is forgotten.
        frm_->CheckBox5()->setChecked(false);
        QVERIFY(!frm_->settings().AutoPasteFlg);
        QVERIFY(!t()->dest().FindDestFlg);
        QCOMPARE(frm_->Shape4()->color(), QColor(Qt::white));
        t()->ApplicationDeactivate();
        QVERIFY(!t()->SearchTimer()->isActive());
    }
};

QTEST_MAIN(TransferTest)
#include "transfer_qtest.moc"
