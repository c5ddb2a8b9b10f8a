// The word-book windows in the main window as the program wires it: the catalogue, the word
// list, registration and editing, creation, properties and deletion. Message boxes and file
// dialogs are answered by ScriptedDialogs; modal windows are driven while they are open.
#include "../../app/mainfrm_test_base.h"
#include "../../app/window_test_util.h"

#include "ipa_input/TIPAFrm.h"
#include "wordbook/MainFrmWordBook.h"
#include "wordbook/TChPropFrm.h"
#include "wordbook/TModFrm.h"
#include "wordbook/TNewFrm.h"
#include "wordbook/TRegFrm.h"
#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/TMainFrm.h"

#include <cerrno>
#include <functional>

using namespace quillora::app;
using namespace quillora::wordbook;

namespace {

struct Item {
    QString word, pron, kana, japanese, notes;
};

std::string bytesOf(const QString& path) {
    std::string bytes;
    ReadWholeFile(std::filesystem::path(path.toStdU16String()), bytes);
    return bytes;
}

ParsedBook readBook(const QString& path) { return ParseBookBytes(bytesOf(path)); }

QStringList wordsOf(const ParsedBook& b) {
    QStringList out;
    for (const BookItem& it : b.items) out << QString::fromStdU16String(it.word);
    return out;
}

}  // namespace

class WordBookWindowsTest : public MainFrmTestBase {
    Q_OBJECT

private:
    MainFrmWordBook* wb() { return WordBooks(*frm_); }
    QString folder() const { return WordBooks(*frm_)->CatFolder; }
    QString path(const QString& file) const { return folder() + "/" + file; }

    void writeBook(const QString& file, const QString& title, const QString& group, const QString& type,
                   const QList<Item>& items) {
        std::vector<BookItem> v;
        for (const Item& i : items) {
            BookItem b;
            b.word = i.word.toStdU16String();
            b.pron = i.pron.toStdU16String();
            b.kana = i.kana.toStdU16String();
            b.japanese = i.japanese.toStdU16String();
            b.notes = i.notes.toStdU16String();
            v.push_back(b);
        }
        const std::string bytes =
            EncodeBook(title.toStdU16String(), group.toStdU16String(), type.toStdU16String(), v);
        QVERIFY(ReplaceFileAtomically(std::filesystem::path(path(file).toStdU16String()), bytes).ok);
    }

    QList<Item> fiveWords() {
        return {{"หนึ่ง", "nʉ̀ŋ", "ヌン", "一", ""},
                {"สอง", "sɔ̌ːŋ", "ソーン", "二", ""},
                {"สาม", "sǎːm", "サーム", "三", ""},
                {"สี่", "sìː", "シー", "四", ""},
                {"ห้า", "hâː", "ハー", "五", ""}};
    }

    int catalogueRow(const QString& file) {
        return FindCatalogueFile(wb()->catalogueModel()->rows(), file.toStdU16String());
    }
    QString countOf(const QString& file) {
        const int r = catalogueRow(file);
        return r < 0 ? QString()
                     : QString::fromStdU16String(wb()->catalogueModel()->rows()[r].cells[kCatCount]);
    }

    // Rebuilds the catalogue and opens `file` with a click on its row.
    void openByClick(const QString& file) {
        wb()->SearchCatFolder3();
        const int r = catalogueRow(file);
        QVERIFY(r >= 0);
        QTreeView* v = wb()->catalogueView();
        const QModelIndex idx = v->model()->index(r, 0);
        v->scrollTo(idx);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(idx).center());
        QCOMPARE(QString::fromStdU16String(wb()->book().TC_File), file);
    }

    void clickHeader(QTreeView* v, int column) {
        QHeaderView* h = v->header();
        QTest::mouseClick(
            h->viewport(), Qt::LeftButton, {},
            QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
    }

    QStringList listColumn(int column) {
        QStringList out;
        auto* m = wb()->wordListModel();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, column).data().toString();
        return out;
    }

