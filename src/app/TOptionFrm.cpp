/*
 * Builds and runs the modal options dialog: four tab pages of wrapped explanatory texts, font
 * boxes, transfer size boxes and check boxes, put together in the constructor from the small
 * helpers in the anonymous namespace. Each check box writes its flag straight into the settings
 * when toggled. Each combo box sends chosen or typed text to a handler that checks it, stores it
 * in the settings or main-window variables and at once restyles the transfer buffers, the input
 * edit or the word list. Controls are filled once, at first show, with signals blocked where a
 * handler would reapply a value, and closing the dialog in any way hands back to the input area.
 */
#include "app/TOptionFrm.h"

#include "common/qt/qt_text.h"

#include "app/AppFonts.h"
#include "app/FeatureContext.h"
#include "app/core/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quillora::app {

namespace {

// Largest size a size box takes; bigger values could not be drawn in any case.
constexpr int kMaxFontSize = 999;

// A titled group with a tight vertical layout; callers add their widgets through g->layout(), so
// the layout must stay a QVBoxLayout for the cast in the constructor.
QGroupBox* group(const QString& title, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(6, 2, 6, 4);
    l->setSpacing(0);
    return g;
}

// A group of texts: a line that starts with "・" begins a paragraph, the lines after it
// continue it; paragraphs wrap at the group's width, whatever the font's width.
QGroupBox* textGroup(const QString& title, QWidget* parent, std::initializer_list<const char*> lines) {
    QGroupBox* g = group(title, parent);
    QStringList paragraphs;
    for (const char* line : lines) {
        const QString text = QString::fromUtf8(line);
        // The first line always opens a paragraph, even without the mark, and continuation lines
        // are joined with no separator. For example, the three lines of the screen group give two
        // labels: lines one and two joined, then line three.
        if (paragraphs.isEmpty() || text.startsWith(QStringLiteral("・"))) paragraphs << text;
        else paragraphs.last() += text;
    }
    for (const QString& p : paragraphs) {
        auto* label = new QLabel(p, g);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        g->layout()->addWidget(label);
    }
    return g;
}

// An editable box that never adds what is typed to its list (fonts and sizes).
QComboBox* fontBox(QWidget* parent, const char* name) {
    auto* b = new QComboBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setEditable(true);
    // With NoInsert, typed text stays in the edit field only; the handlers read it from
    // currentText().
    b->setInsertPolicy(QComboBox::NoInsert);
    b->setMaxVisibleItems(16);
    return b;
}

QComboBox* sizeBox(QWidget* parent, const char* name) {
    QComboBox* b = fontBox(parent, name);
    // Each size box lists the same 26 fixed sizes; any other size from 1 to 999 can still be
    // typed.
    for (int n : TOptionFrm::TransferSizes()) b->addItem(QString::number(n));
    return b;
}

// One tab page: its widget and the column the groups stack in.
QVBoxLayout* newPage(QWidget*& page) {
    // The page is created without a parent; addTab later reparents it into the tab widget.
    page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(4);
    return l;
}

QCheckBox* check(QWidget* parent, const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// A check box whose caption wraps: the box and a label beside it; a click on the label is a
// click on the box.
class CaptionLabel : public QLabel {
public:
    // setBuddy lets the label's mnemonic move focus to the box; the click forwarding below is
    // separate from it.
    CaptionLabel(const QString& text, QCheckBox* box, QWidget* parent) : QLabel(text, parent), box_(box) {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setBuddy(box);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        // A disabled box, such as the sync box, ignores label clicks too, just as it ignores
        // clicks on itself.
        if (box_->isEnabled()) box_->click();
    }

private:
    QCheckBox* box_;
};

QWidget* wrappedCheck(QWidget* parent, QCheckBox* box, const char* text) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    // The box was created under another parent and is moved into the row, so the caller's pointer
    // stays valid while the row owns it.
    box->setParent(w);
    // The box itself has no caption (transRen_ is created with empty text), so the accessible name
    // carries the wrapped text.
    box->setAccessibleName(QString::fromUtf8(text));
    h->addWidget(box, 0, Qt::AlignTop);
    h->addWidget(new CaptionLabel(QString::fromUtf8(text), box, w), 1);
    return w;
}

// The typed number, or `old` when the text is no size a font can have.
int sizeOf(const QString& text, int old) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // For example, " 14 " gives 14, while "0", "1000", "12pt" or "" keep the old value, which the
    // handlers then write back into the box.
    return (ok && v >= 1 && v <= kMaxFontSize) ? v : old;
}

