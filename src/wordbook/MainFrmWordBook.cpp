/*
 * Connects the catalogue view and the word-list view to their models, routes the panel's controls
 * and the main window's events to handlers, and binds the word-book commands. The shared state is
 * book_, which the list model reads directly, and CatFolder, the folder the catalogue lists.
 * Choosing a folder leads to SearchCatFolder3, which closes the open book, scans the folder and
 * sorts the rows. Clicking an entry leads through InitWordList and OpenWB to LoadWB. Each edit to
 * book_.rows is followed by afterRowsChanged (reset, reselect, wordsChanged) and then
 * SaveCurrentWB. UpdateCommands re-enables the commands after each change of book or selection.
 */
#include "wordbook/MainFrmWordBook.h"

#include "app/AppFonts.h"
#include "app/FeatureContext.h"
#include "thai_input/core/ime_switch.h"
#include "wordbook/TChPropFrm.h"
#include "wordbook/TModFrm.h"
#include "wordbook/TNewFrm.h"
#include "wordbook/TRegFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>

namespace quillora::wordbook {

using app::FeatureContext;
using app::FeatureEvents;
using app::MainFrmIds;

namespace {

QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }
// fromStdU16String takes a std::u16string, so the view is copied into one first.
QString qs(std::u16string_view s) { return QString::fromStdU16String(std::u16string(s)); }
std::u16string us(const QString& s) { return s.toStdU16String(); }

// Prefers the result's own reason text; when it is empty, falls back to the generic text for its
// error code.
QString reasonOf(const FileResult& r) { return qs(r.reason.empty() ? ReasonForError(r.error) : r.reason); }

}  // namespace

// book_ is declared before listModel_, so it is built before the model receives a reference to it;
// reordering those members would hand the model an unconstructed book.
MainFrmWordBook::MainFrmWordBook(const FeatureContext& ctx)
    : QObject(ctx.window),
      ctx_(ctx),
      catModel_(new TCatalogueModel(this)),
      listModel_(new TWordListModel(book_, this)),
      catView_(new TCatalogueView),
      listView_(new TWordListView) {
    // WordBooks() finds this object by this exact name among the window's direct children, so the
    // two strings must stay equal.
    setObjectName(QStringLiteral("WordBooks"));
    // Class 0, book 0 serves until FolderChosen runs.
    CatFolder = qs(ctx.folders.WordBookFolder(0, 0));  // until the panel chooses one
    catView_->setModel(catModel_);
    listView_->setModel(listModel_);
    ctx.wordBooks.installViews(catView_, listView_);
    for (int i = 0; i < 3; ++i) catView_->setColumnWidth(i, 100);
    catView_->setColumnWidth(kCatCount, 50);
    catView_->setColumnWidth(kCatType, 50);
    listView_->setColumnWidth(kCellCaption, 150);
    listView_->setColumnWidth(kCellNo, 50);
    for (int c : {kCellPron, kCellKana}) listView_->setColumnWidth(c, 100);
    listView_->setColumnWidth(kCellOther, 150);
    listView_->setColumnWidth(kCellNotes, 250);
    // The reserve column is kept one pixel wide so it stays practically hidden.
    listView_->setColumnWidth(kCellReserve, 1);
    // The view asks for its fonts through this callback rather than holding a copy, so later
    // setting or font changes reach it.
    listView_->lookSource = [this] { return currentLook(); };

    connect(catView_, &QAbstractItemView::clicked, this, [this] { ListView1Click(); });
    connect(catView_, &TCatalogueView::headerClicked, this, &MainFrmWordBook::ListView1ColumnClick);
    connect(listView_, &TWordListView::headerClicked, this, &MainFrmWordBook::ListView2ColumnClick);
    connect(listView_, &TWordListView::rowDropped, this, &MainFrmWordBook::ListView2DragDrop);
    connect(listView_, &TWordListView::rowDoubleClicked, this, [this] { ListView2DblClick(); });
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection made earlier would watch the old one.
    connect(listView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateCommands(); });
    connect(listModel_, &QAbstractItemModel::modelReset, this, [this] {
        // a new selection model is not made on reset; the connection above stays
        UpdateCommands();
    });

    // The listWordBooks event rebuilds the catalogue from CatFolder.
    connect(ctx.events, &FeatureEvents::listWordBooks, this, &MainFrmWordBook::SearchCatFolder3);
    // The panel's class box and book buttons choose the folder (and its settings).
    connect(ctx.wordBooks.ComboBox4, &QComboBox::activated, this, &MainFrmWordBook::FolderChosen);
    // toggled fires for the button turned off as well as the one turned on; reacting only to `on`
    // makes one switch call FolderChosen once.
    for (QRadioButton* rb : ctx.wordBooks.BookRadio) {
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on) FolderChosen();
        });
    }
    // The show handler ends by entering the input area: from then on a change of "英和" is
    // the user's, and exchanges the column widths.
    connect(ctx.events, &FeatureEvents::memo1Entered, this, [this] { listed_ = true; });
    connect(ctx.wordBooks.CheckBox2, &QCheckBox::toggled, this, &MainFrmWordBook::EiwaChanged);
    connect(ctx.wordBooks.CheckBox7, &QCheckBox::toggled, this, &MainFrmWordBook::EnglishChanged);
    connect(ctx.events, &FeatureEvents::mainFontChanged, listView_->viewport(),
            qOverload<>(&QWidget::update));

    ctx.bindCommand(MainFrmIds::CmdRegister, [this] { RegisterWordExecute(); });
    ctx.bindCommand(MainFrmIds::CmdEdit, [this] { EditWordExecute(); });
    ctx.bindCommand(MainFrmIds::CmdDeleteWord, [this] { DeleteWordExecute(); });
    ctx.bindCommand(MainFrmIds::CmdNewWordBook, [this] { NewWordBookExecute(); });
    ctx.bindCommand(MainFrmIds::CmdWordBookProperty, [this] { ChangePropertyExecute(); });
    ctx.bindCommand(MainFrmIds::CmdCloseWordBook, [this] { CloseWordBookExecute(); });
    ctx.bindCommand(MainFrmIds::CmdDeleteWordBook, [this] { DeleteWordBookExecute(); });
    ctx.bindCommand(MainFrmIds::CmdEditWordBookInEditor, [this] { EditInTextEditorExecute(); });
    // Starts with no book open: the list is greyed and the book and word commands are disabled.
    InitWordList();
}

