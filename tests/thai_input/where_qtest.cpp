// The alphabet chart window, driven through real widgets against the fake platform.
// With QUILLORA_CHART_SHOT=<file.png> it also saves a picture of the chart.
#include "thai_input/TWhereFrm.h"

#include "app/AppFonts.h"
#include "platform/fake/fake_platform.h"
#include "thai_input/core/ime_switch.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using quillora::platform::FakePlatform;

// Each slot builds its own Host: a shown 784 x 521 window whose plain-text editor is both the
// chart's owner widget and the input area it writes into.
class WhereFrmTest : public QObject {
    Q_OBJECT

    TWhereFrm::Fonts fonts() {
        const auto& f = quillora::app::appFonts();
        return {f.thai, f.japanese, f.ipa};
    }

    struct Host {
        QWidget window;
        QPlainTextEdit* memo;
        Host() {
            auto* lay = new QVBoxLayout(&window);
            memo = new QPlainTextEdit(&window);
            lay->addWidget(memo);
            window.resize(784, 521);
            window.show();
        }
    };

private slots:
    // The table sizes, panel sizes and two tile geometries match the pure tests of the core chart
    // code, so the widgets use the same layout functions.
    void tilesHaveTheDesignSizes() {
        Host host;
        TWhereFrm chart(&host.window, host.memo, fonts(), {});
        QCOMPARE(chart.ConsImg().size(), size_t(44));
        QCOMPARE(chart.NumImg().size(), size_t(11));
        QCOMPARE(chart.VowelImg().size(), size_t(17));
        QCOMPARE(chart.ToneImg().size(), size_t(4));
        QCOMPARE(chart.SymImg().size(), size_t(3));
        QCOMPARE(chart.CaptionLabels().size(), size_t(6));
        QCOMPARE(chart.LeftPanel()->size(), QSize(484, 217));
        QCOMPARE(chart.RightPanel()->size(), QSize(230, 217));
        for (TWhereTile* t : chart.ConsImg()) QCOMPARE(t->size(), QSize(41, 37));
        for (TWhereTile* t : chart.NumImg()) QCOMPARE(t->size(), QSize(41, 37));
        for (TWhereTile* t : chart.VowelImg()) QCOMPARE(t->size(), QSize(41, 32));
        QCOMPARE(chart.ConsImg()[43]->geometry(), QRect(428, 129, 41, 37));
        QCOMPARE(chart.SymImg()[2]->geometry(), QRect(176, 181, 41, 32));
        // every tile and label lies inside its panel
        for (QWidget* panel : {chart.LeftPanel(), chart.RightPanel()}) {
            for (QWidget* w : panel->findChildren<QWidget*>()) {
                QVERIFY2(panel->rect().contains(w->geometry()), qPrintable(w->objectName()));
            }
        }
        // hints from the character tables
        QCOMPARE(chart.ConsImg()[42]->toolTip(), QStringLiteral("ルー//頭子音:r/末子音:-"));
        QCOMPARE(chart.ConsImg()[43]->toolTip(), QStringLiteral("LAKKHANG YAO//頭子音:(r)ɯɯ/末子音:-"));
        QCOMPARE(chart.SymImg()[0]->toolTip(), QStringLiteral("/"));
        QCOMPARE(chart.NumImg()[10]->toolTip(), QStringLiteral("バーツ/通貨記号"));
        QCOMPARE(chart.ToneImg()[0]->toolTip(), QStringLiteral("マイ・エーク/第１声調符号"));
    }

    void framesAreColouredByClass() {
        Host host;
        TWhereFrm chart(&host.window, host.memo, fonts(), {});
        // Sampling x 0 at half height reads the left frame edge, whose colour shows the class.
        auto corner = [](TWhereTile* t) { return t->image().toImage().pixelColor(0, t->height() / 2); };
        QCOMPARE(corner(chart.ConsImg()[0]), QColor(0, 255, 0));  // ก middle: lime
        QCOMPARE(corner(chart.ConsImg()[1]), QColor(255, 0, 0));  // ข high: red
        QCOMPARE(corner(chart.ConsImg()[2]), QColor(0, 0, 255));  // ค low: blue
        QCOMPARE(corner(chart.ConsImg()[42]), QColor(0, 0, 0));   // ฤ: black
        QCOMPARE(corner(chart.VowelImg()[0]), QColor(0, 0, 0));
        // the letter itself is drawn: dark pixels in the middle of the tile
        const QImage img = chart.ConsImg()[0]->image().toImage();
        // Margins of 8 pixels, and 4 at the bottom, keep the coloured frame out of the dark-pixel
        // count.
        int dark = 0;
        for (int y = 8; y < img.height() - 4; ++y)
            for (int x = 8; x < img.width() - 8; ++x) dark += qGray(img.pixel(x, y)) < 128;
        QVERIFY(dark > 10);
    }

