/*
 * Runs the word-book search window. TSearchModel turns a list of search hits into nine columns, or
 * into the single row "- なし -", and TSearchDelegate paints them with one font per column.
 * TSearchFrm builds the controls and reads the text, the field and the folder (its own class and
 * book indices, first taken from the settings). SearchMain5 fills the model, and picking a hit
 * enables "入力+閉", which types the word into Memo1, and "編集", which opens the hit's book in the
 * main window and starts CallTimer. The field index lives in a shared int, so every window opened
 * in one run starts on the field searched last.
 */
#include "wordbook/search/TSearchFrm.h"

#include "app/AppFonts.h"
#include "app/FeatureContext.h"
#include "ipa_input/IpaInput.h"
#include "ipa_input/core/ipa_symbols.h"
#include "platform/platform.h"
#include "thai_input/TKeybdShiftSwitch.h"
#include "thai_input/core/ime_switch.h"
#include "wordbook/MainFrmWordBook.h"
#include "wordbook/WordBookViews.h"
#include "wordbook/search/CallTimer.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextCursor>
#include <QTreeView>
#include <QVBoxLayout>

namespace quillora::wordbook {

namespace {

QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }

constexpr int kColumns = 9;
// Columns 6 to 8 (pronunciation, kana, notes) get width 0 and stay hidden; they still carry data,
// because setMinimumSectionSize(0) below allows a width of zero.
const int kWidths[kColumns] = {100, 50, 100, 80, 100, 100, 0, 0, 0};

}  // namespace

// --- model --------------------------------------------------------------------------------------

void TSearchModel::setHits(std::vector<SearchHit> hits, int field) {
    // A full reset rather than row inserts, so the view drops any selection that pointed at the
    // old hits.
    beginResetModel();
    hits_ = std::move(hits);
    field_ = field;
    none_ = false;
    endResetModel();
}

void TSearchModel::setNone() {
    beginResetModel();
    hits_.clear();
    none_ = true;
    endResetModel();
}

void TSearchModel::clear() {
    beginResetModel();
    hits_.clear();
    none_ = false;
    endResetModel();
}

void TSearchModel::setColumn3Caption(const QString& c) {
    col3_ = c;
    emit headerDataChanged(Qt::Horizontal, 3, 3);
}

int TSearchModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // In the "none" state hits_ is empty, yet one row is reported so the placeholder can be drawn.
    return none_ ? 1 : static_cast<int>(hits_.size());
}

int TSearchModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant TSearchModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // Only column 0 of the placeholder row has text; the other cells are empty strings.
    if (none_) return index.column() == 0 ? QVariant(QStringLiteral("- なし -")) : QVariant(QString());
    const SearchHit& h = hits_.at(static_cast<std::size_t>(index.row()));
    switch (index.column()) {
    case 0: return qs(h.word);
    case 1: return QString::number(h.no);
    case 2: return qs(h.japanese);
    // The word and the Japanese already have columns 0 and 2, so for field 0 or 3 this column
    // shows the notes; for fields 1, 2 and 4 it shows the searched field as HitField returns it,
    // e.g. the pronunciation for field 1.
    case 3: return qs(field_ == 0 || field_ == 3 ? h.notes : HitField(h, field_));
    case 4: return qs(h.title);
    case 5: return qs(h.file);
    case 6: return qs(h.pron);
    case 7: return qs(h.kana);
    case 8: return qs(h.notes);
    default: return {};
    }
}

QVariant TSearchModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole && section == 1) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
    case 0: return mainLangName;
    case 1: return QStringLiteral("No");
    case 2: return QStringLiteral("日本語");
    case 3: return col3_;
    case 4: return QStringLiteral("Title");
    case 5: return QStringLiteral("File");
    case 6: return QStringLiteral("発音記号");
    case 7: return QStringLiteral("発音カナ");
    case 8: return QStringLiteral("備考");
    default: return {};
    }
}

// --- drawing ------------------------------------------------------------------------------------

void TSearchDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    // The selection colour is the word list's own, so both lists look alike.
    const QColor back = selected ? TWordListDelegate::SelectedColor : QColor(Qt::white);
    p->save();
    p->fillRect(option.rect, back);
    const int c = index.column();
    // Column 3 follows the searched field: the IPA font for field 1, the kana font for field 2,
    // otherwise the Japanese font; every column except 0 and 1 falls back to the Japanese font.
    const QFont& f = c == 0   ? mainLang
                     : c == 1 ? number
                     : c == 3 ? (field == 1   ? ipa
                                 : field == 2 ? kana
                                              : japanese)
                              : japanese;
    p->setFont(f);
    p->setPen(option.palette.color(QPalette::Text));
    const QFontMetrics fm(f);
    // The text is cut with "..." to fit the cell width less the margin.
    const int room = option.rect.width() - TWordListDelegate::Margin;
    const QString text = TWordListDelegate::Shorten(index.data().toString(), fm, room);
    const int w = fm.horizontalAdvance(text);
    // The baseline is centred vertically: a 20 px row with a font 14 px high and an ascent of 11
    // puts it at top + 3 + 11.
    const int y = option.rect.top() + (option.rect.height() - fm.height()) / 2 + fm.ascent();
    // Only the "No" column is centred horizontally; the others start one margin in from the left.
    const int x = c == 1 ? option.rect.left() + (option.rect.width() - w) / 2
                         : option.rect.left() + TWordListDelegate::Margin;
    // The clip keeps a glyph that overhangs its advance width from drawing into the next cell.
    p->setClipRect(option.rect);
    p->drawText(x, y, text);
    p->restore();
}

QSize TSearchDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Fixed row height, matching setUniformRowHeights on the view.
    s.setHeight(TWordListDelegate::RowHeight);
    return s;
}

// --- the window ---------------------------------------------------------------------------------