std::u16string MainFrmWordBook::catFolder() const { return us(CatFolder); }
bool MainFrmWordBook::EiwaFlg() const { return ctx_.settings.EiwaFlg; }

// Fonts are sized from the window font's pixel size, or 15 when that font is set in points
// (pixelSize is then -1). With a 13 px window font: main language 14 px (16 when ImeIndex is 20),
// IPA 14, Japanese and kana 13.
WordListLook MainFrmWordBook::currentLook() const {
    const app::Settings& s = ctx_.settings;
    const QFont wf = ctx_.window->font();
    const int ref = wf.pixelSize() > 0 ? wf.pixelSize() : 15;
    auto font = [](const QString& family, int px) {
        QFont f(family);
        f.setPixelSize(px);
        return f;
    };
    WordListLook l;
    l.mainLang = font(qs(s.UsrMainFont), ref + (s.ImeIndex == 20 ? 3 : 1));
    l.japanese = font(app::appFonts().japanese, ref);
    l.ipa = font(qs(s.UsrIPAFont), ref + 1);
    l.kana = font(ctx_.vars.UsrKanaFont, ref);
    l.EiwaFlg = s.EiwaFlg;
    l.type = static_cast<int>(book_.Type());
    return l;
}

// ---------------------------------------------------------------------------------------------
// Catalogue

void MainFrmWordBook::SearchCatFolder3() {
    // Closes the open book first, so the list never shows a book from the previous folder.
    InitWordList();
    CatalogueScan scan = ScanCatalogue(catFolder());
    catModel_->rows() = std::move(scan.rows);
    // Applies the stored catalogue sort, so a rebuild keeps the order the user chose.
    SortAfterRebuild(catModel_->rows(), catSort_);
    catModel_->rowsReset();
    ShowSumToStatus();
    // A missing folder takes precedence; skipped files are reported only when the folder itself
    // could be read.
    if (scan.folderMissing) {
        ctx_.dialogs.warning(ctx_.window, QStringLiteral("単語帳フォルダを読めませんでした。\n") + CatFolder);
    } else if (!scan.skipped.empty()) {
        ctx_.dialogs.warning(ctx_.window, qs(SkippedBooksMessage(scan.skipped)));
    }
    emit catalogueRebuilt();
}

