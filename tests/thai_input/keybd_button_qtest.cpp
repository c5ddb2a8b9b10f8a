// The owner-drawn key: repaint only on real changes, hover colour, pressed look, caption
// placement, blank face when disabled. With QUILLORA_SCREENSHOT_DIR set, it also writes the
// documentation screenshots of the keyboard pages there.
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "platform/fake/fake_platform.h"
#include "thai_input/TFirstPage.h"
#include "thai_input/TKeybdButton.h"
#include "thai_input/TLowerPage.h"
#include "thai_input/TUpperPage.h"

namespace {

// Scans every pixel of the inclusive rectangle and stops at the first near match, so an empty area
// always returns false.
bool HasColour(const QImage& img, const QColor& c, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // Text is antialiased: a pixel close to the colour counts.
            const QColor p = img.pixelColor(x, y);
            // Each channel is checked on its own with a strict bound: against pure blue (0, 0,
            // 255), the pixel (40, 30, 200) counts, but (60, 0, 255) does not.
            if (qAbs(p.red() - c.red()) < 60 && qAbs(p.green() - c.green()) < 60 &&
                qAbs(p.blue() - c.blue()) < 60)
                return true;
        }
    return false;
}

}  // namespace

// Each private slot is run by QTest as a separate case against a freshly built key, so no state
// carries between slots except inside screenshots.
class KeybdButtonTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh key shows its back colour and has an empty superscript; its back colour is the
    // widget palette's Button colour, not a fixed value.
    void creationValues() {
        TKeybdButton k;
        QVERIFY(k.ShowBackColor());
        QCOMPARE(k.SuperCap(), QString());
        QCOMPARE(k.SuperLmar(), 4);
        QCOMPARE(k.SuperTmar(), 4);
        QCOMPARE(k.SuperFSize(), 9);
        QCOMPARE(k.SuperCharset(), 0);
        QCOMPARE(k.SuperFont(), QStringLiteral("Segoe UI"));
        QCOMPARE(k.MainFSize(), 12);
        QCOMPARE(k.VerticalPercent(), 50);
        QCOMPARE(k.HoverColor(), QColor(240, 255, 255));
        QCOMPARE(k.MainFontColor(), QColor(Qt::black));
        QCOMPARE(k.SuperFontColor(), QColor(Qt::red));
        QCOMPARE(k.BackColor(), k.palette().color(QPalette::Button));
    }

    // The first four setters put new values in place; then every setter is repeated with the value
    // it already holds, and the repaint counter must not move.
    void settersRepaintOnlyOnChange() {
        TKeybdButton k;
        k.SetMainFSize(20);
        k.SetVerticalPercent(30);
        k.SetSuperFont(QStringLiteral("X"));
        k.SetBackColor(Qt::green);
        const int before = k.RepaintRequests();
        k.SetMainFSize(20);
        k.SetVerticalPercent(30);
        k.SetSuperFont(QStringLiteral("X"));
        k.SetBackColor(Qt::green);
        k.SetMainBold(false);
        k.SetSuperLmar(4);
        QCOMPARE(k.RepaintRequests(), before);
        // SetSuperCap has no equality check, so even setting the same empty caption counts one
        // repaint.
        k.SetSuperCap(QString());  // always repaints
        QCOMPARE(k.RepaintRequests(), before + 1);
        k.SetSuperBold(true);
        QCOMPARE(k.RepaintRequests(), before + 2);
        // SuperBold is also reachable as a Qt property, so it can be read through
        // QObject::property.
        QCOMPARE(k.property("SuperBold").toBool(), true);
    }

    // Entering the key clears ShowBackColor and the face is painted with the hover colour; leaving
    // sets it back.
    void hoverPaintsTheHoverColour() {
        TKeybdButton k;
        k.resize(40, 40);
        k.SetBackColor(QColor(10, 20, 30));
        k.SetHoverColor(QColor(200, 100, 50));
        // The sample point (36, 36) is 4 pixels in from the bottom-right corner, inside the face,
        // and no caption is set to cover it.
        const QPoint inside(40 - 4, 40 - 4);
        QCOMPARE(k.grab().toImage().pixelColor(inside), QColor(10, 20, 30));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&k, &enter);
        QVERIFY(!k.ShowBackColor());
        QCOMPARE(k.grab().toImage().pixelColor(inside), QColor(200, 100, 50));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&k, &leave);
        QVERIFY(k.ShowBackColor());
        QCOMPARE(k.grab().toImage().pixelColor(inside), QColor(10, 20, 30));
    }

    void captionPlacement() {
        TKeybdButton k;
        k.resize(60, 60);
        k.setText(QStringLiteral("W"));
        // Text area: 60 - 2*2 (frame) - 2*4 = 48 pixels square, from (6,6).
        k.SetVerticalPercent(0);
        (void)k.grab();
        // At 0 percent the caption's top sits on the text area's top edge, y = 6.
        QCOMPARE(k.LastCaptionPos().y(), 6);
        const int x0 = k.LastCaptionPos().x();

        k.SetVerticalPercent(100);
        (void)k.grab();
        // At 100 percent the caption's top plus the font height must land on the text area's
        // bottom, 6 + 48 = 54.
        const int yBottom = k.LastCaptionPos().y();
        // The metrics font is built the way the key draws: the families come from
        // KeybdFontFamilies, and the point size comes from MainFSize, not from the widget font.
        QFont f = k.font();
        f.setFamilies(KeybdFontFamilies(k.font().family()));
        f.setPointSize(k.MainFSize());
        QCOMPARE(yBottom + QFontMetrics(f, &k).height(), 6 + 48);

        k.SetVerticalPercent(250);  // not clamped: moves outside the text area
        (void)k.grab();
        QVERIFY(k.LastCaptionPos().y() > yBottom);

        // Held down: the caption moves one pixel right and down.
        k.SetVerticalPercent(50);
        (void)k.grab();
        // The reference position is taken at 50 percent with the key up; its x must equal the x
        // found at 0 percent, so the vertical percent moves only y.
        const QPoint up = k.LastCaptionPos();
        k.setDown(true);
        (void)k.grab();
        QCOMPARE(k.LastCaptionPos(), up + QPoint(1, 1));
        QCOMPARE(up.x(), x0);

        // A caption wider than the key is centred and overflows both sides.
        k.setText(QStringLiteral("WWWWWWWWWW"));
        k.setDown(false);
        (void)k.grab();
        // Ten W glyphs are wider than 48 pixels, so centring puts the caption's left edge before
        // the text area's left edge at 6.
        QVERIFY(k.LastCaptionPos().x() < 6);
    }

    void loneMarksSitOnADottedCircleInsideTheKey() {
        // Lone combining marks get U+25CC put in front for display; the base character U+0E01 and
        // plain ASCII pass through unchanged.
        QCOMPARE(KeybdDisplayCaption(QString(QChar(0x0E31))), QString::fromUtf16(u"\u25CC\u0E31"));
        QCOMPARE(KeybdDisplayCaption(QString(QChar(0x0E38))), QString::fromUtf16(u"\u25CC\u0E38"));
        QCOMPARE(KeybdDisplayCaption(QString(QChar(0x0E01))), QString(QChar(0x0E01)));
        QCOMPARE(KeybdDisplayCaption(QStringLiteral("_")), QStringLiteral("_"));
        // Keyboard-sized keys with the tall marks' look: the mark stays inside the key.
        TKeybdButton k;
        // 30 by 28 is the key size ComputeKeybdGeometry gives for a 420 by 180 Thai page, with the
        // bold 18-point look used for such marks.
        k.resize(30, 28);
        k.SetMainFSize(18);
        k.SetMainBold(true);
        for (char16_t mark : {char16_t(0x0E31), char16_t(0x0E38), char16_t(0x0E4B)}) {
            // Both a high (30) and a low (90) vertical percent must keep the drawn caption's
            // top-left at or past the key's origin.
            for (int vp : {30, 90}) {
                k.setText(QString(QChar(mark)));
                k.SetVerticalPercent(vp);
                (void)k.grab();
                QVERIFY2(k.LastCaptionPos().y() >= 0 && k.LastCaptionPos().x() >= 0,
                         qPrintable(QStringLiteral("%1 at %2").arg(int(mark)).arg(vp)));
            }
        }
        // Only the drawing adds the dotted circle: the stored text stays the bare mark.
        QCOMPARE(k.text(), QString(QChar(0x0E4B)));  // the caption itself is the mark alone
    }

    // The main and superscript colours are first shown to appear in the enabled face; the disabled
    // face must then show neither, within HasColour's tolerance.
    void disabledKeyShowsAnEmptyFace() {
        TKeybdButton k;
        k.resize(50, 50);
        k.setText(QStringLiteral("M"));
        k.SetMainFontColor(QColor(0, 0, 255));
        k.SetSuperFontColor(QColor(255, 0, 0));
        k.SetSuperCap(QStringLiteral("W"));
        k.SetSuperBold(true);
        k.SetMainFSize(20);
        const QRect all(0, 0, 50, 50);
        QImage on = k.grab().toImage();
        QVERIFY(HasColour(on, QColor(0, 0, 255), all));
        QVERIFY(HasColour(on, QColor(255, 0, 0), all));
        k.setEnabled(false);
        QImage off = k.grab().toImage();
        QVERIFY(!HasColour(off, QColor(0, 0, 255), all));
        QVERIFY(!HasColour(off, QColor(255, 0, 0), all));
    }

    // Not a check: renders the pages as the main window shows them, for the documentation.
    void screenshots() {
        const QString dir = qEnvironmentVariable("QUILLORA_SCREENSHOT_DIR");
        // With the variable unset or empty, the slot is reported as skipped rather than passed.
        if (dir.isEmpty()) QSKIP("QUILLORA_SCREENSHOT_DIR not set");
        QDir().mkpath(dir);
        quillora::platform::FakePlatform platform;
        QPlainTextEdit memo;
        struct Shot {
            const char* file;
            int ime;
            int page;
        };
        // Each shot names the output file, the selection index given to every page, and the tab
        // made current before grabbing.
        for (const Shot& s :
             {Shot{"keyboard-kedmanee-lower.png", 20, 0}, Shot{"keyboard-kedmanee-upper.png", 20, 1},
              Shot{"keyboard-latin-lower.png", 10, 2}}) {
            QTabWidget tabs;
            QFont frameFont(QStringLiteral("Yu Gothic UI"));
            frameFont.setFamilies(KeybdFontFamilies(QStringLiteral("Yu Gothic UI")));
            frameFont.setPixelSize(15);
            tabs.setFont(frameFont);
            // The pages are heap-allocated and handed to the tab widget by addTab, so they are
            // destroyed with tabs at the end of each loop pass.
            auto* lower = new TLowerPage;
            auto* upper = new TUpperPage;
            auto* latin = new TFirstPage;
            tabs.addTab(lower, QStringLiteral("FirstPage"));
            tabs.addTab(upper, QStringLiteral("ShiftKey+"));
            tabs.addTab(latin, QStringLiteral("小文字"));
            // Selection 10 is treated as Latin; every other index here shows the Thai tabs.
            const bool thai = s.ime != 10;
            for (TKeybdPage* p : {static_cast<TKeybdPage*>(lower), static_cast<TKeybdPage*>(upper),
                                  static_cast<TKeybdPage*>(latin)}) {
                p->SetInputArea(&memo);
                p->SetPlatform(&platform);
                p->SetImeIndex(s.ime);
                p->SetUsrMainFont(thai ? QStringLiteral("Leelawadee UI") : QStringLiteral("Segoe UI"));
                // The Latin page gets a pink colour and the Thai pages an orange one, given here
                // as plain RGB.
                p->SetPageColor(p == latin ? QColor(255, 217, 217) : QColor(255, 180, 104));
                p->SetDispLang(p == latin ? QStringLiteral("英語 Microsoft IME 日本語 (半角英数)")
                                          : QStringLiteral("タイ語 Kedmaneeキーボード"));
            }
            lower->SetNote(QStringLiteral("半角/全角キーにも文字が設定されています。"));
            tabs.setTabVisible(0, thai);
            tabs.setTabVisible(1, thai);
            tabs.setTabVisible(2, !thai);
            tabs.resize(420, 210);
            tabs.setCurrentIndex(s.page);
            tabs.show();
            // Adjust is called only after the window is exposed, so the page lays its keys out at
            // its real shown size.
            QVERIFY(QTest::qWaitForWindowExposed(&tabs));
            static_cast<TKeybdPage*>(tabs.currentWidget())->Adjust();
            QVERIFY(tabs.grab().save(dir + QLatin1Char('/') + QLatin1String(s.file)));
        }
    }
};

// QTEST_MAIN supplies main, creating the QApplication that the widget slots need.
QTEST_MAIN(KeybdButtonTest)
#include "keybd_button_qtest.moc"