TSearchFrm::TSearchFrm(const app::FeatureContext& ctx, std::shared_ptr<int> SearchIndex)
    : QDialog(ctx.window), ctx_(ctx), SearchIndex_(std::move(SearchIndex)) {
    setObjectName(QStringLiteral("SearchFrm"));
    // A closed window is destroyed, so OpenSearchWindow builds a fresh one next time and only the
    // shared field index survives.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumSize(500, 320);
    setMaximumSize(640, 480);
    resize(560, 320);
    QFont wf(app::appFonts().japanese);
    wf.setPointSize(10);
    setFont(wf);
    // Local copies: choosing another folder in this window changes neither setting unless "編集"
    // switches the main window.
    sClass_ = ctx.settings.ClassIndex;
    sBook_ = ctx.settings.BookIndex;

    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QGridLayout;
    left->setColumnStretch(1, 1);
    left->addWidget(new QLabel(QStringLiteral("検索項目"), this), 0, 0);
    fieldBox_ = new QComboBox(this);
    fieldBox_->setObjectName(QStringLiteral("ComboBox1"));
    const QString main = ctx.vars.MainLangName.isEmpty() ? QStringLiteral("タイ語") : ctx.vars.MainLangName;
    fieldBox_->addItems({main,
                         ctx.settings.EnglishFlg ? QStringLiteral("対応英語") : QStringLiteral("発音記号"),
                         QStringLiteral("発音カナ"), QStringLiteral("日本語"), QStringLiteral("備考")});
    // A stored index outside 0..4 falls back to 3, the Japanese field.
    int idx = *SearchIndex_;
    if (idx < 0 || idx > 4) idx = 3;
    fieldBox_->setCurrentIndex(idx);
    left->addWidget(fieldBox_, 0, 1);
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    QFont ef = edit1_->font();
    ef.setPointSize(15);
    edit1_->setFont(ef);
    left->addWidget(edit1_, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    searchBtn_ = new QPushButton(QStringLiteral("検索"), this);
    clearBtn_ = new QPushButton(QStringLiteral("Clear"), this);
    inputBtn_ = new QPushButton(QStringLiteral("入力+閉"), this);
    editBtn_ = new QPushButton(QStringLiteral("編集"), this);
    searchBtn_->setObjectName(QStringLiteral("SearchBtn"));
    clearBtn_->setObjectName(QStringLiteral("ClearBtn"));
    inputBtn_->setObjectName(QStringLiteral("InputBtn"));
    editBtn_->setObjectName(QStringLiteral("EditBtn"));
    // No button is an auto-default, so Enter never clicks one; the event filter turns Enter in the
    // text box into a search.
    for (QPushButton* b : {searchBtn_, clearBtn_, inputBtn_, editBtn_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Both actions need a selected hit and stay disabled until ListClicked finds one.
    inputBtn_->setEnabled(false);
    editBtn_->setEnabled(false);
    left->addLayout(buttons, 2, 0, 1, 2);
    top->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    closeBtn_ = new QPushButton(QStringLiteral("閉じる"), this);
    closeBtn_->setObjectName(QStringLiteral("CloseBtn"));
    closeBtn_->setAutoDefault(false);
    right->addWidget(closeBtn_);
    right->addWidget(new QLabel(QStringLiteral("検索対象フォルダ"), this));
    classBox_ = new QComboBox(this);
    classBox_->setObjectName(QStringLiteral("ClassBox"));
    for (int i = 0; i < 6; ++i) classBox_->addItem(QStringLiteral("Class%1").arg(i));
    bookBox_ = new QComboBox(this);
    bookBox_->setObjectName(QStringLiteral("BookBox"));
    bookBox_->addItems({QStringLiteral("bookA"), QStringLiteral("bookG"), QStringLiteral("bookS")});
    // Clamped to the six class entries and three book entries just added.
    classBox_->setCurrentIndex(std::clamp(sClass_, 0, 5));
    bookBox_->setCurrentIndex(std::clamp(sBook_, 0, 2));
    right->addWidget(classBox_);
    right->addWidget(bookBox_);
    right->addStretch(1);
    top->addLayout(right);
    v->addLayout(top);

    list_ = new QTreeView(this);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setAllColumnsShowFocus(true);
    model_ = new TSearchModel(this);
    model_->mainLangName = main;
    delegate_ = new TSearchDelegate(this);
    list_->setModel(model_);
    list_->setItemDelegate(delegate_);
    list_->header()->setStretchLastSection(false);
    // Lets the hidden columns really be 0 wide.
    list_->header()->setMinimumSectionSize(0);
    for (int c = 0; c < kColumns; ++c) list_->setColumnWidth(c, kWidths[c]);
    v->addWidget(list_, 1);
    // Run last, because FieldChanged and updateFonts both use the model and the delegate;
    // FieldChanged also stores the clamped index back into the shared int.
    updateFonts();
    FieldChanged(idx);

    // activated fires only on user choices, so setCurrentIndex above does not run FieldChanged a
    // second time.
    connect(fieldBox_, qOverload<int>(&QComboBox::activated), this, &TSearchFrm::FieldChanged);
    connect(classBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        sClass_ = i;
        FolderChanged();
    });
    connect(bookBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        sBook_ = i;
        FolderChanged();
    });
    connect(searchBtn_, &QPushButton::clicked, this, &TSearchFrm::SearchMain5);
    connect(clearBtn_, &QPushButton::clicked, this, [this] {
        edit1_->clear();
        edit1_->setFocus();
    });
    connect(inputBtn_, &QPushButton::clicked, this, &TSearchFrm::InputAndClose);
    connect(editBtn_, &QPushButton::clicked, this, &TSearchFrm::EditHit);
    connect(closeBtn_, &QPushButton::clicked, this, &QDialog::close);
    // Both a selection change and a click re-check the selection, so the buttons follow keyboard
    // moves too.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TSearchFrm::ListClicked);
    connect(list_, &QTreeView::clicked, this, &TSearchFrm::ListClicked);
    edit1_->installEventFilter(this);

    // IPA trigger keys in the search text (caller code 3) while the pronunciation is searched.
    ipa::AttachIpaInput(edit1_, ipa::CallSearch, [this] { return IpaMode(); });
}

TSearchFrm::~TSearchFrm() = default;

QString TSearchFrm::SatFolder() const { return qs(ctx_.folders.WordBookFolder(sClass_, sBook_)); }

bool TSearchFrm::IpaMode() const {
    // Used by the IPA input attached to Edit1 to decide whether its trigger keys open candidates.
    if (fieldBox_->currentIndex() != 1 || ctx_.settings.EnglishFlg) return false;
    MainFrmWordBook* wb = WordBooks(ctx_);
    return wb && wb->book().IsOpen() && wb->book().Type() == ProblemType::Vocabulary;
}

void TSearchFrm::updateFonts() {
    // Font sizes are relative to the window font, which is set to 10 points in the constructor; a
    // pixel-sized font reports no point size and falls back to 10.
    const int ref = font().pointSize() > 0 ? font().pointSize() : 10;
    const QString jp = app::appFonts().japanese;
    auto make = [](const QString& family, int size) {
        QFont f(family);
        // Never below 1 point.
        f.setPointSize(std::max(1, size));
        return f;
    };
    // The main-language font is three points above the window font when ImeIndex is 20, otherwise
    // one.
    delegate_->mainLang = make(qs(ctx_.settings.UsrMainFont), ref + (ctx_.settings.ImeIndex == 20 ? 3 : 1));
    delegate_->number = make(jp, ref + 1);
    delegate_->japanese = make(jp, ref);
    delegate_->ipa = make(qs(ctx_.settings.UsrIPAFont), ref + 1);
    // With no kana font chosen, the Japanese family is used.
    const QString kana = ctx_.vars.UsrKanaFont.isEmpty() ? jp : ctx_.vars.UsrKanaFont;
    delegate_->kana = make(kana, ref);
}

void TSearchFrm::FieldChanged(int index) {
    *SearchIndex_ = index;
    delegate_->field = index;
    // The caption matches what TSearchModel::data puts in column 3: the field's own name for
    // fields 1, 2 and 4, "備考" for 0 and 3.
    model_->setColumn3Caption(index == 1 || index == 2 || index == 4 ? fieldBox_->itemText(index)
                                                                     : QStringLiteral("備考"));
    // The search text is cleared on every field change; the hit list is left as it is.
    edit1_->clear();
    edit1_->setFocus();
}

void TSearchFrm::FolderChanged() { setWindowTitle(QStringLiteral("検索 ") + SatFolder()); }

int TSearchFrm::selectedHit() const {
    // The placeholder row is selectable in the view but never counts as a hit.
    if (model_->isNone()) return -1;
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TSearchFrm::ListClicked() {
    const bool hit = selectedHit() >= 0;
    inputBtn_->setEnabled(hit);
    editBtn_->setEnabled(hit);
}

void TSearchFrm::SearchMain5() {
    // The buttons are disabled and the list emptied first, so nothing from the last search stays
    // usable even when this search stops early.
    inputBtn_->setEnabled(false);
    editBtn_->setEnabled(false);
    model_->clear();
    int k = fieldBox_->currentIndex();
    // An unexpected index searches field 0.
    if (k < 0 || k > 4) k = 0;
    const std::u16string s = Trim(edit1_->text().toStdU16String());
    // Blank or all-space text leaves the list empty with no message.
    if (s.empty()) return;
    SearchResult r = wordbook::SearchMain5(std::filesystem::path(SatFolder().toStdU16String()), k, s);
    if (!r.folderExists) {
        ctx_.dialogs.warning(this, QStringLiteral("検索対象フォルダが見つかりません: ") + SatFolder());
        return;
    }
    // No hits shows the placeholder row; the field is stored with the hits so column 3 shows the
    // right cell.
    if (r.hits.empty()) model_->setNone();
    else model_->setHits(std::move(r.hits), k);
}

void TSearchFrm::InputAndClose() {
    const int row = selectedHit();
    if (row < 0) return;
    const QString word = qs(model_->hits().at(static_cast<std::size_t>(row)).word);
    // The word goes in at Memo1's cursor, and the cursor is set back so it ends after the inserted
    // text.
    QTextCursor c = ctx_.Memo1->textCursor();
    c.insertText(word);
    ctx_.Memo1->setTextCursor(c);
    close();
}

void TSearchFrm::EditHit() {
    const int row = selectedHit();
    if (row >= 0) {
        const SearchHit& h = model_->hits().at(static_cast<std::size_t>(row));
        const QString num = QString::number(h.no);
        const QString file = qs(h.file);
        // setCurrentIndex does not emit activated, so it is emitted by hand to make the main
        // window load that class as a user choice would.
        if (sClass_ != ctx_.settings.ClassIndex) {
            ctx_.wordBooks.ComboBox4->setCurrentIndex(sClass_);
            emit ctx_.wordBooks.ComboBox4->activated(sClass_);
        }
        // Checking the radio button switches the main window's book folder.
        if (sBook_ != ctx_.settings.BookIndex) ctx_.wordBooks.BookRadio[sBook_]->setChecked(true);
        if (MainFrmWordBook* wb = WordBooks(ctx_)) {
            // Opens the hit's file in the main window's word list.
            wb->WBMenuClick(file);
            // Only for the book just opened (it may have been deleted since the search): a timer
            // left waiting would later open the edit window on a word of another book.
            if (qs(wb->book().TC_File) == file) StartCallTimer(ctx_, num);
            else ctx_.dialogs.warning(ctx_.window, QStringLiteral("単語帳が見つかりません: ") + file);
        }
    }
    // The window closes even when no hit was selected.
    close();
}

bool TSearchFrm::eventFilter(QObject* obj, QEvent* e) {
    if (obj == edit1_) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                SearchMain5();
                return true;  // the Enter itself is discarded
            }
        }
        // Shift is forwarded only while field 0 (the word itself) is searched; auto-repeats are
        // skipped, so each press gives one KeyDown and each release one KeyUp.
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
            fieldBox_->currentIndex() == 0) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Shift && !k->isAutoRepeat()) {
                // Only while the word itself is searched does Shift show the upper keyboard page.
                if (auto* shift = ctx_.keyboards.PageControl2->findChild<TKeybdShiftSwitch*>(
                        QStringLiteral("KeybdShiftSwitch"))) {
                    if (e->type() == QEvent::KeyPress) shift->KeyDown(platform::vk::Shift);
                    else shift->KeyUp(platform::vk::Shift);
                }
            }
        }
        // On focus the IME is chosen by field: the Japanese IME for fields other than the word, or
        // whenever EnglishFlg is on; LoadGaIme otherwise.
        if (e->type() == QEvent::FocusIn) {
            if (fieldBox_->currentIndex() != 0 || ctx_.settings.EnglishFlg) thai::LoadMsJpIme();
            else thai::LoadGaIme();
        }
    }
    // Every other event, and Shift itself, goes on to the line edit.
    return QDialog::eventFilter(obj, e);
}

