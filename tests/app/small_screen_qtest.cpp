// A screen smaller than the window's design (here the offscreen screen at scale factor 2, so
// 400 x 300 logical pixels): the window opens with its title bar on the available area, its
// minimum size fits the screen, and so does the window itself.
#include "app/TMainFrm.h"
#include "mainfrm_test_base.h"

#include <QScreen>
#include <QTest>

using namespace quillora::app;

class SmallScreenTest : public MainFrmTestBase {
    Q_OBJECT

private slots:
    void windowFitsASmallScreen() {
        QVERIFY(prepareHome());
        // a stored size and position made on a bigger screen
        QFile f(QString::fromStdU16String(folders_->SysFolder) + "/Quillora.rng");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("MainFrmLeft,500\r\nMainFrmTop,-40\r\nMainFrmWidth,1000\r\nMainFrmHeight,775\r\n");
        f.close();
        QVERIFY(startWindow());
        const QRect avail = frm_->screen()->availableGeometry();
        QVERIFY2(avail.width() < 784, "the scale factor did not apply");
        QTRY_VERIFY(!frm_->frameMarginsNow().isNull());
        const QMargins m = frm_->frameMarginsNow();
        QTRY_VERIFY2(avail.contains(frm_->frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(frm_->frameGeometry().x())
                                    .arg(frm_->frameGeometry().y())
                                    .arg(frm_->frameGeometry().width())
                                    .arg(frm_->frameGeometry().height())));
        QVERIFY(frm_->minimumWidth() + m.left() + m.right() <= avail.width());
        QVERIFY(frm_->minimumHeight() + m.top() + m.bottom() <= avail.height());
        tearDown();
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    SmallScreenTest t;
    return QTest::qExec(&t, argc, argv);
}
#include "small_screen_qtest.moc"