void MainFrmWordBook::FolderChosen() {
    const int cls = ctx_.wordBooks.ComboBox4->currentIndex();
    const auto& radio = ctx_.wordBooks.BookRadio;
    // Book index 1 or 2 follows the checked button; index 0 applies when neither of those is
    // checked.
    const int book = radio[1]->isChecked() ? 1 : radio[2]->isChecked() ? 2 : 0;
    // A negative index means the class box has no current item; the settings are then left
    // unchanged.
    if (cls < 0) return;
    ctx_.settings.ClassIndex = cls;
    ctx_.settings.BookIndex = book;
    const QString folder = qs(ctx_.folders.WordBookFolder(cls, book));
    // Re-choosing the same folder does nothing, so the open book stays open.
    if (folder != CatFolder) {
        CatFolder = folder;
        SearchCatFolder3();
        ShowSumToStatus();
    }
}

void MainFrmWordBook::ShowSumToStatus() {
    long long sum = 0;
    const QAbstractItemModel* m = ctx_.wordBooks.ListView1()->model();
    // Column 3 text is trimmed and read as a number; text that does not parse counts as 0.
    // Example: " 12" and "30" give 42.
    for (int i = 0; i < m->rowCount(); ++i) sum += m->index(i, 3).data().toString().trimmed().toLongLong();
    QLabel* panel = ctx_.wordBooks.StatusPanel[1];
    panel->setText(QStringLiteral("●単語帳ﾌｫﾙﾀﾞ: ") + CatFolder + QStringLiteral("…[") +
                   QString::number(sum) + QStringLiteral("]"));
    // The tooltip repeats the text in case the panel is too narrow to show all of it.
    panel->setToolTip(panel->text());
}

