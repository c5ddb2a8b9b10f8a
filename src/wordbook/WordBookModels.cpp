/*
 * Presents the open book's rows and the catalogue rows to Qt views as flat tables. TWordListModel
 * reads OpenBook::rows directly and never changes them. After changing the rows through the core,
 * the controller calls rowsReset, rowInserted, rowRemoved or rowChanged so that the views catch
 * up. TWordListModel also makes the drag payload for the word list's own internal drags.
 * TCatalogueModel owns its CatalogueRow vector, which callers fill through rows() and then
 * announce with rowsReset or countsChanged.
 */
#include "wordbook/WordBookModels.h"

#include <QMimeData>

namespace quillora::wordbook {

namespace {
QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Word list

TWordListModel::TWordListModel(OpenBook& book, QObject* parent)
    : QAbstractTableModel(parent), book_(book), captions_{QStringLiteral("英語"),
                                                          QStringLiteral("No"),
                                                          QStringLiteral("発音記号"),
                                                          QStringLiteral("発音カナ"),
                                                          QStringLiteral("日本語"),
                                                          QStringLiteral("備考"),
                                                          QStringLiteral("予備")} {}

// A valid parent means a child level, which these flat tables do not have, so it gets zero rows.
int TWordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(book_.rows.size());
}

int TWordListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// The row index is checked against the book, but the column is used to index the row's cells
// unchecked, so it relies on Qt passing only columns below ColumnCount.
QVariant TWordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& r = book_.rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the full cell text, so a cell the delegate cut short with "..." can
    // still be read in full.
    case Qt::ToolTipRole: return qs(r[static_cast<std::size_t>(index.column())]);
    case Qt::TextAlignmentRole:
        return index.column() == kCellNo ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

// Headers exist only across the top. Any vertical or out-of-range section returns an empty
// QVariant, which lets Qt fall back to its own behaviour.
QVariant TWordListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return captions_.at(section);
    if (role == Qt::TextAlignmentRole && section == kCellNo) return int(Qt::AlignCenter);
    return {};
}

bool TWordListModel::setHeaderData(int section, Qt::Orientation o, const QVariant& value, int role) {
    if (o != Qt::Horizontal || section < 0 || section >= ColumnCount || role != Qt::EditRole) return false;
    // An unchanged caption returns true without emitting headerDataChanged, so repeated renames do
    // not make the header repaint.
    if (captions_[section] == value.toString()) return true;
    captions_[section] = value.toString();
    emit headerDataChanged(o, section, section);
    return true;
}

Qt::ItemFlags TWordListModel::flags(const QModelIndex& index) const {
    // The invalid index stands for the empty area below the last row, so a drop there is accepted
    // too and reaches the view with no target row.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList TWordListModel::mimeTypes() const { return {QString::fromLatin1(RowMimeType)}; }

// Only the first index's row goes into the payload, written as decimal text, for example "12" for
// row 12. An empty list gives "-1". Qt takes ownership of the returned QMimeData.
QMimeData* TWordListModel::mimeData(const QModelIndexList& indexes) const {
    auto* m = new QMimeData;
    const int row = indexes.isEmpty() ? -1 : indexes.first().row();
    m->setData(QString::fromLatin1(RowMimeType), QByteArray::number(row));
    return m;
}

bool TWordListModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                     const QModelIndex&) const {
    // The check is on the format alone, so any payload produced by mimeData passes whatever the
    // action, row or column.
    return data && data->hasFormat(QString::fromLatin1(RowMimeType));
}

void TWordListModel::rowsReset() {
    beginResetModel();
    endResetModel();
}

void TWordListModel::rowInserted(int row) {
    // The core has already put the row in; tell the views in one go.
    beginResetModel();
    endResetModel();
    Q_UNUSED(row);
}

void TWordListModel::rowRemoved(int row) {
    // Handled the same way as rowInserted, because the row is already gone from the core when this
    // is called.
    beginResetModel();
    endResetModel();
    Q_UNUSED(row);
}

void TWordListModel::rowChanged(int row) {
    // An out-of-range row is ignored. A valid one repaints all seven cells of that row, with no
    // reset, so the selection is kept.
    if (row < 0 || row >= rowCount()) return;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// ---------------------------------------------------------------------------------------------
// Catalogue

TCatalogueModel::TCatalogueModel(QObject* parent) : QAbstractTableModel(parent) {}

int TCatalogueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TCatalogueModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant TCatalogueModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CatalogueRow& r = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return qs(r.cells[static_cast<std::size_t>(index.column())]);
    case Qt::ToolTipRole:
        // Only the text columns, up to kCatGroup, get a tooltip. The remaining columns get none.
        return index.column() <= kCatGroup ? qs(r.cells[static_cast<std::size_t>(index.column())])
                                           : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() >= kCatCount ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant TCatalogueModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= 5) return {};
    static const QStringList captions{QStringLiteral("タイトル"), QStringLiteral("ファイル名"),
                                      QStringLiteral("グループ名"), QStringLiteral("個数"),
                                      QStringLiteral("タイプ")};
    if (role == Qt::DisplayRole) return captions.at(section);
    if (role == Qt::TextAlignmentRole && section >= kCatCount) return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags TCatalogueModel::flags(const QModelIndex& index) const {
    return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}

void TCatalogueModel::rowsReset() {
    beginResetModel();
    endResetModel();
}

void TCatalogueModel::countsChanged() {
    if (rows_.empty()) return;
    // Only the kCatCount column, from the first row to the last, is announced as changed. Titles,
    // names and types are left as they are.
    emit dataChanged(index(0, kCatCount), index(rowCount() - 1, kCatCount));
}

}  // namespace quillora::wordbook
