// Text the toolkit draws or supplies: the IPA font must draw every tone mark over every vowel
// of the engine's notation (a learner reads the tone from these marks), and the toolkit's own
// dialogs and menus speak Japanese; a file dialog holds the Japanese layout while it is open.
#include "app/AppFonts.h"
#include "app/AppStart.h"
#include "app/Dialogs.h"
#include "platform/fake/fake_platform.h"
#include "thai_input/core/ime_switch.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>

using namespace quillora::app;

namespace {

constexpr int kBaseline = 120;

// Rendered ink of `text` in `family` at the pronunciation line's size, on a fixed canvas.
QImage render(const QString& family, const QString& text) {
    QImage img(160, 160, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f(family);
    f.setPointSize(16);  // as the pronunciation line draws it
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPoint(30, kBaseline), text);
    return img;
}

// Topmost row with ink, or -1.
int topInk(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200) return y;
    return -1;
}

}  // namespace

class ToolkitTextTest : public QObject {
    Q_OBJECT

private slots:
    void ipaFontDrawsEveryToneMarkOnEveryVowel() {
        const QString family = appFonts().ipa;
        QVERIFY2(QFontDatabase::families().contains(family),
                 qPrintable(family + QStringLiteral(" is not installed (scripts/setup.sh)")));
        const int xTop = topInk(render(family, QStringLiteral("x")));
        QFont lineFont(family);
        lineFont.setPointSize(16);
        const int lineTop = kBaseline - QFontMetrics(lineFont).ascent();
        const QString vowels = QStringLiteral("aiɯueɛoɔə");
        // the marks of the engine's tones 2 to 5
        const QString marks[] = {QStringLiteral("\u0300"), QStringLiteral("\u0302"), QStringLiteral("\u0301"),
                                 QStringLiteral("\u030C")};
        for (QChar v : vowels) {
            const QImage bare = render(family, QString(v));
            for (const QString& m : marks) {
                const QImage marked = render(family, QString(v) + m);
                // The mark changes the picture and puts ink above the vowels' height, but inside
                // the line (a field clips what stands above its font's ascent).
                int changed = 0;
                for (int y = 0; y < bare.height(); ++y)
                    for (int x = 0; x < bare.width(); ++x)
                        changed +=
                            (qGray(bare.pixel(x, y)) < 200) != (qGray(marked.pixel(x, y)) < 200) ? 1 : 0;
                const int top = topInk(marked);
                QVERIFY2(changed > 4 && top >= lineTop && top < xTop - 1,
                         qPrintable(QStringLiteral("%1 U+%2 in %3: no mark drawn on it (%4 pixels changed, "
                                                   "ink from row %5, line from row %6)")
                                        .arg(v)
                                        .arg(m.at(0).unicode(), 4, 16, QLatin1Char('0'))
                                        .arg(family)
                                        .arg(changed)
                                        .arg(top)
                                        .arg(lineTop)));
            }
        }
    }

    void toolkitTextsAreJapanese() {
        QVERIFY2(InstallToolkitTranslations(), "qtbase_ja.qm not found (qt6-translations-l10n)");
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QStringLiteral("Look in:"));
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel"));
        QVERIFY(QCoreApplication::translate("QLineEdit", "&Copy") != QStringLiteral("&Copy"));
    }

    // A file name typed with the Thai layout would come out as Thai letters.
    void fileDialogHoldsTheJapaneseLayout() {
        quillora::platform::FakePlatform platform;
        platform.activeLayout = u"0000041E";
        quillora::thai::ImeSwitch ime(platform);
        quillora::thai::SetCurrentImeSwitch(&ime);
        std::u16string whileOpen;
        QTimer::singleShot(0, [&] {
            whileOpen = platform.activeLayout;
            if (QWidget* d = QApplication::activeModalWidget()) d->close();
        });
        QtDialogs dialogs;
        FileDialogOptions o;
        o.startFolder = QDir::tempPath();
        o.filter = QStringLiteral("Text files (*.txt)|*.txt");
        QVERIFY(dialogs.saveFileName(nullptr, o).isEmpty());
        quillora::thai::SetCurrentImeSwitch(nullptr);
        QCOMPARE(whileOpen, std::u16string(u"00000411"));
        QCOMPARE(platform.activeLayout, std::u16string(u"0000041E"));  // given back
    }
};

QTEST_MAIN(ToolkitTextTest)
#include "toolkit_text_qtest.moc"
