// What the Thai keyboard pages show in the real main window: every key caption is drawn
// with a glyph some installed font has (no empty boxes), superscripts stay clear of the
// captions, and the note under the keys is shown whole without covering a key.
#include "../app/mainfrm_test_base.h"
#include "app/TMainFrm.h"
#include "thai_input/TKeybdButton.h"
#include "thai_input/TKeybdPage.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace quillora::app;

namespace {

bool someFontHas(const QStringList& families, QChar c) {
    if (c.unicode() == 0x25CC) return true;  // the dotted circle under a lone mark
    for (const QString& f : families) {
        QFont font(f);
        font.setStyleStrategy(QFont::NoFontMerging);
        if (QFontInfo(font).family().compare(f, Qt::CaseInsensitive) != 0) continue;  // not installed
        if (QFontMetrics(font).inFont(c)) return true;
    }
    return false;
}

}  // namespace

class KeybdCaptionsTest : public MainFrmTestBase {
    Q_OBJECT

    TMainFrm& w() { return *frm_; }

    void checkThaiPages(int imeIndex) {
        for (auto which : {TMainFrm::ThaiLowerPage, TMainFrm::ThaiUpperPage}) {
            w().PageControl2()->setCurrentIndex(which);
            auto* page = qobject_cast<TThaiKeybdPage*>(w().keyboardPage(which));
            QVERIFY(page);
            QApplication::processEvents();
            for (int i = 0; i < quillora::thai::kKeyCount; ++i) {
                TKeybdButton* k = page->Key(i);
                if (!k->isEnabled() || k->width() <= 0) continue;
                (void)k->grab();  // paints it
                const QString where =
                    QStringLiteral("selection %1 page %2 key %3").arg(imeIndex).arg(which).arg(i);
                const QString drawn = k->LastDrawnCaption();
                QVERIFY2(!drawn.isEmpty(), qPrintable(where));
                for (QChar c : drawn) {
                    QVERIFY2(
                        someFontHas(KeybdFontFamilies(k->font().family()), c),
                        qPrintable(where + QStringLiteral(": no font draws U+%1").arg(c.unicode(), 4, 16)));
                }
                if (!k->LastSuperInk().isEmpty()) {
                    QVERIFY2(!k->LastSuperInk().intersects(k->LastCaptionInk()),
                             qPrintable(where + QStringLiteral(": superscript on the caption")));
                }
            }
            if (which == TMainFrm::ThaiLowerPage) {
                QLineEdit* note = page->NoteEdit();
                QVERIFY(note->isVisible());
                QCOMPARE(note->text(), QStringLiteral("半角/全角キーにも文字が設定されています。"));
                // drawn whole: on one line, or on two in a size still readable
                (void)note->grab();
                QCOMPARE(page->NoteLines().join(QString()), note->text());
                QVERIFY(page->NoteLines().size() <= 2);
                QVERIFY(note->fontMetrics().horizontalAdvance(page->NoteLines().value(0)) > 0);
                QVERIFY(page->rect().contains(note->geometry()));
                for (QWidget* k : page->findChildren<QAbstractButton*>()) {
                    if (k->isVisible())
                        QVERIFY2(!k->geometry().intersects(note->geometry()), qPrintable(k->objectName()));
                }
            }
        }
    }

private slots:
    void init() { QVERIFY(prepareHome()); }
    void cleanup() { tearDown(); }

    void kedmaneeCaptions() {
        QVERIFY(startWindow());
        w().action(TMainFrm::CmdImeKedmanee)->trigger();
        checkThaiPages(20);
    }

    void pattachoteCaptions() {
        QVERIFY(startWindow());
        w().action(TMainFrm::CmdImePattachote)->trigger();
        checkThaiPages(21);
        // key 36 still writes its private-use character
        auto* lower = qobject_cast<TThaiKeybdPage*>(w().keyboardPage(TMainFrm::ThaiLowerPage));
        w().Memo1()->clear();
        lower->Key(36)->click();
        QCOMPARE(w().Memo1()->toPlainText(), QString(QChar(0xF8C7)));
        QCOMPARE(lower->Key(36)->LastDrawnCaption(), QStringLiteral("U+F8C7"));
    }
};

QTEST_MAIN(KeybdCaptionsTest)
#include "keybd_captions_qtest.moc"
