// The search window (単語帳検索, F6): one field of every item of every word book of a chosen
// folder, hits listed with their book; "入力+閉" copies a hit's word into the input area,
// "編集" opens its book and, 800 ms later, the edit window on it. Modeless, at most one.
#pragma once

#include "app/FeatureContext.h"
#include "wordbook/search/word_search.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace quillora::wordbook {

// The hits as the nine columns of the result list.
class TSearchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setHits(std::vector<SearchHit> hits, int field);
    void setNone();  // the single row "- なし -"
    void clear();
    bool isNone() const { return none_; }
    const std::vector<SearchHit>& hits() const { return hits_; }
    void setColumn3Caption(const QString& c);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    QString mainLangName = QStringLiteral("外国語");

private:
    std::vector<SearchHit> hits_;
    int field_ = 3;
    bool none_ = false;
    QString col3_ = QStringLiteral("備考");
};

// Rows drawn as the word list draws its rows: a font per column, "..." for what does not fit.
class TSearchDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QFont mainLang, japanese, number, ipa, kana;
    int field = 3;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TSearchFrm : public QDialog {
    Q_OBJECT
public:
    // `SearchIndex`: the field searched last within the run, shared by the windows opened.
    TSearchFrm(const app::FeatureContext& ctx, std::shared_ptr<int> SearchIndex);
    ~TSearchFrm() override;

    QComboBox* FieldBox() const { return fieldBox_; }
    QLineEdit* Edit1() const { return edit1_; }
    QPushButton* SearchBtn() const { return searchBtn_; }
    QPushButton* ClearBtn() const { return clearBtn_; }
    QPushButton* InputBtn() const { return inputBtn_; }  // "入力+閉"
    QPushButton* EditBtn() const { return editBtn_; }    // "編集"
    QPushButton* CloseBtn() const { return closeBtn_; }
    QComboBox* ClassBox() const { return classBox_; }
    QComboBox* BookBox() const { return bookBox_; }
    QTreeView* ListView1() const { return list_; }
    TSearchModel* model() const { return model_; }
    QString SatFolder() const;
    int SClassIndex() const { return sClass_; }
    int SBookIndex() const { return sBook_; }

    // SearchMain5: searches and fills the list.
    void SearchMain5();
    void InputAndClose();  // "入力+閉"
    void EditHit();        // "編集"
    // Whether typed upper-case letters and "/", ":", "@" open the IPA candidates here: the
    // field searched is the pronunciation, the open book is a vocabulary book, 英代替 is off.
    bool IpaMode() const;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FieldChanged(int index);
    void FolderChanged();
    void ListClicked();
    void updateFonts();
    int selectedHit() const;

    app::FeatureContext ctx_;
    std::shared_ptr<int> SearchIndex_;
    int sClass_ = 0;
    int sBook_ = 0;
    bool centring_ = false;
    QComboBox* fieldBox_;
    QLineEdit* edit1_;
    QPushButton* searchBtn_;
    QPushButton* clearBtn_;
    QPushButton* inputBtn_;
    QPushButton* editBtn_;
    QPushButton* closeBtn_;
    QComboBox* classBox_;
    QComboBox* bookBox_;
    QTreeView* list_;
    TSearchModel* model_;
    TSearchDelegate* delegate_;
};

// 単語帳検索 (F6): opens the search window unless one is open. Returns the window shown (or
// the one already open).
TSearchFrm* OpenSearchWindow(const app::FeatureContext& ctx, std::shared_ptr<int> SearchIndex);
// Binds F6 / 単語帳検索 to it. Called once by WireMainWindow.
void WireSearch(const app::FeatureContext& ctx);

}  // namespace quillora::wordbook
