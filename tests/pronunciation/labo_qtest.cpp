// The laboratory window: conversion with every intermediate result and the verdict, options
// bound live, the reset, the pattern lookup, the keys, copy/paste, input methods per field,
// the remembered position, the "why this tone" page and the page of skipped table lines.
#include "app/ScriptedDialogs.h"
#include "platform/fake/fake_platform.h"
#include "pronunciation/TLaboFrm.h"
#include "pronunciation/TPatFrm.h"
#include "thai_input/core/ime_switch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace quillora;
using pronun::TLaboFrm;

// init() gives each test slot a fresh fake platform, scripted dialogs and input-method switch. The
// window reaches options_ and position_ through the addresses in its Env, so the tests read those
// members directly to see what the window wrote.
class LaboTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::FakePlatform> platform_;
    std::unique_ptr<app::ScriptedDialogs> dialogs_;
    std::unique_ptr<thai::ImeSwitch> ime_;
    yomi::YomiEngine engine_;
    yomi::YomiOptions options_;
    // init() puts this all-(-1) rectangle back before each test; opening the window fills it in.
    QRect position_{-1, -1, -1, -1};
    std::unique_ptr<QWidget> main_;
    // cleanup() resets labo_ before main_, which the window received as its parent argument.
    std::unique_ptr<TLaboFrm> labo_;

    // Builds the Env from the test's own members. Without a folder argument it uses the source
    // tree's data/Tbl tables. A window that never becomes active makes it return nullptr, so
    // QVERIFY(open()) fails the test. Assigning labo_ replaces any window the test opened before.
    TLaboFrm* open(const QString& initial = QString(), const std::filesystem::path& tables = {}) {
        TLaboFrm::Env env;
        env.platform = platform_.get();
        env.dialogs = dialogs_.get();
        env.engine = &engine_;
        env.options = &options_;
        env.tableFolder =
            tables.empty() ? std::filesystem::path(QUILLORA_SOURCE_DIR) / "data" / "Tbl" : tables;
        env.position = &position_;
        env.fonts = {QStringLiteral("Loma"), QStringLiteral("VL Gothic"), QStringLiteral("DejaVu Sans")};
        labo_ = std::make_unique<TLaboFrm>(main_.get(), env, initial);
        labo_->show();
        // Focus checks, such as the layout per field or focus after F2, need the window to be
        // truly active.
        QApplication::setActiveWindow(labo_.get());
        if (!QTest::qWaitForWindowActive(labo_.get())) return nullptr;
        return labo_.get();
    }

    // F7 in the Thai input field starts a conversion; an empty string tests what converting
    // nothing does.
    void convert(const QString& thai) {
        labo_->LabeledEdit1()->setText(thai);
        QTest::keyClick(labo_->LabeledEdit1(), Qt::Key_F7);
    }

