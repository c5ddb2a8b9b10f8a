// The search window in the wired main window, offscreen: F6 once, the search by Enter, exact
// hits first, "- なし -", "入力+閉", and "編集" across classes through the 800 ms CallTimer.
#include "../../app/mainfrm_test_base.h"
#include "../../app/window_test_util.h"

#include "wordbook/MainFrmWordBook.h"
#include "wordbook/TModFrm.h"
#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"
#include "wordbook/search/TSearchFrm.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>

using namespace quillora::app;
using namespace quillora::wordbook;

namespace {

// Collects only the visible top-level search windows, so a window that has been closed or hidden
// no longer counts toward the one-window checks below.
QList<TSearchFrm*> searchWindows() {
    QList<TSearchFrm*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TSearchFrm*>(w); s && s->isVisible()) out << s;
    return out;
}

}  // namespace

class SearchWindowTest : public MainFrmTestBase {
    Q_OBJECT

private:
    // Writes the lines through EncodeUtxLines and an atomic replace, creating the class/book
    // folder first, so the main window finds a readable book there at start-up.
    void writeBook(const QString& folder, const QString& file, const QStringList& lines) {
        std::vector<std::u16string> v;
        for (const QString& l : lines) v.push_back(l.toStdU16String());
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(ReplaceFileAtomically(std::filesystem::path((folder + "/" + file).toStdU16String()),
                                      EncodeUtxLines(v))
                    .ok);
    }
    QString folder(int cls, int book) {
        return QString::fromStdU16String(folders_->WordBookFolder(cls, book));
    }

