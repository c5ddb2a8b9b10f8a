// The keyboard pages and their key control as real widgets: clicks write into the input area,
// the wide keys act there, the layout pass places the keys, Shift switches pages.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/fake/fake_platform.h"
#include "thai_input/TFirstPage.h"
#include "thai_input/TKeybdButton.h"
#include "thai_input/TKeybdShiftSwitch.h"
#include "thai_input/TLowerPage.h"
#include "thai_input/TSecondPage.h"
#include "thai_input/TUpperPage.h"
#include "thai_input/core/UThai1.h"

using quillora::platform::FakePlatform;
namespace vk = quillora::platform::vk;

namespace {

// A stand-in for the main window: input area, pronunciation line, keyboard page control.
struct Rig {
    // The window owns every widget below through parenting, so no member is deleted by hand; it is
    // declared first and destroyed last.
    QWidget window;
    QPlainTextEdit* memo;
    QLineEdit* edit1;
    QTabWidget* tabs;
    TFirstPage* latinLower;
    TSecondPage* latinUpper;
    TLowerPage* lower;
    TUpperPage* upper;
    FakePlatform platform;

    // The default index of 20 builds the Kedmanee setup. The constructor parents the fields to
    // window, wires each page to memo and to the fake platform, applies the selection, and then
    // waits for the window to become active so that focus and clicks behave as in a live session.
    explicit Rig(int ime = 20) {
        auto* lay = new QVBoxLayout(&window);
        edit1 = new QLineEdit(&window);
        memo = new QPlainTextEdit(&window);
        tabs = new QTabWidget(&window);
        lay->addWidget(edit1);
        lay->addWidget(memo);
        lay->addWidget(tabs);
        // The pages are created without a parent; addTab reparents them into tabs, and so into
        // window.
        latinLower = new TFirstPage;
        latinUpper = new TSecondPage;
        lower = new TLowerPage;
        upper = new TUpperPage;
        tabs->addTab(latinLower, QStringLiteral("小文字"));
        tabs->addTab(latinUpper, QStringLiteral("大文字"));
        tabs->addTab(lower, QStringLiteral("FirstPage"));
        tabs->addTab(upper, QStringLiteral("ShiftKey+"));
        // Only the Latin pair is linked through SetSheet here; the Thai pages get no such link.
        latinUpper->SetSheet(latinLower);
        for (TKeybdPage* p : pages()) {
            p->SetInputArea(memo);
            p->SetPlatform(&platform);
        }
        // A fixed size gives the layout pass a stable sheet to measure, so key geometries repeat
        // from run to run.
        tabs->setFixedSize(440, 230);
        SetIme(ime);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }
    // The order matches tab indices 0 to 3, which the setTabVisible calls in SetIme rely on.
    std::array<TKeybdPage*, 4> pages() const { return {latinLower, latinUpper, lower, upper}; }
    // Only 20 and 21 count as Thai; any other index shows the Latin pair and hides the Thai tabs.
    // 21 gets the Pattachote label and every other index gets the Kedmanee one. Adjust runs each
    // page's layout pass, so it comes after the index, font, labels and colour have been set.
    void SetIme(int ime) {
        const bool thai = ime == 20 || ime == 21;
        for (TKeybdPage* p : pages()) {
            p->SetImeIndex(ime);
            p->SetUsrMainFont(thai ? QStringLiteral("Leelawadee UI") : QStringLiteral("Segoe UI"));
        }
        // These labels are set even for a Latin selection, so the hidden Thai pages keep their
        // texts.
        lower->SetDispLang(ime == 21 ? QStringLiteral("タイ語 Pattachoteキーボード")
                                     : QStringLiteral("タイ語 Kedmaneeキーボード"));
        // The upper page copies the label text from the lower one, so this must follow SetDispLang
        // on the lower page.
        upper->SetDispLang(lower->DispLangLabel()->text());
        lower->SetNote(QStringLiteral("半角/全角キーにも文字が設定されています。"));
        latinLower->SetDispLang(QStringLiteral("英語 Microsoft IME 日本語 (半角英数)"));
        latinUpper->SetMainLangName(QStringLiteral("英語"));
        for (TKeybdPage* p : pages()) {
            p->SetPageColor(thai ? QColor(255, 180, 104) : QColor(255, 217, 217));
            p->Adjust();
        }
        tabs->setTabVisible(0, !thai);
        tabs->setTabVisible(1, !thai);
        tabs->setTabVisible(2, thai);
        tabs->setTabVisible(3, thai);
        // The shown page is always the lower page of the active pair, which is what the Shift
        // tests take as their starting point.
        tabs->setCurrentWidget(thai ? static_cast<QWidget*>(lower) : latinLower);
    }
};

// The click lands at (5, 5) inside the button, so the button needs at least that size to receive
// it.
void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5)); }

