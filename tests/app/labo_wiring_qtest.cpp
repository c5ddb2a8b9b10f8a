// The laboratory and the hiragana-to-Thai tool opened from the main window: F8, the "L"
// button and the menu item open the laboratory with the input area's text and the program's
// options; closing gives the focus back to the input area; the tool menu opens the kana tool
// bound to the stored AO_flg.
#include "app/MainFrmLabo.h"
#include "kana_tool/TJTConvFrm.h"
#include "mainfrm_test_base.h"
#include "pronunciation/TLaboFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace quillora::app;

class LaboWiringTest : public MainFrmTestBase {
    Q_OBJECT

    // Runs `check` on the modal window once it is up, then closes it.
    template <class W, class F>
    void whenModal(F check) {
        QTimer::singleShot(20, frm_.get(), [check]() mutable {
            QWidget* modal = QApplication::activeModalWidget();
            QTRY_VERIFY((modal = QApplication::activeModalWidget()) != nullptr);
            // Closed whatever the checks find, so that a failure cannot leave the test waiting.
            struct Closer {
                QWidget* w;
                ~Closer() { w->close(); }
            } closer{modal};
            auto* w = qobject_cast<W*>(modal);
            QVERIFY(w);
            check(*w);
        });
    }

private slots:
    void init() {
        QVERIFY(prepareHome());
        QVERIFY(startWindow());
    }
    void cleanup() { tearDown(); }

    void f8AndLButtonOpenTheLaboratory() {
        frm_->Memo1()->setPlainText(QStringLiteral("ไก่"));
        frm_->settings().Yomi.EndOFlg = true;
        QVERIFY(frm_->action(TMainFrm::CmdLaboratory)->isEnabled());
        int opened = 0;
        auto check = [&](quillora::pronun::TLaboFrm& labo) {
            ++opened;
            QCOMPARE(labo.LabeledEdit1()->text(), QStringLiteral("ไก่"));
            // The program's own options, changed live: the first opening switches EndOFlg off.
            QCOMPARE(labo.RadioItem(2, 1)->isChecked(), opened == 1);
            labo.RadioItem(2, 0)->click();
        };
        whenModal<quillora::pronun::TLaboFrm>(check);
        QTest::keyClick(frm_->Memo1(), Qt::Key_F8);
        QTRY_COMPARE(opened, 1);
        QTest::qWait(50);
        QCOMPARE(opened, 1);                      // closing does not open it again
        QVERIFY(!frm_->settings().Yomi.EndOFlg);  // changed live in the laboratory
        QVERIFY(quillora::app::Laboratory(*frm_)->LaboFrmRect.width() > 0);
        QTRY_COMPARE(frm_->focusWidget(), static_cast<QWidget*>(frm_->Memo1()));

        whenModal<quillora::pronun::TLaboFrm>(check);
        frm_->SpeedButton9()->click();
        QTRY_COMPARE(opened, 2);
    }

    void toolMenuOpensTheKanaTool() {
        QVERIFY(frm_->action(TMainFrm::CmdKanaTool)->isEnabled());
        QVERIFY(frm_->settings().AO_flg);
        int opened = 0;
        whenModal<quillora::kana::TJTConvFrm>([&](quillora::kana::TJTConvFrm& tool) {
            ++opened;
            QVERIFY(tool.CheckBox1()->isChecked());
            tool.CheckBox1()->click();
            // The shipped tables reached the user table folder at installation.
            tool.Edit(1)->setText(QStringLiteral("たなか"));
            tool.Button(1)->click();
            tool.Button(2)->click();
            tool.Button(3)->click();
            QCOMPARE(tool.Edit(4)->text(), QStringLiteral("ทะนะกะ"));
        });
        frm_->action(TMainFrm::CmdKanaTool)->trigger();
        QCOMPARE(opened, 1);
        QVERIFY(!frm_->settings().AO_flg);
    }
};

QTEST_MAIN(LaboWiringTest)
#include "labo_wiring_qtest.moc"