void TSearchFrm::keyPressEvent(QKeyEvent* e) {
    // F3 toggles the current IME switch when there is one, from anywhere in the window.
    if (e->key() == Qt::Key_F3) {
        if (thai::ImeSwitch* ime = thai::CurrentImeSwitch()) ime->ToggleIme();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Enter outside the text box is dropped so QDialog does not treat it as accept.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;  // no default button
    QDialog::keyPressEvent(e);
}

void TSearchFrm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The title shows the folder that a search would use right now; focus goes to the text box.
    setWindowTitle(QStringLiteral("単語帳検索: ") + SatFolder());
    edit1_->setFocus();
}

void TSearchFrm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Every resize centres the window on the screen again.
    if (centring_) return;
    const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!scr) return;
    centring_ = true;
    const QRect avail = scr->availableGeometry();
    // The whole frame, title bar included, is centred in the screen's available area.
    move(avail.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    centring_ = false;
}

void TSearchFrm::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    // On any close (button, Escape, "入力+閉", "編集") focus returns to Memo1 and its Enter handler
    // runs.
    ctx_.Memo1->setFocus();
    ctx_.Memo1Enter();
}

TSearchFrm* OpenSearchWindow(const app::FeatureContext& ctx, std::shared_ptr<int> SearchIndex) {
    // Only a visible top-level TSearchFrm named "SearchFrm" counts; a closed one is already being
    // deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TSearchFrm*>(w);
            s && s->objectName() == QLatin1String("SearchFrm") && s->isVisible())
            return s;  // already open: nothing happens
    auto* s = new TSearchFrm(ctx, std::move(SearchIndex));
    s->show();
    return s;
}

void WireSearch(const app::FeatureContext& ctx) {
    // The field searched last, kept for the rest of the run.
    auto SearchIndex = std::make_shared<int>(3);
    // The command lambda keeps copies of the context and the shared pointer, so every window
    // opened later shares the same index.
    ctx.bindCommand(app::MainFrmIds::CmdSearch, [ctx, SearchIndex] { OpenSearchWindow(ctx, SearchIndex); });
}

}  // namespace quillora::wordbook