// Wraps one UTF-16 code unit as a QString for comparison with text written into memo.
QString U(char16_t c) { return QString(QChar(c)); }

}  // namespace

class KeybdPagesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test in the class and gives Qt a runtime directory under the temp
    // path.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8()); }

    // A Thai key clicked while Edit1 has the focus inserts at Memo1's caret, and the focus moves
    // to Memo1. A second key inserts right after the first. With a selection, the key text
    // replaces it.
    void thaiKeyWritesAtTheCaretAndReplacesTheSelection() {
        Rig rig;
        rig.edit1->setFocus();
        QVERIFY(rig.edit1->hasFocus());
        rig.memo->setPlainText(QStringLiteral("ab"));
        QTextCursor cur = rig.memo->textCursor();
        // Putting the caret between "a" and "b" tests an insert in mid-text, not only an append at
        // the end.
        cur.setPosition(1);
        rig.memo->setTextCursor(cur);

        Click(rig.lower->Key(27));  // ก
        QCOMPARE(rig.memo->toPlainText(), QStringLiteral("a") + U(0x0E01) + QStringLiteral("b"));
        QVERIFY(rig.memo->hasFocus());  // the focus moved to the input area

        Click(rig.lower->Key(18));  // a combining mark goes in alone, nothing checks its base
        QCOMPARE(rig.memo->toPlainText(), QStringLiteral("a") + U(0x0E01) + U(0x0E31) + QStringLiteral("b"));

        rig.memo->selectAll();
        Click(rig.lower->Key(12));  // "_" on the lower page
        QCOMPARE(rig.memo->toPlainText(), QStringLiteral("_"));
    }

    // Each row gives the selection index, which page, the key index, the text a click writes, and
    // the expected tooltip; an empty hint means ThaiCharHint finds no name for that character.
    void keysOfBothThaiLayouts_data() {
        QTest::addColumn<int>("ime");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("writes");
        QTest::addColumn<QString>("hint");
        QTest::newRow("ked lower 12") << 20 << false << 12 << "_"
                                      << "";
        QTest::newRow("pat lower 12") << 21 << false << 12 << "_"
                                      << "";
        // Lower key 36 under Pattachote writes U+F8C7, for which ThaiCharHint returns an empty
        // string.
        QTest::newRow("pat lower 36") << 21 << false << 36 << U(0xF8C7) << "";
        QTest::newRow("ked lower 0") << 20 << false << 0 << U(0x0E45) << "LAKKHANG YAO/";
        QTest::newRow("pat upper 1") << 21 << true << 1 << "\""
                                     << "";
        QTest::newRow("pat upper 12") << 21 << true << 12 << U(0x0E3F) << "バーツ/通貨記号";
        // Under Kedmanee, upper key 13 writes U+0E50, and its hint joins the number table's two
        // texts with a slash.
        QTest::newRow("ked upper 13") << 20 << true << 13 << U(0x0E50) << "スーン/0";
    }
    void keysOfBothThaiLayouts() {
        QFETCH(int, ime);
        QFETCH(bool, upper);
        QFETCH(int, index);
        QFETCH(QString, writes);
        QFETCH(QString, hint);
        Rig rig(ime);
        // Both pages are handled through the shared TThaiKeybdPage base, so Key and the tab switch
        // work the same way for either.
        TThaiKeybdPage* page = upper ? static_cast<TThaiKeybdPage*>(rig.upper) : rig.lower;
        rig.tabs->setCurrentWidget(page);
        TKeybdButton* key = page->Key(index);
        QVERIFY(key->isEnabled());
        QCOMPARE(key->toolTip(), hint);
        Click(key);
        QCOMPARE(rig.memo->toPlainText(), writes);
        // Key 47 has no character on either page of either layout: disabled and blank.
        QVERIFY(!page->Key(47)->isEnabled());
        QVERIFY(page->Key(47)->text().isEmpty());
    }

    // After switching from 20 to 21, every one of the 48 keys on both Thai pages must show
    // ThaiCharHint of its first caption character as its tooltip, and must be enabled exactly when
    // it has a caption.
    void hintsFollowTheNewLayout() {
        Rig rig(20);
        // Under Kedmanee, upper key 1 has a hint; under Pattachote it writes a plain quote with
        // none.
        QCOMPARE(rig.upper->Key(1)->toolTip(), QStringLiteral("ヌング/1"));
        rig.SetIme(21);
        for (TThaiKeybdPage* page :
             {static_cast<TThaiKeybdPage*>(rig.lower), static_cast<TThaiKeybdPage*>(rig.upper)}) {
            for (int i = 0; i < 48; ++i) {
                TKeybdButton* k = page->Key(i);
                const QString cap = k->text();
                const QString want =
                    cap.isEmpty()
                        ? QString()
                        : QString::fromStdU16String(quillora::thai::ThaiCharHint(cap.at(0).unicode()));
                QCOMPARE(k->toolTip(), want);
                QCOMPARE(k->isEnabled(), !cap.isEmpty());
            }
        }
        QCOMPARE(rig.upper->Key(1)->text(), QStringLiteral("\""));
        QCOMPARE(rig.upper->Key(1)->toolTip(), QString());
        // The Pattachote look: lower 13 is a blue bold mark above the line.
        QCOMPARE(rig.lower->Key(13)->MainFSize(), 18);
        QCOMPARE(rig.lower->Key(13)->VerticalPercent(), 30);
        QCOMPARE(rig.lower->Key(13)->MainFontColor(), QColor(Qt::blue));
        QVERIFY(rig.lower->Key(13)->MainBold());
        QCOMPARE(rig.lower->Key(13)->SuperCap(), QStringLiteral("q"));
        QCOMPARE(rig.lower->Key(13)->SuperFSize(), 8);
        QVERIFY(rig.lower->Key(13)->SuperBold());
        QCOMPARE(rig.lower->Key(0)->VerticalPercent(), 45);  // Kedmanee-only tall key
    }

    // Moving from 21 to 10 hides the Thai tabs but still refreshes them: captions come from the
    // Kedmanee tables, while style settings such as lower key 13's size stay as Pattachote left
    // them.
    void englishSelectionKeepsTheThaiLookAndRefreshesCaptions() {
        Rig rig(21);
        rig.SetIme(10);
        // Captions from the Kedmanee tables, look left from Pattachote.
        QCOMPARE(rig.lower->Key(36)->text(), U(0x0E03));
        QCOMPARE(rig.lower->Key(13)->MainFSize(), 18);
        // The half/full label is hidden for this selection, so key 12 leaves its corner spot and
        // takes its grid place in the first key row.
        QVERIFY(rig.lower->HalfFullLabel()->isHidden());
        const auto& g = rig.lower->Geometry();
        // For example, key 12 is placed at x = M + 12 * W + pad and y = H, with the page's
        // standard key size.
        QCOMPARE(rig.lower->Key(12)->geometry(), QRect(g.M + 12 * g.W + g.pad, g.H, g.keyWidth, g.keyHeight));
    }

    void layoutPassPlacesEveryPart() {
        Rig rig(20);
        rig.tabs->setCurrentWidget(rig.lower);
        // The sheet is fixed at 420 by 180, so W is 420 / 14 = 30. Rows start at y = 30, 60, 90
        // and 120, each starting further right (24, 39, 46, 61), and every key is 30 by 28.
        rig.lower->setFixedSize(420, 180);  // as its tab sheet
        QCOMPARE(rig.lower->size(), QSize(420, 180));
        QCOMPARE(rig.lower->Key(0)->geometry(), QRect(24, 30, 30, 28));
        QCOMPARE(rig.lower->Key(13)->geometry(), QRect(39, 60, 30, 28));
        QCOMPARE(rig.lower->Key(25)->geometry(), QRect(46, 90, 30, 28));
        QCOMPARE(rig.lower->Key(37)->geometry(), QRect(61, 120, 30, 28));
        // With the half/full label shown, key 12 sits in the top-left corner at a height of 26,
        // and the label follows it at x = 35.
        QCOMPARE(rig.lower->Key(12)->geometry(), QRect(3, 2, 30, 26));
        QVERIFY(!rig.lower->HalfFullLabel()->isHidden());
        QCOMPARE(rig.lower->HalfFullLabel()->pos(), QPoint(35, 4));
        // Space, backspace and return share the bottom row at y = 151 with a height of 26;
        // backspace ends at x = 331, where return begins.
        QCOMPARE(rig.lower->SpaceBtn()->geometry(), QRect(158, 151, 122, 26));
        QCOMPARE(rig.lower->BSBtn()->geometry(), QRect(286, 151, 45, 26));
        QCOMPARE(rig.lower->ReturnBtn()->geometry(), QRect(331, 151, 51, 26));
        auto* wide = qobject_cast<TKeybdButton*>(rig.lower->SpaceBtn());
        QVERIFY(wide);
        QCOMPARE(wide->VerticalPercent(), 86);
        QLabel* name = rig.lower->DispLangLabel();
        // The language name is centred across the sheet and vertically within the 30-pixel band
        // above the first key row.
        QCOMPARE(name->x(), (420 - name->width()) / 2);
        QCOMPARE(name->y(), (30 - name->height()) / 2);
        QLineEdit* note = rig.lower->NoteEdit();
        QCOMPARE(note->x(), 3);
        // The read-only note sits 3 pixels from the left edge and 5 pixels above the bottom,
        // ending left of the space key.
        QCOMPARE(note->y(), 180 - note->height() - 5);
        QVERIFY(note->isReadOnly());
        QVERIFY(note->geometry().right() < rig.lower->SpaceBtn()->x());  // no key covers it
        // A narrow sheet piles the keys up without failing.
        rig.lower->setFixedSize(10, 180);
        QCOMPARE(rig.lower->Key(5)->width(), 0);
    }

    // The wide keys act on Memo1 even while Edit1 has the focus. Space appends " ", two backspaces
    // remove the space and the "y", and return followed by key 27 gives a newline and then U+0E01.
    void wideKeysActInTheInputArea() {
        Rig rig;
        rig.memo->setPlainText(QStringLiteral("xy"));
        rig.memo->moveCursor(QTextCursor::End);
        rig.edit1->setFocus();
        Click(rig.lower->SpaceBtn());
        QVERIFY(rig.memo->hasFocus());
        QCOMPARE(rig.memo->toPlainText(), QStringLiteral("xy "));
        Click(rig.lower->BSBtn());
        Click(rig.lower->BSBtn());
        QCOMPARE(rig.memo->toPlainText(), QStringLiteral("x"));
        Click(rig.lower->ReturnBtn());
        Click(rig.lower->Key(27));
        QCOMPARE(rig.memo->toPlainText(), QStringLiteral("x\n") + U(0x0E01));
        // Backspace removes a lone combining mark, not the whole cluster.
        Click(rig.lower->Key(30));
        Click(rig.lower->BSBtn());
        QCOMPARE(rig.memo->toPlainText(), QStringLiteral("x\n") + U(0x0E01));
    }

    // Latin keys have NoFocus, so a click writes into Memo1 while Edit1 keeps the focus, unlike
    // the Thai keys.
    void latinKeysLeaveTheFocusAlone() {
        Rig rig(10);
        QCOMPARE(rig.tabs->currentWidget(), static_cast<QWidget*>(rig.latinLower));
        rig.edit1->setFocus();
        QToolButton* q = rig.latinLower->Key(13);
        QCOMPARE(q->focusPolicy(), Qt::NoFocus);
        Click(q);
        QVERIFY(rig.edit1->hasFocus());
        QCOMPARE(rig.memo->toPlainText(), QStringLiteral("q"));
        // The caption of lower Latin key 12 is a single backslash.
        QCOMPARE(rig.latinLower->Key(12)->text(), QStringLiteral("\\"));

        rig.tabs->setCurrentWidget(rig.latinUpper);
        Click(rig.latinUpper->Key(5));  // "&&" shows one ampersand and writes one
        QCOMPARE(rig.memo->toPlainText(), QStringLiteral("q&"));
        rig.memo->selectAll();
        Click(rig.latinUpper->Key(9));  // no character: writes nothing, keeps the selection
        QCOMPARE(rig.memo->toPlainText(), QStringLiteral("q&"));
        // Unlike a Thai key without a caption, this Latin key stays enabled.
        QVERIFY(rig.latinUpper->Key(9)->isEnabled());
        QCOMPARE(rig.latinUpper->DispLangLabel()->text(), QStringLiteral("英語"));
        // The upper Latin page has no note field, so NoteEdit returns null.
        QVERIFY(!rig.latinUpper->NoteEdit());
    }

    void shiftShowsTheUpperPageWhileHeld_data() {
        QTest::addColumn<int>("ime");
        QTest::addColumn<bool>("capsLock");
        QTest::newRow("thai") << 20 << false;
        QTest::newRow("thai, caps lock") << 20 << true;
        QTest::newRow("latin") << 10 << false;
        QTest::newRow("latin, caps lock") << 10 << true;
    }
    // The switch is attached to memo and knows both pairs; the pair whose lower page is current
    // decides what Shift shows. With Caps Lock toggled, Shift never leaves the lower page. A
    // repeated press while Shift is held changes nothing, and release always returns to the lower
    // page.
    void shiftShowsTheUpperPageWhileHeld() {
        QFETCH(int, ime);
        QFETCH(bool, capsLock);
        Rig rig(ime);
        // Built after rig, the switch is destroyed before it, while tabs and the platform still
        // exist.
        TKeybdShiftSwitch sw(rig.tabs, &rig.platform);
        sw.AddPair(rig.latinLower, rig.latinUpper);
        sw.AddPair(rig.lower, rig.upper);
        sw.Attach(rig.memo);
        if (capsLock) rig.platform.toggledKeys.insert(vk::Capital);
        QWidget* lowerPage = ime == 10 ? static_cast<QWidget*>(rig.latinLower) : rig.lower;
        QWidget* upperPage = ime == 10 ? static_cast<QWidget*>(rig.latinUpper) : rig.upper;
        rig.memo->setFocus();
        QCOMPARE(rig.tabs->currentWidget(), lowerPage);

        QTest::keyPress(rig.memo, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(rig.tabs->currentWidget(), capsLock ? lowerPage : upperPage);
        QTest::keyPress(rig.memo, Qt::Key_Shift, Qt::ShiftModifier);  // held: nothing more
        QCOMPARE(rig.tabs->currentWidget(), capsLock ? lowerPage : upperPage);
        QTest::keyRelease(rig.memo, Qt::Key_Shift);
        QCOMPARE(rig.tabs->currentWidget(), lowerPage);
    }

    void shiftLeavesAPageChosenByItsTab() {
        Rig rig(20);
        TKeybdShiftSwitch sw(rig.tabs, &rig.platform);
        sw.AddPair(rig.lower, rig.upper);
        sw.Attach(rig.memo);
        // The widget has no parent at first; addTab reparents it to tabs, which deletes it.
        QWidget* other = new QWidget;
        rig.tabs->addTab(other, QStringLiteral("Corvalette"));
        // The current page belongs to no registered pair, so the Shift press below leaves it
        // shown.
        rig.tabs->setCurrentWidget(other);
        QTest::keyPress(rig.memo, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(rig.tabs->currentWidget(), other);
        // Chosen by its tab, the upper page returns to the lower one on release.
        rig.tabs->setCurrentWidget(rig.upper);
        QTest::keyRelease(rig.memo, Qt::Key_Shift);
        QCOMPARE(rig.tabs->currentWidget(), static_cast<QWidget*>(rig.lower));
    }
};

QTEST_MAIN(KeybdPagesTest)
#include "keybd_pages_qtest.moc"
