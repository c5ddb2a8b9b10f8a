// The word books in the main window: the catalogue of the current folder, the open book in the
// word list, and every word-book command (menu 単語帳(&W), F4/F5, the panel, the pop-ups).
// The main window only routes; WireWordBooks puts the views in place and binds the commands.
//
// Other windows (search, exercises, converter) reach the word books through this object:
// WordBooks(window) finds it, and the public routines are the ones the behaviour names.
#pragma once

#include "app/FeatureContext.h"
#include "wordbook/WordBookModels.h"
#include "wordbook/WordBookViews.h"
#include "wordbook/core/catalogue.h"
#include "wordbook/core/word_book.h"

#include <QObject>
#include <QString>

#include <functional>

namespace quillora::wordbook {

class MainFrmWordBook : public QObject {
    Q_OBJECT
public:
    explicit MainFrmWordBook(const app::FeatureContext& ctx);

    const app::FeatureContext& ctx() const { return ctx_; }
    OpenBook& book() { return book_; }
    const OpenBook& book() const { return book_; }
    CatalogueSortState& catalogueSort() { return catSort_; }
    WordListSortState& wordListSort() { return listSort_; }
    TCatalogueModel* catalogueModel() const { return catModel_; }
    TWordListModel* wordListModel() const { return listModel_; }
    TCatalogueView* catalogueView() const { return catView_; }
    TWordListView* wordListView() const { return listView_; }
    // The current word-book folder (CatFolder) as the core takes it.
    std::u16string catFolder() const;

    // --- what the word books keep for the rest of the run ---------------------------------
    QString CatFolder;  // the current word-book folder (UsrFolder/ClassN/bookX)
    int QTIndex = 0;    // the problem type last chosen for a new word book
    // remembered places of the registration and edit windows; -1 = not yet shown
    QRect RegFrmRect{-1, -1, -1, -1};
    QRect ModFrmRect{-1, -1, -1, -1};
    bool EiwaFlg() const;

    // --- catalogue ------------------------------------------------------------------------
    // The class box or a book button changed: ClassIndex/BookIndex follow; another folder is
    // listed (the open book closes) and shown in the status bar.
    void FolderChosen();
    // ShowSumToStatus: the folder and the total of its word books in status panel 1.
    void ShowSumToStatus();
    // SearchCatFolder3: closes the open book and lists the books of CatFolder; unreadable
    // files are named in one warning, the others listed.
    void SearchCatFolder3();
    // WBMenuClick: selects and opens the entry with that file name (nothing when none has it).
    void WBMenuClick(const QString& fileName);
    // CorrectNumbers: that entry's count := the word list's rows; the status-bar total follows.
    void CorrectNumbers(const QString& fileName);
    // Click on the catalogue with a row selected: InitWordList, OpenWB, focus to the input area.
    void ListView1Click();
    void OpenWB();
    void ListView1ColumnClick(int column);
    // Sorts by a column with its current direction (after a property change: column 2).
    void SortCatalogueKeepingDirection(int column);

    // --- the open book --------------------------------------------------------------------
    void InitWordList();
    // LoadWB with messages: false when the file could not be read (a warning was shown).
    bool LoadWB(const QString& fileName);
    // SaveCurrentWB with messages: a failure is shown in Japanese and the old file stays;
    // the first save that would drop lines the list cannot show keeps a backup and says so.
    bool SaveCurrentWB();
    void CloseWordBookExecute();

    // --- word list ------------------------------------------------------------------------
    int selectedRow() const;  // 0-based, -1 for none
    void selectRow(int row);  // selects, scrolls into view, updates the commands
    void clearSelection();
    void ListView2ColumnClick(int column);
    void ListView2DragDrop(int targetRow);
    void ListView2DblClick();
    // 英和 / 英代替 changed (by the user, or by the start-up's setting of the boxes).
    void EiwaChanged(bool on);
    void EnglishChanged(bool on);

    // --- commands -------------------------------------------------------------------------
    void RegisterWordExecute();      // 単語登録 (F4)
    void EditWordExecute();          // 単語編集 (F5)
    void DeleteWordExecute();        // 単語削除
    void NewWordBookExecute();       // 単語帳の新規作成
    void ChangePropertyExecute();    // 単語帳のプロパティ変更
    void DeleteWordBookExecute();    // 単語帳を削除する
    void EditInTextEditorExecute();  // メモ帳で単語帳を編集する（非推奨）

    // Opens the edit window on the word with the 1-based number `no` of the open book (the
    // search window's "編集" and the exercise's edit button). False, and nothing shown, when
    // the list has fewer rows.
    bool EditWordAt(int no);
    // The search window's edit timer (800 ms, on the main window) plugs in here; the edit
    // window stops it when it shows.
    std::function<void()> stopCallTimer;

    // The enabling of the book and word commands by what is open and selected.
    void UpdateCommands();

signals:
    void catalogueRebuilt();
    void bookOpened();
    void bookClosed();
    void wordsChanged();  // rows added, changed, removed or reordered (and written)

private:
    void afterRowsChanged(int selectRow);
    void showTitleStatus();
    void refreshColumn2Caption();
    void swapWordListWidths();
    WordListLook currentLook() const;

    app::FeatureContext ctx_;
    OpenBook book_;
    CatalogueSortState catSort_;
    WordListSortState listSort_;
    TCatalogueModel* catModel_;
    TWordListModel* listModel_;
    TCatalogueView* catView_;
    TWordListView* listView_;
    bool listed_ = false;  // the first listing of the show handler has run
};

// Puts the word-book views into the main window and binds its word-book commands (called
// once by WireMainWindow). The object lives as long as the window.
MainFrmWordBook* WireWordBooks(const app::FeatureContext& ctx);
// The word books of a wired main window (nullptr before WireWordBooks).
MainFrmWordBook* WordBooks(QObject& window);
inline MainFrmWordBook* WordBooks(const app::FeatureContext& ctx) { return WordBooks(*ctx.window); }

}  // namespace quillora::wordbook