private slots:
    void init() {
        platform_ = std::make_unique<platform::FakePlatform>();
        dialogs_ = std::make_unique<app::ScriptedDialogs>();
        ime_ = std::make_unique<thai::ImeSwitch>(*platform_);
        ime_->SetImeProperty2(20);  // Kedmanee
        // The switch is registered globally, which is why cleanup() clears it before ime_ is
        // replaced.
        thai::SetCurrentImeSwitch(ime_.get());
        options_ = yomi::YomiOptions{};
        position_ = QRect(-1, -1, -1, -1);
        main_ = std::make_unique<QWidget>();
        // A shown main window at a fixed place serves as the laboratory window's parent.
        main_->setGeometry(100, 100, 900, 700);
        main_->show();
    }
    void cleanup() {
        labo_.reset();
        main_.reset();
        thai::SetCurrentImeSwitch(nullptr);
    }

    void convertShowsEveryResultTheVerdictAndTheToneReasons() {
        QVERIFY(open());
        QCOMPARE(labo_->windowTitle(),
                 QStringLiteral("Laboratory（画面は横方向に拡大可能です/主画面でF8キーでも開けます）"));
        QCOMPARE(labo_->PageControl1()->currentIndex(), 0);
        QCOMPARE(labo_->Label2()->text(), QStringLiteral("判 定"));
        // "หมากิน" is cut into two syllables; the pattern numbers come back as " 185 150" with
        // leading blanks, the form patternLookup selects from.
        convert(QStringLiteral("หมากิน"));
        QCOMPARE(labo_->LabeledEdit2()->text(), QStringLiteral("หมา กิน"));
        QCOMPARE(labo_->LabeledEdit4()->text(), QString::fromUtf8("ma\u030Ca kin"));
        QCOMPARE(labo_->LabeledEdit3()->text(), QStringLiteral(" 185 150"));
        QVERIFY(labo_->Memo1()->toPlainText().contains(QStringLiteral("マー↗")));
        QCOMPARE(labo_->Shape1()->color(), QColor(0, 0, 255));
        QCOMPARE(labo_->Label2()->text(), QStringLiteral("OK !"));
        QCOMPARE(labo_->Edit1()->text(), QStringLiteral("自信あり"));
        // The added page lists each syllable with the engine's own reason.
        QTreeWidget* tree = labo_->ToneTree();
        // One tree row per syllable: column 0 holds the syllable, column 2 the tone reason and
        // column 5 the consonant class.
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("หมา"));
        QCOMPARE(tree->topLevelItem(0)->text(2), QStringLiteral("高子音字の生音節・符号なし → 上声"));
        QCOMPARE(tree->topLevelItem(1)->text(5), QStringLiteral("中子音字"));
        // A lone consonant cannot be read: red and its advice; empty input only whitens.
        convert(QStringLiteral("ก"));
        QCOMPARE(labo_->Label2()->text(), QStringLiteral("ダメ"));
        QCOMPARE(labo_->Edit1()->text(), QStringLiteral("小分けにして問題箇所を見つけましょう"));
        // Converting nothing only turns the shape white; the split field keeps "ก" from the run
        // before.
        convert(QString());
        QCOMPARE(labo_->Shape1()->color(), QColor(Qt::white));
        QCOMPARE(labo_->LabeledEdit2()->text(), QStringLiteral("ก"));
    }

    // VerdictOf maps each engine colour to its verdict and advice; white and yellow both give the
    // neutral placeholder.
    void verdictTable() {
        struct Row {
            std::uint32_t color;
            const char* verdict;
            const char* advice;
        };
        const Row rows[] = {
            {yomi::kColorBlue, "OK !", "自信あり"},
            {yomi::kColorRed, "ダメ", "小分けにして問題箇所を見つけましょう"},
            {yomi::kColorGreen, "参考→", "ピリオドを使った略語を変換しています。他はOKです。"},
            {yomi::kColorLime, "連続→", "連続する3文字以上を１つにして再トライ"},
            {yomi::kColorWhite, "判 定", "ここに対策などが出ます"},
            {yomi::kColorYellow, "判 定", "ここに対策などが出ます"}};
        for (const Row& r : rows) {
            const pronun::LaboVerdict v = pronun::VerdictOf(r.color);
            QCOMPARE(QString::fromStdU16String(v.verdict), QString::fromUtf8(r.verdict));
            QCOMPARE(QString::fromStdU16String(v.advice), QString::fromUtf8(r.advice));
        }
    }

    // A click writes options_ at once, before any conversion, and the next conversion already uses
    // it.
    void optionControlsSetTheOptionsAtOnce() {
        QVERIFY(open());
        // "oを用いる （オ）" changes both the IPA final w and the kana final ウ.
        convert(QStringLiteral("ขาว"));
        QCOMPARE(labo_->LabeledEdit4()->text(), QString::fromUtf8("kha\u030Caw"));
        QVERIFY(labo_->Memo1()->toPlainText().contains(QStringLiteral("ウ")));
        // This radio item sets EndOFlg, so the IPA final w becomes o and the kana ウ becomes オ.
        labo_->RadioItem(2, 1)->click();
        QVERIFY(options_.EndOFlg);
        convert(QStringLiteral("ขาว"));
        QCOMPARE(labo_->LabeledEdit4()->text(), QString::fromUtf8("kha\u030Cao"));
        QVERIFY(labo_->Memo1()->toPlainText().contains(QStringLiteral("オ")));
        QVERIFY(!labo_->Memo1()->toPlainText().contains(QStringLiteral("ウ")));
        // Inverted boxes and the other groups.
        labo_->CheckBox(1)->click();
        QVERIFY(!options_.ArrowFlg);
        labo_->CheckBox(4)->click();
        QVERIFY(!options_.UseFilesFlg);
        labo_->CheckBox(3)->click();
        QVERIFY(!options_.LengthMarkFlg);
        labo_->RadioItem(6, 1)->click();
        QVERIFY(!options_.KanaEndNgFlg);
        labo_->RadioItem(5, 0)->click();
        QVERIFY(options_.KanaHeadNgFlg);
        labo_->CheckBox(9)->click();
        QVERIFY(options_.AbbreSkipFlg);
    }

    void resetSwitchesTheConsonantSequenceListOn() {
        // Options set before opening check that the controls show them: BarUFlg gives radio item
        // (1,1), and ArrowFlg false gives a checked CheckBox(1).
        options_.BarUFlg = true;
        options_.ArrowFlg = false;
        options_.UseFilesFlg = false;
        options_.PatNum = 185;
        QVERIFY(open());
        QVERIFY(labo_->RadioItem(1, 1)->isChecked());
        QVERIFY(labo_->CheckBox(1)->isChecked());
        QVERIFY(!labo_->CheckBox(6)->isChecked());
        // The reset restores BarUFlg, ArrowFlg and UseFilesFlg, switches DoSeqConsFlg on, sets
        // PatNum to -10 and updates every control to match.
        labo_->SpeedButton(4)->click();
        QVERIFY(!options_.BarUFlg);
        QVERIFY(options_.ArrowFlg);
        QVERIFY(options_.UseFilesFlg);
        QVERIFY(options_.DoSeqConsFlg);
        QCOMPARE(options_.PatNum, -10);
        QVERIFY(labo_->RadioItem(1, 0)->isChecked());
        QVERIFY(!labo_->CheckBox(1)->isChecked());
        QVERIFY(!labo_->CheckBox(4)->isChecked());
        QVERIFY(labo_->CheckBox(6)->isChecked());
    }

    void patternLookup() {
        QVERIFY(open());
        int shown = 0;
        QString composition, number;
        // Replacing execPatFrm keeps a modal form from blocking; the lambda only counts the calls
        // and copies the form's two fields.
        labo_->execPatFrm = [&](pronun::TPatFrm& f) {
            ++shown;
            number = f.Edit1()->text();
            composition = f.Edit2()->text();
        };
        QLineEdit* e = labo_->LabeledEdit3();
        e->setText(QStringLiteral(" 2 185 188"));
        // Without a selection, the button only shows the first message.
        e->deselect();
        labo_->Button(3)->click();
        QCOMPARE(dialogs_->informations.value(0),
                 QStringLiteral("パターン番号を１つ選択状態にして参照ボタンを押して下さい（前後にスペースが入"
                                "っていても可）"));
        e->setSelection(1, 4);  // "2 18": two numbers
        labo_->Button(3)->click();
        QCOMPARE(dialogs_->informations.value(1),
                 QStringLiteral("パターン番号が正しく選択されていません。選択は数字１つにして下さい。"));
        QCOMPARE(shown, 0);
        // In " 2 185 188" this selects indexes 2 to 6; the blanks around the number are accepted,
        // so PatNum becomes 185 and the form opens once.
        e->setSelection(2, 5);  // " 185 " with the blanks around it
        labo_->Button(3)->click();
        QCOMPARE(shown, 1);
        QCOMPARE(options_.PatNum, 185);
        QCOMPARE(number, QStringLiteral("185"));
        QCOMPARE(composition, QStringLiteral("□□า"));  // 185: a two-letter head
        // Still two messages, since the successful lookup shows none.
        QCOMPARE(dialogs_->informations.size(), 2);
    }

    void patFrmShowsEmptyFieldsForAnUnknownNumber() {
        // 99999 is not in refPattern.txt: the number is still shown, the composition stays empty
        // on a non-white background, and with PatNum -1 and no file the number field stays empty
        // too.
        options_.PatNum = 99999;
        pronun::TPatFrm f(
            nullptr, options_, std::filesystem::path(QUILLORA_SOURCE_DIR) / "data" / "Tbl" / "refPattern.txt",
            {QStringLiteral("Loma"), QStringLiteral("VL Gothic"), QStringLiteral("DejaVu Sans")});
        QCOMPARE(f.Edit1()->text(), QStringLiteral("99999"));
        QVERIFY(f.Edit2()->text().isEmpty());
        QVERIFY(f.Edit2()->palette().color(QPalette::Base) != QColor(Qt::white));
        QCOMPARE(f.Edit1()->palette().color(QPalette::Base), QColor(Qt::white));
        options_.PatNum = -1;
        pronun::TPatFrm none(nullptr, options_, {}, {});
        QVERIFY(none.Edit1()->text().isEmpty());
    }

    void keysClearPasteCopyAndTranslate() {
        QVERIFY(open());
        convert(QStringLiteral("ไก่"));
        // Button 2 copies the memo and Button 4 copies the IPA line.
        labo_->Button(2)->click();
        QCOMPARE(QApplication::clipboard()->text(), labo_->Memo1()->toPlainText());
        labo_->Button(4)->click();
        QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("ka\u0300y"));
        QApplication::clipboard()->setText(QStringLiteral("น้ำ"));
        // F3 pressed in the memo pastes the clipboard into the Thai input field, not into the
        // memo.
        QTest::keyClick(labo_->Memo1(), Qt::Key_F3);
        QCOMPARE(labo_->LabeledEdit1()->text(), QStringLiteral("น้ำ"));
        // F2, pressed here in the IPA field, clears every field and the tone tree and moves focus
        // to the Thai input.
        QTest::keyClick(labo_->LabeledEdit4(), Qt::Key_F2);
        QVERIFY(labo_->LabeledEdit1()->text().isEmpty());
        QVERIFY(labo_->LabeledEdit2()->text().isEmpty());
        QVERIFY(labo_->Memo1()->toPlainText().isEmpty());
        QVERIFY(labo_->LabeledEdit4()->text().isEmpty());
        QCOMPARE(labo_->ToneTree()->topLevelItemCount(), 0);
        QCOMPARE(QApplication::focusWidget(), labo_->LabeledEdit1());
        // This speed button asks the platform to open kTranslateUrl and nothing more.
        labo_->SpeedButton(5)->click();
        QCOMPARE(platform_->count("shellOpen"), 1);
        QCOMPARE(platform_->calls.back().text, std::u16string(pronun::kTranslateUrl));
    }

    void inputMethodPerField() {
        QVERIFY(open());
        struct Case {
            QWidget* field;
            std::u16string layout;
        };
        // The two fields holding Thai text ask for 0000041E; the memo, pattern numbers and IPA
        // line ask for 00000411.
        const Case cases[] = {{labo_->Memo1(), u"00000411"},
                              {labo_->LabeledEdit1(), u"0000041E"},
                              {labo_->LabeledEdit3(), u"00000411"},
                              {labo_->LabeledEdit2(), u"0000041E"},
                              {labo_->LabeledEdit4(), u"00000411"}};
        for (const Case& c : cases) {
            c.field->setFocus();
            // QTRY_VERIFY waits, since focus arrives through events rather than at once.
            QTRY_VERIFY(c.field->hasFocus());
            QCOMPARE(platform_->activeLayout, c.layout);
        }
    }

    void skippedTableLinesAreListedAndFollowTheTables() {
        // A table folder holding lines that cannot work: a blank word, a word of the engine's
        // own codes, a replacement that holds its own word.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The fixtures are copied into a temporary folder so the test can rewrite them later.
        const QString fixtures = QStringLiteral(QUILLORA_SOURCE_DIR "/tests/pronunciation/fixtures/skipped/");
        for (const char* name : {"overTwo.txt", "midCut.txt"})
            QVERIFY(QFile::copy(fixtures + QLatin1String(name), dir.filePath(QLatin1String(name))));
        const std::filesystem::path folder = dir.path().toStdU16String();
        QVERIFY(open(QString(), folder));
        // Listed as soon as the window shows, before any conversion.
        QTreeWidget* tree = labo_->SkippedTree();
        // Expected rows in order: file, line number, reason text, the raw line, and the full path
        // as the tooltip of column 0.
        struct Row {
            const char* file;
            const char* line;
            yomi::SkipReason reason;
            const char* text;
        };
        const Row rows[] = {{"midCut.txt", "2", yomi::SkipReason::SelfContaining, "1,ไทย,\"ไทย ไทย\""},
                            {"overTwo.txt", "2", yomi::SkipReason::BlankWord, "1,\" \",a,b"},
                            {"overTwo.txt", "3", yomi::SkipReason::CodeWord, "1,\u03A6Z,a,b"}};
        QCOMPARE(tree->topLevelItemCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const QTreeWidgetItem* item = tree->topLevelItem(i);
            QCOMPARE(item->text(0), QString::fromUtf8(rows[i].file));
            QCOMPARE(item->text(1), QString::fromUtf8(rows[i].line));
            QCOMPARE(item->text(2), QString::fromStdU16String(yomi::SkipReasonText(rows[i].reason)));
            QCOMPARE(item->text(3), QString::fromUtf8(rows[i].text));
            QCOMPARE(item->toolTip(0), QString::fromStdU16String((folder / rows[i].file).u16string()));
        }
        QCOMPARE(yomi::SkipReasonText(yomi::SkipReason::BlankWord), std::u16string(u"語が空か空白だけです"));
        QTabWidget* pages = labo_->PageControl1();
        // The tab title carries the number of skipped lines.
        QCOMPARE(pages->tabText(labo_->SkippedPage()), QStringLiteral("読み飛ばした行（3）"));
        QVERIFY(labo_->SkippedNote()->text().startsWith(
            QStringLiteral("表フォルダの次の 3 行は使えないため読み飛ばしています。")));
        // The conversion still works with the usable lines.
        convert(QStringLiteral("ภาษาไทย"));
        QCOMPARE(labo_->LabeledEdit2()->text(), QStringLiteral("ภา ษา ไทย"));
        QCOMPARE(tree->topLevelItemCount(), 3);

        // The user mends overTwo.txt: the next conversion lists only what is left.
        {
            QFile f(dir.filePath(QStringLiteral("overTwo.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("1,ไทย,thay,タイ\n");
        }
        convert(QStringLiteral("ไทย"));
        // The tables are read again at conversion, so only midCut.txt's line remains listed.
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("midCut.txt"));
        QCOMPARE(pages->tabText(labo_->SkippedPage()), QStringLiteral("読み飛ばした行（1）"));
        // The syllable-cut list switched off in the options is not used, so nothing is skipped.
        labo_->CheckBox(8)->click();
        QVERIFY(!options_.DoMidCutFlg);
        convert(QStringLiteral("ไทย"));
        QCOMPARE(tree->topLevelItemCount(), 0);
        QCOMPARE(pages->tabText(labo_->SkippedPage()), QStringLiteral("読み飛ばした行"));
        QCOMPARE(labo_->SkippedNote()->text(), QStringLiteral("読み飛ばした表の行はありません。"));
        // A bad line added again shows at the next conversion.
        {
            QFile f(dir.filePath(QStringLiteral("overTwo.txt")));
            QVERIFY(f.open(QIODevice::Append));
            f.write("1,\xE2\x80\x96,a,b\n");  // the coded quote
        }
        convert(QStringLiteral("ไทย"));
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(1), QStringLiteral("2"));
        QCOMPARE(tree->topLevelItem(0)->text(2),
                 QString::fromStdU16String(yomi::SkipReasonText(yomi::SkipReason::CodeWord)));
    }

    void prefillAndRememberedPosition() {
        // A newline in the prefill becomes a space, and the cursor goes to the end.
        QVERIFY(open(QStringLiteral("สวัสดี\nครับ")));
        QCOMPARE(labo_->LabeledEdit1()->text(), QStringLiteral("สวัสดี ครับ"));
        QCOMPARE(labo_->LabeledEdit1()->cursorPosition(), labo_->LabeledEdit1()->text().size());
        QCOMPARE(labo_->height(), TLaboFrm::DesignHeight);
        // Opening at once writes the design size into position_.
        QCOMPARE(position_.size(), QSize(TLaboFrm::DesignWidth, TLaboFrm::DesignHeight));
        labo_->move(labo_->pos() + QPoint(30, 20));
        labo_->resize(800, TLaboFrm::DesignHeight);
        // The short wait lets the move and resize events arrive before the geometry is read.
        QTest::qWait(20);
        const QRect before = labo_->geometry();
        // Button 1 closes the window and stores its geometry in position_; the next open starts
        // empty at that size.
        labo_->Button(1)->click();
        QCOMPARE(position_, before);
        QVERIFY(open());
        QVERIFY(labo_->LabeledEdit1()->text().isEmpty());
        QCOMPARE(labo_->geometry().size(), before.size());
        QCOMPARE(position_, before);
    }
};

// QTEST_MAIN creates the application and runs each private slot between init() and cleanup(); the
// moc include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(LaboTest)
#include "labo_qtest.moc"