    // Returns null unless exactly one search window is showing after the command, so a second
    // window makes the test fail instead of picking one.
    TSearchFrm* openSearch() {
        frm_->action(TMainFrm::CmdSearch)->trigger();
        const QList<TSearchFrm*> w = searchWindows();
        return w.size() == 1 ? w.first() : nullptr;
    }
    // setCurrentIndex alone does not emit activated, which Qt reserves for user choice, so the
    // signal is emitted by hand to run the window's field handler before Enter starts the search.
    void search(TSearchFrm* s, int field, const QString& text) {
        s->FieldBox()->setCurrentIndex(field);
        emit s->FieldBox()->activated(field);
        s->Edit1()->setText(text);
        QTest::keyClick(s->Edit1(), Qt::Key_Return);
    }
    QStringList column(TSearchFrm* s, int c) {
        QStringList out;
        for (int r = 0; r < s->model()->rowCount(); ++r) out << s->model()->index(r, c).data().toString();
        return out;
    }
    // Selects the whole row through the selection model, which is what enables or disables the
    // window's buttons.
    void selectRow(TSearchFrm* s, int r) {
        s->ListView1()->selectionModel()->select(
            s->model()->index(r, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

private slots:
    void init() {
        QVERIFY(prepareHome());
        writeBook(folder(0, 0), "a.utx",
                  {"Book A", "g", "語彙力増強", "\"น้ำ\",\"náam\",\"ナーム\",\"水\",\"\",\"\"",
                   "\"น้ำแข็ง\",\"nám khɛ̌ŋ\",\"ナムケン\",\"氷\",\"#$22冷たい#$22 水\",\"\""});
        // Another class and book, with a line the word list does not show before the items.
        writeBook(
            folder(1, 1), "b.utx",
            {"Book B", "g", "語彙力増強", "broken line", "\"ดื่ม\",\"dɯ̀ɯm\",\"ドゥーム\",\"飲む\",\"\",\"\"",
             "\"ดื่มน้ำ\",\"dɯ̀ɯm náam\",\"ドゥームナーム\",\"水を飲む\",\"\",\"\""});
        // Both books are on disk before the window starts, so the search of either folder sees
        // them.
        QVERIFY(startWindow());
    }
    void cleanup() {
        for (TSearchFrm* s : searchWindows()) s->close();
        // Gives the event loop a moment to finish the closes before the main window is torn down.
        QTest::qWait(20);
        tearDown();
    }

    void f6OpensOneWindowAndExactHitsComeFirst() {
        TSearchFrm* s = openSearch();
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), "単語帳検索: " + folder(0, 0));
        // A second F6 while a search window is open must reuse it: the count stays at one.
        frm_->action(TMainFrm::CmdSearch)->trigger();
        QCOMPARE(searchWindows().size(), 1);

        search(s, 3, QStringLiteral("氷"));
        QCOMPARE(column(s, 0), QStringList{QStringLiteral("น้ำแข็ง")});
        // The file holds the quotes as #$22, so this match shows the notes are searched after
        // decoding.
        search(s, 4, QStringLiteral("\"冷たい\""));  // a double quote in the text
        QCOMPARE(column(s, 0), QStringList{QStringLiteral("น้ำแข็ง")});
        QCOMPARE(s->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("備考"));
        search(s, 0, QStringLiteral("น้ำ"));
        // The exact hit comes before the substring hit, although both come from the same book.
        QCOMPARE(column(s, 0), (QStringList{QStringLiteral("น้ำ"), QStringLiteral("น้ำแข็ง")}));
        // Column 1 holds each hit's number in the word list of a.utx: น้ำ is item 1 and น้ำแข็ง
        // item 2.
        QCOMPARE(column(s, 1), (QStringList{"1", "2"}));
        selectRow(s, 1);
        maybeShot(s, "search-window.png");
        // The caption of column 3 follows the chosen field: 備考 for field 4, 発音記号 for field 1, and
        // the column shows that field's text.
        search(s, 1, QStringLiteral("khɛ̌ŋ"));
        QCOMPARE(s->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("発音記号"));
        QCOMPARE(column(s, 3), QStringList{QStringLiteral("nám khɛ̌ŋ")});

        // Nothing found: "- なし -", which is no hit for the buttons.
        search(s, 3, QStringLiteral("火"));
        // An empty result still fills one row with the placeholder, so selecting it must leave
        // both buttons disabled.
        QCOMPARE(column(s, 0), QStringList{QStringLiteral("- なし -")});
        selectRow(s, 0);
        QVERIFY(!s->InputBtn()->isEnabled());
        QVERIFY(!s->EditBtn()->isEnabled());
    }

    void inputAndCloseInsertsTheWordAtTheCaret() {
        frm_->Memo1()->setPlainText("AB");
        QTextCursor c = frm_->Memo1()->textCursor();
        // The caret stands between A and B, so the inserted word lands in the middle.
        c.setPosition(1);
        frm_->Memo1()->setTextCursor(c);
        TSearchFrm* s = openSearch();
        search(s, 3, QStringLiteral("水"));
        QCOMPARE(column(s, 0), QStringList{QStringLiteral("น้ำ")});
        selectRow(s, 0);
        QVERIFY(s->InputBtn()->isEnabled());
        QTest::mouseClick(s->InputBtn(), Qt::LeftButton);
        // 入力+閉 closes the window, which may happen after the click returns, so the check polls the
        // event loop.
        QTRY_VERIFY(searchWindows().isEmpty());
        QCOMPARE(frm_->Memo1()->toPlainText(), QStringLiteral("Aน้ำB"));
    }

    void editOpensTheHitOfAnotherClassInTheEditWindow() {
        TSearchFrm* s = openSearch();
        // Both the class and the book box are changed, so the hit comes from a folder other than
        // the one the main window shows.
        s->ClassBox()->setCurrentIndex(1);
        emit s->ClassBox()->activated(1);
        s->BookBox()->setCurrentIndex(1);
        emit s->BookBox()->activated(1);
        QCOMPARE(s->windowTitle(), "検索 " + folder(1, 1));
        search(s, 3, QStringLiteral("水を飲む"));
        // The malformed line before the items is not shown in the word list, so ดื่มน้ำ is item 2
        // although it is the sixth line of the file.
        QCOMPARE(column(s, 1), QStringList{"2"});  // the word list's number, not the line's
        selectRow(s, 0);
        QString shown;
        // The handler runs when the edit window opens modally; it records the word shown and
        // cancels, so the book is not changed.
        auto ran = onModal<TModFrm>([&shown](TModFrm* d) {
            shown = d->LabeledEdit1()->text();
            d->reject();
        });
        QTest::mouseClick(s->EditBtn(), Qt::LeftButton);
        QTRY_VERIFY(searchWindows().isEmpty());
        // Opening the hit switches the main window to the hit's class and book and loads its file
        // before the edit window appears.
        QCOMPARE(frm_->ComboBox4()->currentIndex(), 1);
        QVERIFY(frm_->BookRadio(1)->isChecked());
        QCOMPARE(QString::fromStdU16String(WordBooks(*frm_)->book().TC_File), QStringLiteral("b.utx"));
        // The edit window opens only when the CallTimer fires after the search window has closed,
        // so the wait allows well beyond its delay.
        QTRY_VERIFY_WITH_TIMEOUT(*ran, 5000);
        QCOMPARE(shown, QStringLiteral("ดื่มน้ำ"));
    }

    void editOnABookDeletedSinceTheSearchStartsNoTimer() {
        TSearchFrm* s = openSearch();
        search(s, 3, QStringLiteral("氷"));
        selectRow(s, 0);
        QVERIFY(QFile::remove(folder(0, 0) + "/a.utx"));
        // The catalogue is rebuilt after the file is deleted, so the hit still in the list points
        // at a book that is gone.
        WordBooks(*frm_)->SearchCatFolder3();
        QTest::mouseClick(s->EditBtn(), Qt::LeftButton);
        QTRY_VERIFY(searchWindows().isEmpty());
        QCOMPARE(dialogs_->warnings.value(0), QStringLiteral("単語帳が見つかりません: a.utx"));
        QTimer* t = frm_->findChild<QTimer*>("CallTimer");
        // Either no timer exists or it is idle: the missing book ends with the warning and no edit
        // window is scheduled.
        QVERIFY(!t || !t->isActive());
    }
};

QTEST_MAIN(SearchWindowTest)
#include "search_qtest.moc"
