/*
 * Draws and handles the two list views of the main window. TWordListView installs its
 * TWordListDelegate. Before each paint it pulls a fresh WordListLook from lookSource, so the
 * delegate always draws with the current fonts, direction and problem type. The word list accepts
 * drags only from itself. Its drops are turned into the rowDropped signal and never go to the
 * model. Header clicks and left double clicks are passed on as signals for the controller.
 * TCatalogueView only sets its look and passes header clicks on.
 */
#include "wordbook/WordBookViews.h"

#include "wordbook/WordBookModels.h"
#include "wordbook/core/utx_format.h"
#include "wordbook/core/word_book.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace quillora::wordbook {

// ---------------------------------------------------------------------------------------------
// Delegate

TWordListDelegate::TWordListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// The caption column and the kCellOther column swap fonts with EiwaFlg: one shows the main
// language and the other Japanese. The pronunciation column follows the book's problem type.
const QFont& TWordListDelegate::fontFor(int column) const {
    switch (column) {
    case kCellCaption: return look_.EiwaFlg ? look_.mainLang : look_.japanese;
    case kCellPron:
        switch (static_cast<ProblemType>(look_.type)) {
        case ProblemType::FillIn: return look_.mainLang;
        case ProblemType::Composition: return look_.japanese;
        default: return look_.ipa;
        }
    case kCellKana: return look_.kana;
    case kCellOther: return look_.EiwaFlg ? look_.japanese : look_.mainLang;
    default: return look_.japanese;  // No, notes
    }
}

QString TWordListDelegate::Shorten(const QString& text, const QFontMetrics& fm, int room) {
    // When room is 0 or less, nothing passes this test, so even an empty text comes back as "...".
    if (fm.horizontalAdvance(text) < room) return text;
    static const QString dots = QStringLiteral("...");
    // The longest start of the text that fits with "..." (searched by halves, not one
    // character at a time: the result is the same, long notes stay cheap).
    int lo = 0, hi = static_cast<int>(text.size()) - 1;
    // lo stays a prefix length that fits with "..." (0 if nothing else does), and hi stays the
    // upper limit. For example, with "abcdefgh" where only three characters plus "..." fit: mid=4
    // fails so hi=3, mid=2 fits so lo=2, mid=3 fits so lo=3. The result is "abc...".
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid) + dots) <= room) lo = mid;
        else hi = mid - 1;
    }
    int n = lo;
    if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;  // never half a character
    return text.left(n) + dots;
}

void TWordListDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const int column = index.column();
    // The reserve column is left untouched, with no background, grid lines or text.
    if (column == kCellReserve) return;  // the reserve is never drawn
    const bool selected = option.state & QStyle::State_Selected;
    const QColor bg = selected ? SelectedColor : QColor(Qt::white);
    const QRect r = option.rect;
    p->save();
    p->fillRect(r, bg);
    // grid lines of the report view
    p->setPen(QColor(0xd8, 0xd8, 0xd8));
    p->drawLine(r.topRight(), r.bottomRight());
    p->drawLine(r.bottomLeft(), r.bottomRight());

    const QFont& f = fontFor(column);
    const QFontMetrics fm(f);
    // The Margin is taken off the cell width before shortening, which leaves room for the left
    // indent.
    const QString text = Shorten(index.data(Qt::DisplayRole).toString(), fm, r.width() - Margin);
    p->setFont(f);
    p->setPen(option.palette.color(QPalette::Active, QPalette::WindowText));
    // The text is centred vertically using the font height. The No column is also centred
    // horizontally using the width of the already shortened text. Every other column starts Margin
    // pixels in from the left.
    const int y = r.top() + (r.height() - fm.height()) / 2;
    int x = r.left() + Margin;
    if (column == kCellNo) x = r.left() + (r.width() - fm.horizontalAdvance(text)) / 2;
    p->drawText(QRect(x, y, r.right() - x + 1, fm.height()),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p->restore();
}

QSize TWordListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // The width is only a small default, so rows are always RowHeight high and column widths come
    // from the header.
    return {50, RowHeight};
}

// ---------------------------------------------------------------------------------------------
// Word list view

TWordListView::TWordListView(QWidget* parent) : QTreeView(parent), delegate_(new TWordListDelegate(this)) {
    setItemDelegate(delegate_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);  // every row is 32 pixels high; keeps big books instant
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setSortingEnabled(false);  // sorting asks first and is written to the file
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(1);
    connect(header(), &QHeaderView::sectionClicked, this, &TWordListView::headerClicked);
}

void TWordListView::paintEvent(QPaintEvent* e) {
    // The look is copied in here instead of being set once, so any font or setting change shows on
    // the next repaint without anyone telling the delegate.
    if (lookSource) delegate_->setLook(lookSource());
    QTreeView::paintEvent(e);
}

void TWordListView::mouseDoubleClickEvent(QMouseEvent* e) {
    // The index is taken before the base handler runs, so the row reported is the one under the
    // cursor at the moment of the click.
    const QModelIndex at = indexAt(e->position().toPoint());
    QTreeView::mouseDoubleClickEvent(e);
    if (at.isValid() && e->button() == Qt::LeftButton) emit rowDoubleClicked(at.row());
}

void TWordListView::startDrag(Qt::DropActions) {
    // The drop moves the row itself (and writes the book); the view must not remove anything
    // after the drag, whatever the drop reports.
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    // With no selected row there is nothing to carry, so no drag starts.
    if (rows.isEmpty() || !model()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(rows));
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void TWordListView::dragEnterEvent(QDragEnterEvent* e) {
    // A drag from another widget or another application is refused on entry, so no foreign payload
    // ever reaches dropEvent.
    if (e->source() == this) e->acceptProposedAction();
    else e->ignore();
}

void TWordListView::dragMoveEvent(QDragMoveEvent* e) {
    if (e->source() != this) {
        e->ignore();
        return;
    }
    QTreeView::dragMoveEvent(e);  // auto-scroll and the drop indicator
    e->setDropAction(Qt::MoveAction);
    e->accept();
}

// The base dropEvent is not called, so the model never receives the drop. Whoever connects to
// rowDropped moves the row.
void TWordListView::dropEvent(QDropEvent* e) {
    if (e->source() != this) {
        e->ignore();
        return;
    }
    const QModelIndex at = indexAt(e->position().toPoint());
    e->setDropAction(Qt::MoveAction);
    e->accept();
    // The base handler would normally end auto-scroll, clear the drag state and remove the drop
    // indicator. Since it is skipped, these steps are done here by hand.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    emit rowDropped(at.isValid() ? at.row() : -1);
}

// ---------------------------------------------------------------------------------------------
// Catalogue view

TCatalogueView::TCatalogueView(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    // Base and AlternateBase are set to the same grey, so alternating row colours, if turned on,
    // would still look uniform.
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::AlternateBase, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Text, Qt::white);
    setPalette(p);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &TCatalogueView::headerClicked);
}

}  // namespace quillora::wordbook