void MainFrmWordBook::WBMenuClick(const QString& fileName) {
    const int row = FindCatalogueFile(catModel_->rows(), us(fileName));
    // A file name not in the catalogue gives -1, and nothing is selected or opened.
    if (row < 0) return;
    const QModelIndex idx = catModel_->index(row, 0);
    // ClearAndSelect with Rows leaves exactly this row selected, which ListView1Click requires
    // before it opens anything.
    catView_->selectionModel()->setCurrentIndex(
        idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    catView_->scrollTo(idx);
    ListView1Click();
}

void MainFrmWordBook::CorrectNumbers(const QString& fileName) {
    // When the core reports no change, the model and the status total are left untouched.
    if (!wordbook::CorrectNumbers(catModel_->rows(), us(fileName), book_.rows.size())) return;
    catModel_->countsChanged();
    ShowSumToStatus();
}

void MainFrmWordBook::ListView1Click() {
    if (!catView_->selectionModel()->hasSelection()) return;
    InitWordList();
    OpenWB();
    ctx_.Memo1->setFocus(Qt::OtherFocusReason);
}

void MainFrmWordBook::OpenWB() {
    const QModelIndexList sel = catView_->selectionModel()->selectedRows();
    if (sel.isEmpty()) return;
    // Only the first selected row is opened; at() throws if the index is beyond the rows.
    const auto& row = catModel_->rows().at(static_cast<std::size_t>(sel.first().row()));
    LoadWB(qs(row.cells[kCatFile]));
}

void MainFrmWordBook::ListView1ColumnClick(int column) {
    const QModelIndexList sel = catView_->selectionModel()->selectedRows();
    // The selected entry is remembered by file name because sorting moves rows; it is found and
    // reselected after the reset, or left unselected if it is gone.
    const std::u16string keep =
        sel.isEmpty() ? std::u16string()
                      : catModel_->rows().at(static_cast<std::size_t>(sel.first().row())).cells[kCatFile];
    SortByHeaderClick(catModel_->rows(), catSort_, column);
    catModel_->rowsReset();
    if (!keep.empty()) {
        const int row = FindCatalogueFile(catModel_->rows(), keep);
        if (row >= 0) {
            catView_->selectionModel()->setCurrentIndex(
                catModel_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
}

void MainFrmWordBook::SortCatalogueKeepingDirection(int column) {
    // Passes the direction stored for that column, so the order is not reversed as a header click
    // might do; at() throws for a column outside SortFlags2.
    SortCatalogue(catModel_->rows(), column, catSort_.SortFlags2.at(static_cast<std::size_t>(column)));
    // Reselects the open book's entry, not whatever row was selected.
    const std::u16string keep = book_.TC_File;
    catModel_->rowsReset();
    const int row = FindCatalogueFile(catModel_->rows(), keep);
    if (row >= 0) {
        catView_->selectionModel()->setCurrentIndex(
            catModel_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

// ---------------------------------------------------------------------------------------------
// The open book

void MainFrmWordBook::InitWordList() {
    // Closes the book before the reset so the model reads an empty book; the button-coloured
    // background marks "no book" until LoadWB turns it white.
    CloseBook(book_);
    listModel_->rowsReset();
    QPalette p = listView_->palette();
    p.setColor(QPalette::Base, listView_->palette().color(QPalette::Button));
    listView_->setPalette(p);
    listView_->setEnabled(true);
    showTitleStatus();
    UpdateCommands();
    emit bookClosed();
}

bool MainFrmWordBook::LoadWB(const QString& fileName) {
    // Loads straight into book_, which the list model reads.
    const LoadResult r = wordbook::LoadWB(catFolder(), us(fileName), EiwaFlg(), book_);
    // A missing file reports success with nothing changed, so the caller does not treat it as a
    // failure.
    if (r.status == LoadStatus::Missing) return true;  // nothing changes
    // book_ may have been touched by the failed load, so the list is reset before the warning.
    if (r.status == LoadStatus::Unreadable) {
        listModel_->rowsReset();
        ctx_.dialogs.warning(ctx_.window, QStringLiteral("単語帳を開けませんでした。\n") + fileName +
                                              QStringLiteral("\n") + reasonOf(r.file));
        return false;
    }
    listModel_->rowsReset();
    listView_->setEnabled(true);
    QPalette p = listView_->palette();
    p.setColor(QPalette::Base, Qt::white);
    listView_->setPalette(p);
    refreshColumn2Caption();
    showTitleStatus();
    // With LastVisibleFlg set, the last word is scrolled into view, e.g. row index 119 of 120.
    if (!book_.rows.empty() && ctx_.settings.LastVisibleFlg) {
        listView_->scrollTo(listModel_->index(static_cast<int>(book_.rows.size()) - 1, 0));
    }
    UpdateCommands();
    emit bookOpened();
    return true;
}

bool MainFrmWordBook::SaveCurrentWB() {
    const SaveResult r = wordbook::SaveCurrentWB(catFolder(), book_, EiwaFlg());
    // On failure the file on disk is left as it was, and the message says so.
    if (r.status == SaveStatus::Failed) {
        ctx_.dialogs.warning(ctx_.window, QStringLiteral("単語帳を保存できませんでした。\n") +
                                              qs(BookPath(catFolder(), book_.TC_File).u16string()) +
                                              QStringLiteral("\n") + reasonOf(r.file) +
                                              QStringLiteral("\n単語帳ファイルは変更前のまま残っています。"));
        return false;
    }
    // A non-empty backup name means lines the list cannot show were kept in a separate file; the
    // user is told how many and where.
    if (!r.backupFile.empty()) {
        ctx_.dialogs.information(
            ctx_.window,
            QStringLiteral(
                "この単語帳には単語リストに表示できない行が%1行ありました。\n"
                "それらの行を失わないように、変更前のファイルを「%2」として同じフォルダに残しました。")
                .arg(r.backedUpLines)
                .arg(qs(r.backupFile)));
    }
    return true;
}

void MainFrmWordBook::CloseWordBookExecute() { InitWordList(); }

void MainFrmWordBook::showTitleStatus() {
    ctx_.wordBooks.StatusPanel[0]->setText(qs(TitleStatusText(book_.TC_Title)));
}

void MainFrmWordBook::refreshColumn2Caption() {
    // The pronunciation column's caption depends on the book's type and the English setting.
    listModel_->setHeaderData(kCellPron, Qt::Horizontal,
                              qs(Column2Caption(book_.Type(), ctx_.settings.EnglishFlg)));
}

void MainFrmWordBook::UpdateCommands() {
    const bool open = book_.IsOpen();
    // Edit and delete need both an open book and a selected row.
    const bool selected = open && selectedRow() >= 0;
    // Registering needs a book to write to: with none open the word would be lost.
    for (MainFrmIds::Command c : {MainFrmIds::CmdWordBookProperty, MainFrmIds::CmdCloseWordBook,
                                  MainFrmIds::CmdDeleteWordBook, MainFrmIds::CmdRegister}) {
        ctx_.setCommandEnabled(c, open);
    }
    ctx_.setCommandEnabled(MainFrmIds::CmdEdit, selected);
    ctx_.setCommandEnabled(MainFrmIds::CmdDeleteWord, selected);
    ctx_.wordBooks.setWordBookOpen(open);
}

// ---------------------------------------------------------------------------------------------
// Word list

int MainFrmWordBook::selectedRow() const {
    const QModelIndexList sel = listView_->selectionModel()->selectedRows();
    // Uses the first selected row only; -1 when nothing is selected.
    return sel.isEmpty() ? -1 : sel.first().row();
}

void MainFrmWordBook::selectRow(int row) {
    // Out-of-range rows are ignored, e.g. row 5 in a list of 5.
    if (row < 0 || row >= listModel_->rowCount()) return;
    const QModelIndex idx = listModel_->index(row, 0);
    listView_->selectionModel()->setCurrentIndex(
        idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    listView_->scrollTo(idx);
    UpdateCommands();
}

void MainFrmWordBook::clearSelection() {
    listView_->selectionModel()->clearSelection();
    UpdateCommands();
}

void MainFrmWordBook::afterRowsChanged(int select) {
    // The reset drops the selection, so reselecting must come after it; -1 leaves no row selected.
    listModel_->rowsReset();
    if (select >= 0) selectRow(select);
    emit wordsChanged();
}

void MainFrmWordBook::ListView2ColumnClick(int column) {
    // The number column is not sortable; other columns ask first, quoting the header caption, then
    // sort book_.rows and write the file.
    if (column == kCellNo) return;
    const QString caption = listModel_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (!ctx_.dialogs.question(ctx_.window, qs(SortQuestion(us(caption))))) return;
    SortWordList(book_.rows, listSort_, column, EiwaFlg());
    afterRowsChanged(-1);
    SaveCurrentWB();
}

void MainFrmWordBook::ListView2DragDrop(int targetRow) {
    const int sel = selectedRow();
    if (sel < 0) return;  // a drag from the empty part of the list moves nothing
    // A drop outside the rows moves nothing, but RenBan, the reset and the save still run.
    if (targetRow >= 0) {
        DropRow(book_.rows, static_cast<std::size_t>(sel), static_cast<std::size_t>(targetRow));
    }
    RenBan(book_.rows);
    afterRowsChanged(-1);  // after a drop no row is selected
    SaveCurrentWB();
}

void MainFrmWordBook::ListView2DblClick() {
    const int sel = selectedRow();
    if (sel < 0) return;
    const Row& r = book_.rows.at(static_cast<std::size_t>(sel));
    const bool eiwa = EiwaFlg();
    // The main-language cell is chosen by EiwaFlg.
    const QString word = qs(r[static_cast<std::size_t>(MainLangCell(eiwa))]);
    QString ipa, kana;
    // Only vocabulary books fill pronunciation and kana; for other types Edit1 is cleared.
    if (book_.Type() == ProblemType::Vocabulary) {
        ipa = qs(r[kCellPron]);
        kana = qs(r[kCellKana]);
    }
    // Edit1 is set even when the word is empty; KanaFlg picks kana over IPA.
    ctx_.Edit1->setText(ctx_.settings.KanaFlg ? kana : ipa);
    ctx_.Edit1->setCursorPosition(0);
    if (word.isEmpty()) return;
    QPlainTextEdit* memo = ctx_.Memo1;
    memo->setFocus(Qt::OtherFocusReason);
    // ResetInputFlg replaces the whole input with the word; otherwise the word is inserted at the
    // cursor.
    if (ctx_.settings.ResetInputFlg) {
        memo->setPlainText(word);
        memo->moveCursor(QTextCursor::End);
    } else {
        memo->textCursor().insertText(word);
    }
}

void MainFrmWordBook::swapWordListWidths() {
    // Exchanges the caption and "other" widths, so the columns' widths follow when their contents
    // trade places.
    const int w0 = listView_->columnWidth(kCellCaption);
    const int w4 = listView_->columnWidth(kCellOther);
    listView_->setColumnWidth(kCellCaption, w4);
    listView_->setColumnWidth(kCellOther, w0);
}

void MainFrmWordBook::EiwaChanged(bool) {
    // The start-up's setting of the box only sets the captions: the stored widths stay.
    if (!listed_) return;
    swapWordListWidths();
    // Reloads the open book so its cells are read again with the new EiwaFlg.
    if (book_.IsOpen()) LoadWB(qs(book_.TC_File));
    listView_->viewport()->update();
}

void MainFrmWordBook::EnglishChanged(bool) { listView_->viewport()->update(); }

// ---------------------------------------------------------------------------------------------
// Commands

void MainFrmWordBook::RegisterWordExecute() {
    // A warning rather than silence tells the user why nothing happened.
    if (!book_.IsOpen()) {
        ctx_.dialogs.warning(ctx_.window,
                             QStringLiteral("単語帳が開かれていません。\n"
                                            "単語帳Menuの一覧から単語帳を選んでから登録して下さい。"));
        return;
    }
    TRegFrm dlg(*this);
    dlg.exec();
}

void MainFrmWordBook::EditWordExecute() {
    if (selectedRow() < 0) return;
    TModFrm dlg(*this);
    dlg.exec();
}

bool MainFrmWordBook::EditWordAt(int no) {
    // Numbers are 1-based: with 3 rows, 1 to 3 select rows 0 to 2, and 0 or 4 is refused.
    if (no < 1 || static_cast<std::size_t>(no) > book_.rows.size()) return false;
    selectRow(no - 1);
    EditWordExecute();
    return true;
}

void MainFrmWordBook::DeleteWordExecute() {
    const int sel = selectedRow();
    if (sel < 0) return;
    const Row& r = book_.rows.at(static_cast<std::size_t>(sel));
    // Asks with the word's own text; on yes, deletes, writes the file, then sets the catalogue
    // count to the new row total.
    if (!ctx_.dialogs.question(ctx_.window, qs(DeleteWordQuestion(r, EiwaFlg())))) return;
    DeleteRow(book_.rows, static_cast<std::size_t>(sel));
    afterRowsChanged(-1);
    SaveCurrentWB();
    CorrectNumbers(qs(book_.TC_File));
}

void MainFrmWordBook::NewWordBookExecute() {
    {
        TNewFrm dlg(*this);
        dlg.exec();
    }
    ctx_.Memo1->setFocus(Qt::OtherFocusReason);
    ctx_.Memo1Enter();
}

void MainFrmWordBook::ChangePropertyExecute() {
    if (!book_.IsOpen()) return;
    TChPropFrm dlg(*this);
    dlg.exec();
}

void MainFrmWordBook::DeleteWordBookExecute() {
    if (!book_.IsOpen()) return;
    const QString file = qs(book_.TC_File);
    if (!ctx_.dialogs.question(
            ctx_.window, QStringLiteral("単語帳ファイル \"") + file + QStringLiteral("\" を削除しますか？")))
        return;
    // If the file is already gone, the method returns without a message.
    if (!BookFileExists(catFolder(), book_.TC_File)) return;
    const FileResult r = DeleteBookFile(catFolder(), book_.TC_File);
    if (!r.ok) {
        ctx_.dialogs.warning(ctx_.window, QStringLiteral("単語帳ファイルを削除できませんでした。\n") + file +
                                              QStringLiteral("\n") + reasonOf(r));
        return;
    }
    // Rebuilding the catalogue also closes the book through InitWordList.
    SearchCatFolder3();
}

void MainFrmWordBook::EditInTextEditorExecute() {
    // An empty title means no book is open.
    if (book_.TC_Title.empty()) return;
    if (!ctx_.dialogs.question(
            ctx_.window,
            QStringLiteral(
                "「はい」を選ぶとメモ帳にカレントの単語帳ロードした後、このアプリは終了します。"
                "メモ帳の単語帳を編集後、上書き保存して終了し、Quilloraを再起動すると更新できます。"
                "ファイルのフォーマットを間違えると単語帳は使えなくなるので注意が必要です。")))
        return;
    // Runs before the editor is started, whether or not the editor starts.
    thai::LoadInitIme();
    const std::u16string path = BookPath(catFolder(), book_.TC_File).u16string();
    if (!ctx_.platform.openInTextEditor(path)) {
        // Ending now would leave the user with neither the program nor the editor.
        ctx_.dialogs.warning(ctx_.window,
                             QStringLiteral("テキストエディタを起動できませんでした。\n") + qs(path));
        ctx_.Memo1Enter();
        return;
    }
    // The window closes only after the editor has been started.
    ctx_.window->close();
}

// ---------------------------------------------------------------------------------------------

MainFrmWordBook* WireWordBooks(const FeatureContext& ctx) { return new MainFrmWordBook(ctx); }

MainFrmWordBook* WordBooks(QObject& host) {
    // Only direct children are searched; the result is nullptr until WireWordBooks has made the
    // object.
    return host.findChild<MainFrmWordBook*>(QStringLiteral("WordBooks"), Qt::FindDirectChildrenOnly);
}

}  // namespace quillora::wordbook
