// The catalogue (ListView1) and the word list (ListView2) of the main window. The word list
// is drawn row by row by TWordListDelegate: a font per column, texts that do not fit shortened
// with "...", the selected row in light blue; its rows are reordered by drag and drop.
#pragma once

#include <QFont>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <functional>

namespace quillora::wordbook {

// What the word list's drawing depends on; read again before every paint of the list.
struct WordListLook {
    QFont mainLang;  // UsrMainFont, reference + 3 with the Kedmanee selection, else + 1
    QFont japanese;  // the Japanese face at the reference size
    QFont ipa;       // UsrIPAFont, reference + 1
    QFont kana;      // UsrKanaFont, reference
    bool EiwaFlg = true;
    int type = 0;  // ProblemType of the open book
};

class TWordListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 32;
    static constexpr int Margin = 8;
    static inline const QColor SelectedColor{205, 232, 255};  // $00FFE8CD

    explicit TWordListDelegate(QObject* parent = nullptr);
    void setLook(const WordListLook& look) { look_ = look; }
    const WordListLook& look() const { return look_; }

    // The font a cell of `column` is drawn with.
    const QFont& fontFor(int column) const;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The text as drawn in a room of `room` pixels: whole when it fits, otherwise cut at the
    // end with "..." appended so that it fits (only "..." when nothing else does).
    static QString Shorten(const QString& text, const QFontMetrics& fm, int room);

private:
    WordListLook look_;
};

class TWordListView : public QTreeView {
    Q_OBJECT
public:
    explicit TWordListView(QWidget* parent = nullptr);
    TWordListDelegate* delegate() const { return delegate_; }
    // Called before each paint to bring the fonts up to date.
    std::function<WordListLook()> lookSource;

signals:
    // A drop of the list's own drag: the row under the drop point (-1 for none).
    void rowDropped(int targetRow);
    // A click on a column header.
    void headerClicked(int column);
    // A double click with the left button on a row.
    void rowDoubleClicked(int row);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    TWordListDelegate* delegate_;
};

// Grey, white text, whole-row selection, read-only.
class TCatalogueView : public QTreeView {
    Q_OBJECT
public:
    explicit TCatalogueView(QWidget* parent = nullptr);

signals:
    void headerClicked(int column);
};

}  // namespace quillora::wordbook
