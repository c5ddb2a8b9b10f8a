// The models behind the catalogue (ListView1) and the word list (ListView2). They show the
// rows the word-book core keeps; the controller (MainFrmWordBook) changes those rows through
// the core and then tells the model what changed.
#pragma once

#include "wordbook/core/catalogue.h"
#include "wordbook/core/word_book.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace quillora::wordbook {

// The open book's rows, seven columns as the cells of a row.
class TWordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 7;
    // The payload of a drag inside the word list.
    static inline const char* const RowMimeType = "application/x-quillora-word-row";

    explicit TWordListModel(OpenBook& book, QObject* parent = nullptr);

    OpenBook& book() { return book_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation o, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;

    // The rows changed as a whole (load, sort, drop, close).
    void rowsReset();
    // One row was inserted at `row` / removed from `row` (the numbers of the rest changed too).
    void rowInserted(int row);
    void rowRemoved(int row);
    // Every cell of `row` changed.
    void rowChanged(int row);

private:
    OpenBook& book_;
    QStringList captions_;
};

// The catalogue rows: タイトル, ファイル名, グループ名, 個数, タイプ.
class TCatalogueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TCatalogueModel(QObject* parent = nullptr);

    std::vector<CatalogueRow>& rows() { return rows_; }
    const std::vector<CatalogueRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // All rows new or reordered.
    void rowsReset();
    // The count cells changed (CorrectNumbers).
    void countsChanged();

private:
    std::vector<CatalogueRow> rows_;
};

}  // namespace quillora::wordbook