// Only the point size changes; family and style of the buffer's current font are kept.
void setBufferSize(QTextEdit* buffer, int size) {
    QFont f = buffer->font();
    f.setPointSize(size);
    buffer->setFont(f);
}

// Applies a box's text when an item is chosen or the typing is finished.
template <typename F>
void onBoxChange(QComboBox* box, QObject* ctx, F handler) {
    QObject::connect(box, &QComboBox::textActivated, ctx, handler);
    // Finishing the typing (Enter or leaving the field) passes the whole current text, so a value
    // that was typed but never chosen from the list still reaches the handler.
    QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, ctx,
                     [box, handler] { handler(box->currentText()); });
}

}  // namespace

const QList<int>& TOptionFrm::TransferSizes() {
    // The list is built once, on first call: 8 to 16 in steps of 1 (9 sizes), 18 to 36 in steps of
    // 2 (10 sizes), then 7 larger sizes, 26 in all, ascending.
    static const QList<int> sizes = [] {
        QList<int> s;
        for (int n = 8; n <= 16; ++n) s << n;
        for (int n = 18; n <= 36; n += 2) s << n;
        s << 38 << 42 << 48 << 56 << 72 << 80 << 96;
        return s;
    }();
    return sizes;
}

// ctx_ holds a copy of the context; every handler reaches the settings, variables, main window and
// transfer buffers through it.
TOptionFrm::TOptionFrm(const FeatureContext& ctx) : QDialog(ctx.window), ctx_(ctx) {
    setObjectName(QStringLiteral("OptionFrm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont f(appFonts().japanese);
    f.setPixelSize(13);
    setFont(f);
    // The starting size is the width and height that the shrink or grow calculation at the end of
    // the constructor works from.
    setFixedSize(514, 451);  // grown below when the texts need more room in this font

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    top->addWidget(pages_, 1);

    // --- 画面と入力 -------------------------------------------------------------------------
    QWidget* p1 = nullptr;
    QVBoxLayout* l1 = newPage(p1);
    QGroupBox* screen =
        textGroup(QStringLiteral("画面"), p1,
                  {"・「下伸び」にチェックが入った状態で画面を大きくすると単語リストが伸びます。",
                   "チェックを外して大きくすると入力エリアが伸びます。練習問題時は自動解除です。",
                   "・発音記号と発音カナは1行発音エリアで入力します。「カナ」チェックで切替可能。"});
    l1->addWidget(screen);
    auto* fonts = new QGroupBox(QStringLiteral("表示フォント"), p1);
    auto* fg = new QGridLayout(fonts);
    fg->setContentsMargins(8, 4, 8, 6);
    ipaFont_ = fontBox(fonts, "IPAFontBox");
    kanaFont_ = fontBox(fonts, "KanaFontBox");
    fg->addWidget(new QLabel(QStringLiteral("発音記号"), fonts), 0, 0);
    fg->addWidget(ipaFont_, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("フォントサイズ： 16"), fonts), 0, 2);
    fg->addWidget(new QLabel(QStringLiteral("発音カナ"), fonts), 1, 0);
    fg->addWidget(kanaFont_, 1, 1);
    fg->addWidget(new QLabel(QStringLiteral("フォントサイズ： 14"), fonts), 1, 2);
    fg->setColumnStretch(1, 1);
    l1->addWidget(fonts);
    QGroupBox* ime = textGroup(QStringLiteral("IMEの概要と切替"), p1,
                               {"・基本はMicrosoftの各国語のIMEを呼出しします。Corvaletteは私どもの作った",
                                "IMEで日本語IMEのままアクセント記号付き文字など特殊文字を入力できます。",
                                "・メインメニューの「IME選択」で、いつでも切り替えられます。"});
    auto* jpLine = new QHBoxLayout;
    jpLine->addWidget(new QLabel(QStringLiteral("・日本語入力にMicrosoft IME以外を使う場合 →"), ime));
    otherJp_ = check(ime, "OtherJpBox", "起動前のIMEを使う");
    jpLine->addWidget(otherJp_);
    jpLine->addStretch(1);
    // The cast relies on group(), through textGroup(), having given the box a QVBoxLayout.
    static_cast<QVBoxLayout*>(ime->layout())->addLayout(jpLine);
    l1->addWidget(ime);
    l1->addStretch(1);
    pages_->addTab(p1, QStringLiteral("画面と入力"));

    // --- 転送 -------------------------------------------------------------------------------
    QWidget* p2 = nullptr;
    QVBoxLayout* l2 = newPage(p2);
    QGroupBox* outline =
        textGroup(QStringLiteral("概要"), p2,
                  {"・「自動貼り付け」にチェックを入れ転送先の入力エリアをクリックし転送ボタンを押す",
                   "と転送可能です。発音記号も転送可能。入力エリアのクリックで切替ができます。",
                   "・下のフォントサイズ同期チェックを外すと、入力フォントと別の文字サイズで転送可能。",
                   "入力は大きめな文字サイズで間違いなく文を作りたい方向けのオプションです。"});
    l2->addWidget(outline);
    auto* sizes = new QGroupBox(QStringLiteral("転送フォントサイズ"), p2);
    auto* sg = new QGridLayout(sizes);
    sg->setContentsMargins(8, 4, 8, 6);
    mainSize_ = sizeBox(sizes, "MainSizeBox");
    ipaSize_ = sizeBox(sizes, "IPASizeBox");
    kanaSize_ = sizeBox(sizes, "KanaSizeBox");
    const QString names[3] = {QStringLiteral("メインフォント"), QStringLiteral("発音記号フォント"),
                              QStringLiteral("発音カナフォント")};
    QComboBox* boxes[3] = {mainSize_, ipaSize_, kanaSize_};
    for (int i = 0; i < 3; ++i) {
        sg->addWidget(new QLabel(names[i], sizes), 0, i);
        sg->addWidget(boxes[i], 1, i);
    }
    // The empty caption is intentional: wrappedCheck supplies the visible text as a wrapping label
    // beside the box.
    transRen_ = check(sizes, "TransRenBox", "");
    sg->addWidget(wrappedCheck(sizes, transRen_,
                               "フォントサイズ同期（メインフォントの転送と入力フォントサイズと同じにする）"),
                  2, 0, 1, 3);
    l2->addWidget(sizes);
    auto* transOpt = group(QStringLiteral("転送オプション"), p2);
    transClear_ = check(transOpt, "TransClearBox", "転送後 入力エリアをクリアする");
    transOpt->layout()->addWidget(transClear_);
    l2->addWidget(transOpt);
    l2->addStretch(1);
    pages_->addTab(p2, QStringLiteral("転送"));

    // --- 単語帳 -------------------------------------------------------------------------------
    QWidget* p3 = nullptr;
    QVBoxLayout* l3 = newPage(p3);
    QGroupBox* wbOutline =
        textGroup(QStringLiteral("概要"), p3,
                  {"・単語帳はUnicodeのテキストファイルですので、メモ帳などでも見ることができます。",
                   "・単語帳は、作成時に「語彙力増強」「空欄補充」「作文問題」に分類しますが",
                   "通常は「語彙力増強」をお選びください。発音記号欄が唯一使えます。"});
    l3->addWidget(wbOutline);
    QGroupBox* wbOpt = group(QStringLiteral("オプション"), p3);
    resetInput_ = check(wbOpt, "ResetInputBox", "単語リストで、入力エリアをクリアしてからアイテム入力");
    regClear_ = check(wbOpt, "RegClearBox", "単語登録後、入力エリアをクリアする");
    lastVisible_ = check(wbOpt, "LastVisibleBox", "単語帳ロード時、最後のアイテムを表示する");
    // These three boxes stack in the order given, under the option group of the word-book page.
    for (QCheckBox* c : {resetInput_, regClear_, lastVisible_}) wbOpt->layout()->addWidget(c);
    l3->addWidget(wbOpt);
    QGroupBox* wbPoint =
        textGroup(QStringLiteral("ポイント"), p3,
                  {"・発音記号でなく「対応英語」を単語帳の項目にしたい場合、主画面右の「英代替」",
                   "にチェックを入れて下さい。問題タイプが語彙力増強のとき有効になります。",
                   "・単語リスト上の単語の移動は、マウスのDrag&Dropで可能です。大きな編集を伴う",
                   "場合は、メインメニュー[単語帳]-[メモ帳で単語帳を編集する]をお選びください。"});
    l3->addWidget(wbPoint);
    l3->addStretch(1);
    pages_->addTab(p3, QStringLiteral("単語帳"));

    // --- 練習問題 -----------------------------------------------------------------------------
    QWidget* p4 = nullptr;
    QVBoxLayout* l4 = newPage(p4);
    QGroupBox* exOutline =
        textGroup(QStringLiteral("概要"), p4,
                  {"・単語帳の問題タイプに応じて、問題の提示方法を変更します。",
                   "・全登録単語をランダム化し、10問区切りでRoundと呼び1問10点で採点します。",
                   "・１ラウンド終了したら、次のラウンドに移行するか聞いてきます。重複はありません。",
                   "・登録単語が10問に満たない場合、重複して10問を作り提示します。"});
    l4->addWidget(exOutline);
    QGroupBox* exOpt = group(QStringLiteral("オプション"), p4);
    hintKana_ = check(exOpt, "HintKanaBox", "ヒントに発音カナを表示");
    exOpt->layout()->addWidget(hintKana_);
    l4->addWidget(exOpt);
    QGroupBox* exPoint =
        textGroup(QStringLiteral("ポイント"), p4,
                  {"・解答中、登録単語に間違いを見つけた時、判定の下の編集ボタンで変更可能です。",
                   "・解答後、単語の備考欄を参照したい場合、備考ボタンを押して下さい。",
                   "・このソフトはフォントにこだわりがあるので、フォントを変更すると解答欄も変わります。",
                   "（ただし、フォントの変更は単語リスト表示時に変更する必要があります）"});
    l4->addWidget(exPoint);
    l4->addStretch(1);
    pages_->addTab(p4, QStringLiteral("練習問題"));

    auto* buttons = new QHBoxLayout;
    reset_ = new QPushButton(QStringLiteral("すべてを初期値にする"), this);
    reset_->setObjectName(QStringLiteral("ResetButton"));
    reset_->setAutoDefault(false);
    close_ = new QPushButton(QStringLiteral("閉じる"), this);
    close_->setObjectName(QStringLiteral("CloseButton"));
    close_->setDefault(true);
    buttons->addWidget(reset_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    top->addLayout(buttons);

    // Handlers run on every change of state, by the user or by the opening, as a click would.
    Settings& s = ctx_.settings;
    auto bind = [this](QCheckBox* box, bool& var) {
        // var refers to a member of the settings object, so a toggle changes the setting at once,
        // without waiting for the dialog to close.
        connect(box, &QCheckBox::toggled, this, [&var](bool on) { var = on; });
    };
    bind(otherJp_, s.OtherJpFlg);
    bind(transClear_, s.TransClearFlg);
    bind(resetInput_, s.ResetInputFlg);
    bind(regClear_, s.RegClearFlg);
    bind(lastVisible_, s.LastVisibleFlg);
    bind(hintKana_, s.HintKanaFlg);
    // The sync box needs more than a flag, since it also resizes the main transfer buffer and
    // locks the main size box, so it gets a full handler.
    connect(transRen_, &QCheckBox::toggled, this, &TOptionFrm::TransRenClick);
    onBoxChange(mainSize_, this, [this](const QString& t) { MainSizeChange(t); });
    onBoxChange(ipaSize_, this, [this](const QString& t) { IPASizeChange(t); });
    onBoxChange(kanaSize_, this, [this](const QString& t) { KanaSizeChange(t); });
    onBoxChange(ipaFont_, this, [this](const QString& t) { IPAFontChange(t); });
    onBoxChange(kanaFont_, this, [this](const QString& t) { KanaFontChange(t); });
    connect(reset_, &QPushButton::clicked, this, &TOptionFrm::ResetClick);
    // Close accepts; done() below still runs for Close, Escape and the title-bar close button
    // alike.
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    // The texts were laid out for a narrow Windows font; a wider one wraps them into more
    // lines. Keep the width and grow the height until every page shows all of its texts.
    const int pageWidth = 514 - 2 * 6 - 8;
    int need = 0;
    for (int i = 0; i < pages_->count(); ++i) {
        QLayout* l = pages_->widget(i)->layout();
        need = std::max(
            need, l->hasHeightForWidth() ? l->totalHeightForWidth(pageWidth) : l->totalSizeHint().height());
    }
    const int extra =
        need - (451 - 6 - 6 - pages_->tabBar()->sizeHint().height() - 8 - reset_->sizeHint().height() - 6);
    if (extra > 0) setFixedSize(514, 451 + extra);
}

void TOptionFrm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // shown_ keeps FormShow to the first show, so a show after hiding does not reset the page, the
    // position or the boxes.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TOptionFrm::FormShow() {
    setWindowTitle(QStringLiteral("オプション"));
    // Centred on the main window.
    const QRect m = ctx_.window->frameGeometry();
    // Centres the dialog on the main window's frame each time FormShow runs, after the fixed size
    // is known.
    move(m.x() + (m.width() - frameGeometry().width()) / 2,
         m.y() + (m.height() - frameGeometry().height()) / 2);
    pages_->setCurrentIndex(0);

    Settings& s = ctx_.settings;
    MainFrmVars& v = ctx_.vars;
    QStringList families;
    for (const QString& fam : QFontDatabase::families()) {
        // Families whose names start with '@' are left out of both font lists.
        if (!fam.startsWith(QLatin1Char('@'))) families << fam;
    }
    families.sort(Qt::CaseInsensitive);
    for (QComboBox* b : {ipaFont_, kanaFont_}) {
        // Refilling a box can change its current text; blocking keeps the font handlers from
        // applying a font during the refill.
        QSignalBlocker block(b);
        b->clear();
        b->addItems(families);
    }
    {
        // All five boxes are set without signals, so opening the dialog changes no font or buffer
        // size.
        QSignalBlocker b1(ipaFont_), b2(kanaFont_), b3(mainSize_), b4(ipaSize_), b5(kanaSize_);
        ipaFont_->setEditText(qs(s.UsrIPAFont));
        kanaFont_->setEditText(v.UsrKanaFont);
        mainSize_->setEditText(QString::number(s.TransMainFontSize));
        ipaSize_->setEditText(QString::number(v.TransIPAFontSize));
        kanaSize_->setEditText(QString::number(v.TransKanaFontSize));
    }
    // Setting a box runs its handler, which stores the same value again.
    otherJp_->setChecked(s.OtherJpFlg);
    transRen_->setChecked(s.TransRenFlg);
    // setChecked emits toggled only when the state changes; with the flag false the box stays
    // unchecked and emits nothing, so the call here makes sure the buffer size, the main size
    // box's enabled state and its text are applied in every case.
    TransRenClick(s.TransRenFlg);
    transClear_->setChecked(s.TransClearFlg);
    resetInput_->setChecked(s.ResetInputFlg);
    regClear_->setChecked(s.RegClearFlg);
    lastVisible_->setChecked(s.LastVisibleFlg);
    hintKana_->setChecked(s.HintKanaFlg);
    // Focus on Close makes Enter close the dialog instead of landing in a size box.
    close_->setFocus(Qt::OtherFocusReason);
}

void TOptionFrm::TransRenClick(bool checked) {
    Settings& s = ctx_.settings;
    s.TransRenFlg = checked;
    if (checked) {
        // When synced, the stored transfer size follows the input size, so unchecking later starts
        // from the same value the input area uses.
        s.TransMainFontSize = s.UsrMainFontSize;
        setBufferSize(ctx_.transfer.RichBuffer, s.UsrMainFontSize);
    } else {
        setBufferSize(ctx_.transfer.RichBuffer, s.TransMainFontSize);
    }
    // The main size box can only be edited while sync is off.
    mainSize_->setEnabled(!checked);
    {
        // Blocked so that rewriting the box does not re-enter MainSizeChange.
        QSignalBlocker b(mainSize_);
        mainSize_->setEditText(QString::number(s.TransMainFontSize));
    }
    // Called on both branches, after the flag and the sizes are stored.
    ctx_.UpdateTransferLabel();
}

void TOptionFrm::MainSizeChange(const QString& text) {
    Settings& s = ctx_.settings;
    s.TransMainFontSize = sizeOf(text, s.TransMainFontSize);
    // The stored value changes even while synced, but the buffer then keeps the input size; the
    // typed size only takes effect once sync is off.
    setBufferSize(ctx_.transfer.RichBuffer, s.TransRenFlg ? s.UsrMainFontSize : s.TransMainFontSize);
    QSignalBlocker b(mainSize_);
    // Writes back the normalised number, so invalid text is replaced by the kept value.
    mainSize_->setEditText(QString::number(s.TransMainFontSize));
}

void TOptionFrm::applyIPABufferSize() {
    const MainFrmVars& v = ctx_.vars;
    // The IPA transfer buffer holds either notation, so KanaFlg decides which stored size applies;
    // changing the size of the notation not in use only stores it.
    setBufferSize(ctx_.transfer.IPABuffer, ctx_.settings.KanaFlg ? v.TransKanaFontSize : v.TransIPAFontSize);
}

void TOptionFrm::IPASizeChange(const QString& text) {
    MainFrmVars& v = ctx_.vars;
    v.TransIPAFontSize = sizeOf(text, v.TransIPAFontSize);
    applyIPABufferSize();
    QSignalBlocker b(ipaSize_);
    ipaSize_->setEditText(QString::number(v.TransIPAFontSize));
}

void TOptionFrm::KanaSizeChange(const QString& text) {
    MainFrmVars& v = ctx_.vars;
    v.TransKanaFontSize = sizeOf(text, v.TransKanaFontSize);
    applyIPABufferSize();
    QSignalBlocker b(kanaSize_);
    kanaSize_->setEditText(QString::number(v.TransKanaFontSize));
}

void TOptionFrm::IPAFontChange(const QString& text) {
    // Empty text, such as a cleared edit field, leaves the stored font alone.
    if (text.isEmpty()) return;
    Settings& s = ctx_.settings;
    s.UsrIPAFont = u16(text);
    // The input edit and IPA buffer only take the IPA font while kana mode is off; otherwise the
    // font is just stored for later.
    if (!s.KanaFlg) {
        QFont f = ctx_.Edit1->font();
        f.setFamily(text);
        ctx_.Edit1->setFont(f);
        // The IPA transfer carries the IPA font too.
        QFont bf = ctx_.transfer.IPABuffer->font();
        bf.setFamily(text);
        ctx_.transfer.IPABuffer->setFont(bf);
    }
    // Repaints the word list so it draws again with the current fonts.
    ctx_.wordBooks.ListView2()->viewport()->update();
}

void TOptionFrm::KanaFontChange(const QString& text) {
    if (text.isEmpty()) return;
    ctx_.vars.UsrKanaFont = text;
    // The reverse of the IPA case: only in kana mode does the input edit take the kana font at
    // once.
    if (ctx_.settings.KanaFlg) {
        QFont f = ctx_.Edit1->font();
        f.setFamily(text);
        ctx_.Edit1->setFont(f);
    }
    ctx_.wordBooks.ListView2()->viewport()->update();
}

void TOptionFrm::ResetClick() {
    // Resets the settings with the screen's horizontal DPI and the default main and IPA font
    // names, then lets the context reapply the initial values to the main window.
    ResetToInitialValues(ctx_.settings, logicalDpiX(), u16(ctx_.vars.SysMainFont), u16(appFonts().ipa));
    ctx_.SetInitValue();
    // The boxes of this dialog keep what they show; reopening shows the reset values.
}

void TOptionFrm::done(int r) {
    // Back in the input area: its layout and the transfer-target label.
    ctx_.Memo1Enter();
    QDialog::done(r);
}

void WireOptions(const FeatureContext& ctx) {
    // ctx is captured by value; each run of the command builds a fresh dialog, runs it modally and
    // destroys it when the lambda returns, so every opening fills its boxes from the current
    // settings.
    ctx.bindCommand(MainFrmIds::CmdOptions, [ctx] {
        TOptionFrm dlg(ctx);
        dlg.exec();
    });
}

}  // namespace quillora::app