private slots:
    void init() {
        QVERIFY(prepareHome());
        platform_->activeLayout = u"00000409";
        QVERIFY(startWindow());
        QVERIFY(wb());
        dialogs_->warnings.clear();
    }

    void cleanup() {
        SetInjectedWriteFailureForTest(0);
        tearDown();
    }

    // The class box and the book buttons choose the folder: listed, shown in the status bar,
    // stored as ClassIndex/BookIndex and chosen again at the next start. Choosing the folder
    // already shown changes nothing (the open book stays open).
    void panelChoosesTheFolderAndItComesBack() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        QVERIFY(wb()->book().IsOpen());
        frm_->ComboBox4()->setCurrentIndex(0);
        emit frm_->ComboBox4()->activated(0);
        QVERIFY(wb()->book().IsOpen());

        const QString other = QString::fromStdU16String(folders_->WordBookFolder(2, 1));
        frm_->ComboBox4()->setCurrentIndex(2);
        emit frm_->ComboBox4()->activated(2);
        QCOMPARE(folder(), QString::fromStdU16String(folders_->WordBookFolder(2, 0)));
        QVERIFY(!wb()->book().IsOpen());
        frm_->BookRadio(1)->click();
        QCOMPARE(folder(), other);
        QCOMPARE(frm_->settings().ClassIndex, 2);
        QCOMPARE(frm_->settings().BookIndex, 1);
        writeBook("g.utx", "Gamma", "G", "語彙力増強", fiveWords());
        wb()->SearchCatFolder3();
        QVERIFY(catalogueRow("g.utx") >= 0);
        QCOMPARE(catalogueRow("a.utx"), -1);
        QVERIFY(frm_->StatusPanel(1)->text().startsWith(QStringLiteral("●単語帳ﾌｫﾙﾀﾞ: ") + other + "…["));

        frm_->close();
        frm_.reset();
        QVERIFY(startWindow());
        QCOMPARE(folder(), other);
        QCOMPARE(frm_->ComboBox4()->currentIndex(), 2);
        QVERIFY(frm_->BookRadio(1)->isChecked());
        QVERIFY(catalogueRow("g.utx") >= 0);
        QCOMPARE(frm_->StatusPanel(1)->text(), QStringLiteral("●単語帳ﾌｫﾙﾀﾞ: ") + other + "…[5]");
    }

    // The catalogue: every book of the folder, the start-up's group order, the total, a click
    // that opens a book and the commands it enables.
    void catalogueListsSortsAndOpens() {
        writeBook("a.utx", "Alpha", "グループB", "語彙力増強", fiveWords());
        writeBook("b.utx", "Beta", "グループA", "Fill_in_the_Blank", fiveWords().mid(0, 2));
        QFile two(path("two-lines.utx"));
        QVERIFY(two.open(QIODevice::WriteOnly));
        two.write(
            QByteArray("\xFF\xFE"
                       "T\0\r\0\n\0G\0\r\0\n\0",
                       14));
        two.close();
        // The first rebuild after start-up orders the groups descending, the next ascending.
        wb()->SearchCatFolder3();  // second rebuild: ascending
        QVERIFY(catalogueRow("b.utx") < catalogueRow("a.utx"));
        wb()->SearchCatFolder3();  // third: descending again
        QVERIFY(catalogueRow("a.utx") < catalogueRow("b.utx"));
        QCOMPARE(catalogueRow("two-lines.utx"), -1);  // fewer than three lines: not listed
        QCOMPARE(countOf("a.utx"), QStringLiteral("5"));
        const auto& rows = wb()->catalogueModel()->rows();
        QCOMPARE(QString::fromStdU16String(rows[catalogueRow("b.utx")].cells[kCatType]),
                 QStringLiteral("FB"));
        QVERIFY(frm_->StatusPanel(1)->text().startsWith(QStringLiteral("●単語帳ﾌｫﾙﾀﾞ: ") + folder() + "…["));
        QCOMPARE(frm_->StatusPanel(1)->text(), QStringLiteral("●単語帳ﾌｫﾙﾀﾞ: ") + folder() + "…[" +
                                                   QString::number(CatalogueTotal(rows)) + "]");

        // Header clicks: "個数" first descending (as text), then ascending.
        clickHeader(wb()->catalogueView(), kCatCount);
        QVERIFY(catalogueRow("a.utx") < catalogueRow("b.utx"));  // "5" > "2"
        clickHeader(wb()->catalogueView(), kCatCount);
        QVERIFY(catalogueRow("b.utx") < catalogueRow("a.utx"));

        QVERIFY(!frm_->action(TMainFrm::CmdRegister)->isEnabled());
        openByClick("a.utx");
        QCOMPARE(wb()->wordListModel()->rowCount(), 5);
        QCOMPARE(frm_->StatusPanel(0)->text(), QStringLiteral("●ﾀｲﾄﾙ : [Alpha]"));
        QVERIFY(frm_->action(TMainFrm::CmdRegister)->isEnabled());
        QVERIFY(frm_->action(TMainFrm::CmdWordBookProperty)->isEnabled());
        QVERIFY(!frm_->action(TMainFrm::CmdEdit)->isEnabled());  // until a word is selected
        wb()->selectRow(0);
        QVERIFY(frm_->action(TMainFrm::CmdEdit)->isEnabled());
        QCOMPARE(listColumn(1), QStringList({"1", "2", "3", "4", "5"}));
        QCOMPARE(listColumn(0).first(), QStringLiteral("หนึ่ง"));  // 英和 on: the Thai word first

        // Closing the book: nothing left to register into.
        frm_->action(TMainFrm::CmdCloseWordBook)->trigger();
        QCOMPARE(wb()->wordListModel()->rowCount(), 0);
        QVERIFY(!frm_->action(TMainFrm::CmdRegister)->isEnabled());
        wb()->RegisterWordExecute();
        QCOMPARE(dialogs_->warnings.size(), 1);
        QVERIFY(dialogs_->warnings.last().startsWith(QStringLiteral("単語帳が開かれていません。")));
    }

    // A file that cannot be read is named; the others are listed.
    void catalogueSkipsUnreadableFile() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        // a link to itself: listed by the folder, unreadable as a file
        std::error_code ec;
        std::filesystem::create_symlink("loop.utx", std::filesystem::path(path("loop.utx").toStdU16String()),
                                        ec);
        QVERIFY(!ec);
        wb()->SearchCatFolder3();
        QVERIFY(catalogueRow("a.utx") >= 0);
        QCOMPARE(dialogs_->warnings.size(), 1);
        QVERIFY(dialogs_->warnings.first().contains(QStringLiteral("loop.utx")));
    }

    // F4: the window takes the input area and the pronunciation area; a missing Japanese is
    // refused; 追加 appends, writes, counts and empties the main window's areas.
    void registerAddsAWord() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        frm_->Memo1()->setPlainText(QStringLiteral("หก"));
        frm_->Edit1()->setText(QStringLiteral("hòk"));
        auto ran = onModal<TRegFrm>([this](TRegFrm* d) {
            QCOMPARE(d->LabeledEdit1()->text(), QStringLiteral("หก"));
            QCOMPARE(d->Memo2()->toPlainText(), QStringLiteral("hòk"));
            QCOMPARE(d->focusWidget(), d->LabeledEdit4());  // the word is there: the Japanese next
            QVERIFY(
                d->windowTitle().startsWith(QStringLiteral("単語登録 (タイトル名: Alpha/ グループ名: G)")));
            QTest::mouseClick(d->AddButton(), Qt::LeftButton);  // no Japanese yet
            QCOMPARE(dialogs_->warnings, QStringList{QStringLiteral("タイ語と日本語は必ず入力して下さい。")});
            QVERIFY(d->isVisible());
            d->LabeledEdit4()->setText(QStringLiteral("  六  "));
            d->LabeledEdit3()->setText(QStringLiteral("ホック"));
            QTest::keyClick(d->LabeledEdit4(), Qt::Key_F8);
        });
        QTest::keyClick(frm_->Memo1(), Qt::Key_F4);
        QVERIFY(*ran);
        const ParsedBook b = readBook(path("a.utx"));
        QCOMPARE(b.items.size(), std::size_t(6));
        QCOMPARE(QString::fromStdU16String(b.items[5].japanese), QStringLiteral("六"));  // trimmed
        QCOMPARE(QString::fromStdU16String(b.items[5].pron), QStringLiteral("hòk"));
        QCOMPARE(countOf("a.utx"), QStringLiteral("6"));
        QCOMPARE(wb()->selectedRow(), 5);
        QVERIFY(frm_->Memo1()->toPlainText().isEmpty());  // RegClearFlg
        QVERIFY(frm_->Edit1()->text().isEmpty());
    }

    // F7 in a vocabulary book fills IPA and kana from the engine and moves on to the Japanese;
    // each field asks for its keyboard layout on entry; in a fill-in book the kana field and
    // the convert button are not there and F7 changes nothing.
    void convertAndFieldLayouts() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        writeBook("f.utx", "Fill", "G", "空欄補充", fiveWords().mid(0, 1));
        openByClick("a.utx");
        frm_->Memo1()->setPlainText(QStringLiteral("ไทย"));
        auto ran = onModal<TRegFrm>([this](TRegFrm* d) {
            QTest::keyClick(d->LabeledEdit4(), Qt::Key_F7);
            QCOMPARE(d->Memo2()->toPlainText(), QStringLiteral("thay"));
            QCOMPARE(d->LabeledEdit3()->text(), QStringLiteral("タイ"));
            QCOMPARE(d->Indicator()->color(), QColor(0, 0, 255));
            QCOMPARE(d->focusWidget(), d->LabeledEdit4());
            d->LabeledEdit1()->setText(QStringLiteral("ไทยๆ"));
            QCOMPARE(d->Indicator()->color(), QColor(Qt::white));  // the word changed
            const struct {
                QWidget* field;
                std::u16string layout;
            } fields[] = {{d->LabeledEdit1(), u"0000041E"}, {d->Memo2(), u"00000411"},
                          {d->LabeledEdit3(), u"00000411"}, {d->LabeledEdit1(), u"0000041E"},
                          {d->LabeledEdit4(), u"00000411"}, {d->LabeledEdit1(), u"0000041E"},
                          {d->Memo1(), u"00000411"}};
            for (const auto& f : fields) {
                f.field->setFocus(Qt::TabFocusReason);
                QCOMPARE(QString::fromStdU16String(platform_->activeLayout),
                         QString::fromStdU16String(f.layout));
            }
            d->reject();
        });
        frm_->action(TMainFrm::CmdRegister)->trigger();
        QVERIFY(*ran);
        QCOMPARE(readBook(path("a.utx")).items.size(), std::size_t(5));  // cancelled: nothing written

        openByClick("f.utx");
        QCOMPARE(wb()->wordListModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("空欄文"));
        frm_->Memo1()->setPlainText(QStringLiteral("ไป"));
        auto fill = onModal<TRegFrm>([this](TRegFrm* d) {
            QVERIFY(!d->ConvertButton()->isVisible());
            QVERIFY(!d->LabeledEdit3()->isVisible());
            d->Memo2()->setPlainText(QStringLiteral("ผม___โรงเรียน"));
            QTest::keyClick(d->Memo2(), Qt::Key_F7);
            QCOMPARE(d->Memo2()->toPlainText(), QStringLiteral("ผม___โรงเรียน"));
            d->Memo2()->setFocus(Qt::TabFocusReason);  // the sentence is typed in Thai
            QCOMPARE(QString::fromStdU16String(platform_->activeLayout), QStringLiteral("0000041E"));
            d->LabeledEdit4()->setText(QStringLiteral("行く"));
            QTest::keyClick(d->LabeledEdit4(), Qt::Key_F8);
        });
        frm_->action(TMainFrm::CmdRegister)->trigger();
        QVERIFY(*fill);
        const ParsedBook b = readBook(path("f.utx"));
        QCOMPARE(b.items.size(), std::size_t(2));
        QCOMPARE(QString::fromStdU16String(b.items[1].pron), QStringLiteral("ผม___โรงเรียน"));
    }

    void insertAtNumberOne() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        frm_->Memo1()->setPlainText(QStringLiteral("ศูนย์"));
        auto ran = onModal<TRegFrm>([](TRegFrm* d) {
            QVERIFY(!d->InsertButton()->isEnabled());
            QCOMPARE(d->NoBox()->count(), 5);
            d->NoBox()->setCurrentIndex(0);
            QVERIFY(d->InsertButton()->isEnabled());
            d->LabeledEdit4()->setText(QStringLiteral("ゼロ"));
            QTest::mouseClick(d->InsertButton(), Qt::LeftButton);
        });
        frm_->action(TMainFrm::CmdRegister)->trigger();
        QVERIFY(*ran);
        QCOMPARE(listColumn(0).mid(0, 2), QStringList({QStringLiteral("ศูนย์"), QStringLiteral("หนึ่ง")}));
        QCOMPARE(listColumn(1).mid(0, 2), QStringList({"1", "2"}));
        QCOMPARE(wordsOf(readBook(path("a.utx"))).first(), QStringLiteral("ศูนย์"));
        QCOMPARE(countOf("a.utx"), QStringLiteral("6"));
    }

    // F5 on a selected word; a note on three lines is kept on one line of the file and shown
    // on three lines again.
    void editNoteOnThreeLines() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        wb()->selectRow(1);
        auto ran = onModal<TModFrm>([](TModFrm* d) {
            QCOMPARE(d->LabeledEdit1()->text(), QStringLiteral("สอง"));
            QCOMPARE(d->LabeledEdit4()->text(), QStringLiteral("二"));
            QCOMPARE(d->focusWidget(), d->CancelButton());
            d->Memo1()->setPlainText(QStringLiteral("一行目\n二行目\n三行目"));
            QTest::mouseClick(d->ApplyButton(), Qt::LeftButton);
        });
        QTest::keyClick(frm_->Memo1(), Qt::Key_F5);
        QVERIFY(*ran);
        const ParsedBook b = readBook(path("a.utx"));
        QCOMPARE(QString::fromStdU16String(b.items[1].notes), QStringLiteral("一行目#$0D二行目#$0D三行目"));
        QCOMPARE(listColumn(5).at(1), QStringLiteral("一行目#$0D二行目#$0D三行目"));
        QCOMPARE(b.items.size(), std::size_t(5));
        auto again = onModal<TModFrm>([](TModFrm* d) {
            QCOMPARE(d->Memo1()->toPlainText(), QStringLiteral("一行目\n二行目\n三行目"));
            QCOMPARE(d->Memo1()->blockCount(), 3);
            d->reject();
        });
        wb()->EditWordAt(2);
        QVERIFY(*again);
        QVERIFY(!wb()->EditWordAt(9));  // fewer rows: nothing opens
    }

    void deleteAWord() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        wb()->selectRow(2);
        dialogs_->questionAnswers.enqueue(false);
        frm_->action(TMainFrm::CmdDeleteWord)->trigger();
        QCOMPARE(dialogs_->questions.last(), QStringLiteral("No3の単語「三」を削除しますか？"));
        QCOMPARE(readBook(path("a.utx")).items.size(), std::size_t(5));
        dialogs_->questionAnswers.enqueue(true);
        frm_->action(TMainFrm::CmdDeleteWord)->trigger();
        QCOMPARE(wordsOf(readBook(path("a.utx"))), QStringList({"หนึ่ง", "สอง", "สี่", "ห้า"}));
        QCOMPARE(listColumn(1), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(countOf("a.utx"), QStringLiteral("4"));
        QVERIFY(!frm_->action(TMainFrm::CmdDeleteWord)->isEnabled());  // nothing selected now
    }

    // Row 2 dragged onto row 4 goes directly above it; the file follows; nothing stays selected.
    void dragRowTwoOntoRowFour() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        TWordListView* v = wb()->wordListView();
        wb()->selectRow(1);
        // A drop is only taken from the list's own drag.
        QMimeData foreign;
        foreign.setData(TWordListModel::RowMimeType, "1");
        const QPoint at = v->visualRect(v->model()->index(3, 0)).center();
        QDropEvent outside(at, Qt::MoveAction, &foreign, Qt::LeftButton, {});
        QCoreApplication::sendEvent(v->viewport(), &outside);
        QCOMPARE(listColumn(3).at(1), QStringLiteral("ソーン"));

        emit v->rowDropped(3);  // what a drop of the list's own drag onto row 4 reports
        QCOMPARE(listColumn(4), QStringList({"一", "三", "二", "四", "五"}));
        QCOMPARE(listColumn(1), QStringList({"1", "2", "3", "4", "5"}));
        QCOMPARE(wordsOf(readBook(path("a.utx"))), QStringList({"หนึ่ง", "สาม", "สอง", "สี่", "ห้า"}));
        QCOMPARE(wb()->selectedRow(), -1);
        wb()->selectRow(3);
        emit v->rowDropped(1);  // row 4 onto row 2
        QCOMPARE(listColumn(4), QStringList({"一", "四", "三", "二", "五"}));
    }

    // A header click asks first; No changes nothing, Yes sorts (first descending) and writes.
    void sortWithConfirmation() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強",
                  {{"Banana", "", "", "バナナ", ""},
                   {"apple", "", "", "りんご", ""},
                   {"Cherry", "", "", "さくらんぼ", ""}});
        openByClick("a.utx");
        QTreeView* v = wb()->wordListView();
        clickHeader(v, 1);  // "No": no question
        QVERIFY(dialogs_->questions.isEmpty());
        dialogs_->questionAnswers.enqueue(false);
        clickHeader(v, 0);
        QCOMPARE(dialogs_->questions.last(),
                 QStringLiteral(
                     "項目「タイ語」でソートします。ソートをすると順番は元に戻りませんがソートをしますか？"));
        QCOMPARE(listColumn(0), QStringList({"Banana", "apple", "Cherry"}));
        dialogs_->questionAnswers.enqueue(true);
        clickHeader(v, 0);
        QCOMPARE(listColumn(0), QStringList({"Cherry", "Banana", "apple"}));
        QCOMPARE(wordsOf(readBook(path("a.utx"))), QStringList({"Cherry", "Banana", "apple"}));
        dialogs_->questionAnswers.enqueue(true);
        clickHeader(v, 0);
        QCOMPARE(listColumn(0), QStringList({"apple", "Banana", "Cherry"}));
    }

    // Creation: trimmed title and group, the offered name, the question before replacing a
    // book, and the new empty book opened.
    void createOverAnExistingFile() {
        writeBook("基本.utx", "Old", "G", "語彙力増強", fiveWords());
        wb()->SearchCatFolder3();
        const QString target = path("基本.utx");
        dialogs_->saveAnswers << target << target;
        dialogs_->questionAnswers << false << true;
        auto ran = onModal<TNewFrm>([this, target](TNewFrm* d) {
            QCOMPARE(d->TopField()->text(), folder());
            QVERIFY(d->TypeRadio(0)->isChecked());
            d->TitleEdit()->setText(QStringLiteral("  基本  "));
            QTest::mouseClick(d->OkButton(), Qt::LeftButton);  // no group
            QCOMPARE(dialogs_->warnings.last(),
                     QStringLiteral("単語帳を作るにはタイトルとグループ名が必要です。"));
            d->GroupEdit()->setText(QStringLiteral("動詞"));
            d->TypeRadio(1)->setChecked(true);
            QTest::mouseClick(d->OkButton(), Qt::LeftButton);  // "いいえ": the old book stays
            QCOMPARE(dialogs_->saveRequests.last().fileName, QStringLiteral("基本.utx"));
            QVERIFY(dialogs_->questions.last().contains(QStringLiteral("「基本.utx」はすでにあります。")));
            QCOMPARE(readBook(target).items.size(), std::size_t(5));
            QVERIFY(d->isVisible());
            QTest::mouseClick(d->OkButton(), Qt::LeftButton);  // "はい"
        });
        frm_->NewWordBookButton()->click();
        QVERIFY(*ran);
        const ParsedBook b = readBook(target);
        QVERIFY(b.hasHeader);
        QCOMPARE(b.lineCount, std::size_t(3));
        QCOMPARE(QString::fromStdU16String(b.title), QStringLiteral("基本"));
        QCOMPARE(QString::fromStdU16String(b.group), QStringLiteral("動詞"));
        QCOMPARE(QString::fromStdU16String(b.typeLine), QStringLiteral("空欄補充"));
        QCOMPARE(QString::fromStdU16String(wb()->book().TC_File), QStringLiteral("基本.utx"));
        QCOMPARE(countOf("基本.utx"), QStringLiteral("0"));
        // The next creation window starts with the type chosen last.
        auto next = onModal<TNewFrm>([](TNewFrm* d) {
            QVERIFY(d->TypeRadio(1)->isChecked());
            d->reject();
        });
        frm_->action(TMainFrm::CmdNewWordBook)->trigger();
        QVERIFY(*next);
    }

    void deleteABook() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        writeBook("b.utx", "Beta", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        const long long before = CatalogueTotal(wb()->catalogueModel()->rows());
        dialogs_->questionAnswers.enqueue(true);
        frm_->action(TMainFrm::CmdDeleteWordBook)->trigger();
        QCOMPARE(dialogs_->questions.last(), QStringLiteral("単語帳ファイル \"a.utx\" を削除しますか？"));
        QVERIFY(!QFile::exists(path("a.utx")));
        QCOMPARE(catalogueRow("a.utx"), -1);
        QVERIFY(catalogueRow("b.utx") >= 0);
        QCOMPARE(wb()->wordListModel()->rowCount(), 0);
        QCOMPARE(CatalogueTotal(wb()->catalogueModel()->rows()), before - 5);
        QVERIFY(frm_->StatusPanel(1)->text().endsWith("[" + QString::number(before - 5) + "]"));
    }

    // Changing the type of an open vocabulary book: the items stay, column 2 becomes "指示文",
    // the book stays open.
    void typeChangeOfAnOpenBook() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        QCOMPARE(wb()->wordListModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("発音記号"));
        auto ran = onModal<TChPropFrm>([](TChPropFrm* d) {
            QCOMPARE(d->TopField()->text(), QStringLiteral("a.utx"));
            QCOMPARE(d->TitleEdit()->text(), QStringLiteral("Alpha"));
            QVERIFY(d->TypeRadio(0)->isChecked());
            QCOMPARE(d->focusWidget(), d->CancelButton());
            d->TitleEdit()->setText(QString(40, QChar(u'長')));  // no limit here
            d->TypeRadio(2)->setChecked(true);
            QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        });
        frm_->action(TMainFrm::CmdWordBookProperty)->trigger();
        QVERIFY(*ran);
        const ParsedBook b = readBook(path("a.utx"));
        QCOMPARE(QString::fromStdU16String(b.typeLine), QStringLiteral("作文問題"));
        QCOMPARE(QString::fromStdU16String(b.title).size(), 40);
        QCOMPARE(b.items.size(), std::size_t(5));
        QCOMPARE(QString::fromStdU16String(wb()->book().TC_File), QStringLiteral("a.utx"));
        QCOMPARE(wb()->wordListModel()->rowCount(), 5);
        QCOMPARE(wb()->wordListModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("指示文"));
        QCOMPARE(
            QString::fromStdU16String(wb()->catalogueModel()->rows()[catalogueRow("a.utx")].cells[kCatType]),
            QStringLiteral("CO"));
    }

    // A failed write is said in Japanese and leaves the file as it was; lines the list cannot
    // show are kept in a backup the first time a save would drop them, and the user is told once.
    void saveFailureAndUnshownLines() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        QFile f(path("a.utx"));
        QVERIFY(f.open(QIODevice::Append));
        const QString bad = QStringLiteral("\"five\",\"fields\",\"only\",\"here\",\"x\"\r\n");
        f.write(reinterpret_cast<const char*>(bad.utf16()), bad.size() * 2);
        f.close();
        openByClick("a.utx");
        QCOMPARE(wb()->wordListModel()->rowCount(), 5);
        QCOMPARE(countOf("a.utx"), QStringLiteral("6"));
        const std::string original = bytesOf(path("a.utx"));

        SetInjectedWriteFailureForTest(ENOSPC);
        wb()->selectRow(0);
        dialogs_->questionAnswers.enqueue(true);
        frm_->action(TMainFrm::CmdDeleteWord)->trigger();
        QCOMPARE(dialogs_->warnings.size(), 1);
        QVERIFY(dialogs_->warnings.first().startsWith(QStringLiteral("単語帳を保存できませんでした。")));
        QCOMPARE(bytesOf(path("a.utx")), original);

        SetInjectedWriteFailureForTest(0);
        wb()->selectRow(0);
        dialogs_->questionAnswers.enqueue(true);
        frm_->action(TMainFrm::CmdDeleteWord)->trigger();
        QCOMPARE(dialogs_->informations.size(), 1);
        QVERIFY(dialogs_->informations.first().contains(QStringLiteral("表示できない行")));
        QCOMPARE(readBook(path("a.utx")).items.size(), std::size_t(3));
        wb()->selectRow(0);
        dialogs_->questionAnswers.enqueue(true);
        frm_->action(TMainFrm::CmdDeleteWord)->trigger();
        QCOMPARE(dialogs_->informations.size(), 1);  // said once
        QCOMPARE(countOf("a.utx"), QStringLiteral("2"));
    }

    // Double click: the word into the input area, the pronunciation into the line (kana or
    // IPA by the "カナ" box; nothing for other types).
    void doubleClickIntoTheInputArea() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        QTreeView* v = wb()->wordListView();
        frm_->Memo1()->setPlainText(QStringLiteral("old"));
        v->scrollToTop();  // the last row was scrolled into view on opening (LastVisibleFlg)
        const QPoint p = v->visualRect(v->model()->index(1, 1)).center();
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(frm_->Memo1()->toPlainText(), QStringLiteral("สอง"));  // ResetInputFlg
        QCOMPARE(frm_->Edit1()->text(), QStringLiteral("sɔ̌ːŋ"));
        QCOMPARE(frm_->Memo1()->textCursor().position(), frm_->Memo1()->toPlainText().size());
    }

    // "英和" cleared with a book open: the Japanese in column 0, widths exchanged, the file the same.
    void eiwaSwapsColumns() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        QTreeView* v = wb()->wordListView();
        v->setColumnWidth(0, 170);
        v->setColumnWidth(4, 120);
        const std::string before = bytesOf(path("a.utx"));
        frm_->CheckBox2()->setChecked(false);
        QCOMPARE(listColumn(0).first(), QStringLiteral("一"));
        QCOMPARE(listColumn(4).first(), QStringLiteral("หนึ่ง"));
        QCOMPARE(v->columnWidth(0), 120);
        QCOMPARE(v->columnWidth(4), 170);
        QCOMPARE(wb()->wordListModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("日本語"));
        QVERIFY(wb()->SaveCurrentWB());
        QCOMPARE(bytesOf(path("a.utx")), before);
    }

    // メモ帳で単語帳を編集する: after the question the book goes to the text editor and the
    // program ends; an editor that does not start is said, and the program stays.
    void editInTheTextEditor() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        emit frm_->WordBookMenu()->aboutToShow();
        QVERIFY(frm_->action(TMainFrm::CmdEditWordBookInEditor)->isEnabled());
        platform_->shellOpenResult = false;
        dialogs_->questionAnswers << true << true;
        frm_->action(TMainFrm::CmdEditWordBookInEditor)->trigger();
        QVERIFY(dialogs_->questions.last().startsWith(QStringLiteral("「はい」を選ぶとメモ帳に")));
        QCOMPARE(dialogs_->warnings.size(), 1);
        QVERIFY(frm_->isVisible());
        platform_->shellOpenResult = true;
        platform_->clearCalls();
        frm_->action(TMainFrm::CmdEditWordBookInEditor)->trigger();
        QCOMPARE(platform_->count("shellOpen"), 1);
        for (const auto& c : platform_->calls) {
            if (c.name == "shellOpen")
                QCOMPARE(QDir::cleanPath(QString::fromStdU16String(c.text)), path("a.utx"));
        }
        QTRY_VERIFY(!frm_->isVisible());
    }

    // The owner drawing shortens what does not fit with "...".
    void shortening_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        QTest::newRow("fits") << QStringLiteral("abc") << 400;
        QTest::newRow("long") << QString(200, QChar(u'x')) << 120;
        QTest::newRow("nothing fits") << QStringLiteral("wide") << 2;
    }
    void shortening() {
        QFETCH(QString, text);
        QFETCH(int, room);
        const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 12));
        const QString shown = TWordListDelegate::Shorten(text, fm, room);
        if (fm.horizontalAdvance(text) < room) {
            QCOMPARE(shown, text);
        } else {
            QVERIFY(shown.endsWith(QStringLiteral("...")));
            QVERIFY(text.startsWith(shown.chopped(3)));
            QVERIFY(shown == QStringLiteral("...") || fm.horizontalAdvance(shown) <= room);
            // one more character would not fit
            if (shown.size() - 3 < text.size() - 1 && shown != QStringLiteral("..."))
                QVERIFY(fm.horizontalAdvance(text.left(shown.size() - 2) + "...") > room);
        }
    }
    // The pronunciation field of a vocabulary book takes the IPA trigger keys (caller code 1);
    // with "英代替" it holds corresponding English and the letters are typed as they are.
    void ipaTriggerKeysInThePronunciationField() {
        writeBook("a.utx", "Alpha", "G", "語彙力増強", fiveWords());
        openByClick("a.utx");
        frm_->Memo1()->setPlainText(QStringLiteral("แมว"));
        frm_->Edit1()->clear();
        for (const bool english : {false, true}) {
            if (frm_->CheckBox7()->isChecked() != english) frm_->CheckBox7()->click();
            auto ran = onModal<TRegFrm>([english](TRegFrm* d) {
                QPlainTextEdit* pron = d->Memo2();
                pron->setFocus();
                pron->setPlainText(QStringLiteral("m"));
                pron->moveCursor(QTextCursor::End);
                auto picked = onModal<quillora::ipa::TIPAFrm>(
                    [](quillora::ipa::TIPAFrm* c) { QTest::keyClick(c, '2'); });  // æ
                QTest::keyClick(pron, 'A');
                QCOMPARE(*picked, !english);
                QCOMPARE(pron->toPlainText(), english ? QStringLiteral("mA") : QStringLiteral("m\u00E6"));
            });
            QApplication::setActiveWindow(frm_.get());  // back from the last window, as a click would
            QTest::keyClick(frm_->Memo1(), Qt::Key_F4);
            QVERIFY2(*ran, english ? "with 英代替" : "without 英代替");
        }
    }
};

QTEST_MAIN(WordBookWindowsTest)
#include "wordbook_windows_qtest.moc"