    // The chart reaches the IME switch through the process-wide current pointer. This test
    // registers a stack object and clears it at the end, so no later test sees it after it is
    // destroyed.
    void clickWritesTheCharacterAloneIntoTheInputArea() {
        FakePlatform platform;
        quillora::thai::ImeSwitch ime(platform);
        ime.SetImeProperty2(20);
        quillora::thai::SetCurrentImeSwitch(&ime);
        Host host;
        host.memo->setPlainText(QStringLiteral("กข"));
        QTextCursor cur = host.memo->textCursor();
        // The cursor sits between ก and ข, so the vowel must land between them.
        cur.setPosition(1);
        host.memo->setTextCursor(cur);
        TWhereFrm chart(&host.window, host.memo, fonts(), {});
        chart.show();

        TWhereTile* maiHanAkat = chart.VowelImg()[1];
        const QPoint at = maiHanAkat->pos();
        // While pressed the tile moves one pixel right and down, and release puts it back.
        QTest::mousePress(maiHanAkat, Qt::LeftButton);
        QCOMPARE(maiHanAkat->pos(), at + QPoint(1, 1));  // pressed look
        QTest::mouseRelease(maiHanAkat, Qt::LeftButton);
        QCOMPARE(maiHanAkat->pos(), at);
        QCOMPARE(host.memo->toPlainText(), QStringLiteral("ก\u0E31ข"));
        // Focus returns to the editor through the event loop, so the check waits rather than
        // reading at once.
        QTRY_VERIFY(host.memo->hasFocus());

        // a selection is replaced
        cur = host.memo->textCursor();
        cur.setPosition(0);
        cur.setPosition(1, QTextCursor::KeepAnchor);
        host.memo->setTextCursor(cur);
        // The selected ก is replaced by the tone mark. The next two clicks insert after it,
        // showing the cursor advances past each insertion.
        QTest::mouseClick(chart.ToneImg()[1], Qt::LeftButton);
        QCOMPARE(host.memo->toPlainText(), QStringLiteral("\u0E49\u0E31ข"));
        QTest::mouseClick(chart.SymImg()[0], Qt::LeftButton);
        QTest::mouseClick(chart.NumImg()[10], Qt::LeftButton);
        QCOMPARE(host.memo->toPlainText(), QStringLiteral("\u0E49.฿\u0E31ข"));
        quillora::thai::SetCurrentImeSwitch(nullptr);
    }

    // The fake platform records the active layout, and each F3 switches between the two
    // identifiers.
    void f3TogglesTheLayoutAndF10Closes() {
        FakePlatform platform;
        platform.activeLayout = u"0000041E";
        quillora::thai::ImeSwitch ime(platform);
        ime.SetImeProperty2(20);
        quillora::thai::SetCurrentImeSwitch(&ime);
        Host host;
        // Only one chart opens per main window: findOpen returns it, and a second call returns
        // nullptr and creates no widget.
        QPointer<TWhereFrm> chart = TWhereFrm::SpeedButton8Click(&host.window, host.memo, fonts(), {});
        QVERIFY(chart);
        QCOMPARE(TWhereFrm::findOpen(), chart.data());
        QTest::keyClick(chart, Qt::Key_F3);
        QCOMPARE(platform.activeLayout, std::u16string(u"00000411"));
        QTest::keyClick(chart, Qt::Key_F3);
        QCOMPARE(platform.activeLayout, std::u16string(u"0000041E"));

        // a second click on the toolbar button does nothing
        QVERIFY(TWhereFrm::SpeedButton8Click(&host.window, host.memo, fonts(), {}) == nullptr);
        QCOMPARE(host.window.findChildren<TWhereFrm*>().size(), qsizetype(1));

        QTest::keyClick(chart, Qt::Key_F10);
        // The QPointer turns null only when the chart is destroyed, so the check waits for the
        // event loop. Afterwards findOpen is empty and a new chart can open.
        QTRY_VERIFY(chart.isNull());  // closed and freed
        QVERIFY(TWhereFrm::findOpen() == nullptr);
        chart = TWhereFrm::SpeedButton8Click(&host.window, host.memo, fonts(), {});
        QVERIFY(chart);  // opens anew
        chart->close();
        quillora::thai::SetCurrentImeSwitch(nullptr);
    }

    void opensUnderTheInputPanel() {
        Host host;
        host.window.move(100, 80);
        QPointer<TWhereFrm> chart =
            TWhereFrm::SpeedButton8Click(&host.window, host.memo, fonts(), {20, 48, 150});
        QVERIFY(chart);
        const QRect mainFrame = host.window.frameGeometry();
        const int caption = host.window.geometry().top() - mainFrame.top();
        QCOMPARE(chart->frameGeometry().top(), mainFrame.top() + 20 + 48 + 150 + caption);
        QCOMPARE(chart->frameGeometry().left(),
                 mainFrame.left() + (mainFrame.width() - chart->frameGeometry().width()) / 2);
        chart->close();
    }

    void screenshot() {
        const QByteArray out = qgetenv("QUILLORA_CHART_SHOT");
        // The test runs only when given an output path. Waiting for exposure ensures the grab
        // captures a painted window.
        if (out.isEmpty()) QSKIP("QUILLORA_CHART_SHOT not set");
        Host host;
        TWhereFrm chart(&host.window, host.memo, fonts(), {});
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QVERIFY(chart.grab().save(QString::fromLocal8Bit(out)));
    }
};

QTEST_MAIN(WhereFrmTest)
#include "where_qtest.moc"
