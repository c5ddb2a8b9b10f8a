/*
 * Builds and runs the program's main window. The constructor creates the actions, menus, two tool
 * bars, the split central area and the status bar, then FormCreate loads the settings, bounds the
 * window values and sets up the controls. The first show runs FormShow, which pushes the settings
 * into the controls through their toggled handlers, places the window and emits signals that other
 * code answers (word books, input method, fonts). Each command is a QAction that stays disabled
 * until bindCommand gives it a handler, and setCommandEnabled cannot enable an unbound one. An
 * application-wide event filter handles F3, F8 and F12, follows which field is entered and applies
 * deferred splitter heights; closeEvent restores the keyboard layout and writes the geometry and
 * column widths back to the settings file.
 */
#include "app/TMainFrm.h"
#include "common/qt/qt_text.h"
#include "thai_input/core/UKeybdTables.h"

#include "app/AppFonts.h"
#include "app/TextFile.h"
#include "app/core/install.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace quillora::app {

namespace {

// The title set at the end of FormShow; the auto-paste box's handler puts back the plain
// "Quillora" title when auto-paste is turned off.
const QString kCaption = QStringLiteral("Quillora （F3キーでタイ語キーボードと日本語IMEを切替可能、トグル）");

// Largest point size the input area accepts; bigger values could not be drawn in any case.
constexpr int kMaxFontSize = 999;

// A status panel that shows a text too long for it shortened in the middle, so both its
// beginning and its end (the folder's total) stay readable; text() and the tip keep it whole.
class TElidedPanel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The frame is drawn first, then the text into the contents rectangle, elided to the space
    // left. The label's own text is never shortened, so text() and a tool tip still give the whole
    // path. For example, a 40-character path in room for about 20 keeps its start and its end with
    // an ellipsis between them.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFrame(&p);
        // The 2-pixel inset on each side, beyond the margin, keeps the first and last glyphs off
        // the frame line.
        const QRect r = contentsRect().adjusted(margin() + 2, 0, -margin() - 2, 0);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()));
    }
};

// Maps the main charset to a font-database writing system for the narrowed font list. Any other
// charset gives Any, so the narrowed list then offers the families of every writing system.
QFontDatabase::WritingSystem writingSystemFor(int charset) {
    switch (charset) {
    case ThaiCharset: return QFontDatabase::Thai;
    case ShiftJisCharset: return QFontDatabase::Japanese;
    case AnsiCharset: return QFontDatabase::Latin;
    default: return QFontDatabase::Any;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLamp

TLamp::TLamp(QWidget* parent) : QWidget(parent) { setFixedSize(18, 18); }

// An unchanged colour causes no repaint, so callers can set the lamp on every text change without
// extra cost.
void TLamp::setColor(const QColor& c) {
    if (c == color_) return;
    color_ = c;
    update();
}

// The 1.5-pixel inset keeps the whole of the 1-pixel antialiased black outline inside the fixed
// 18x18 widget.
void TLamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(color_);
    p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

// ---------------------------------------------------------------------------------------------
// Construction

TMainFrm::TMainFrm(platform::Platform& platform, Dialogs& dialogs, Folders& folders, QWidget* parent)
    : QMainWindow(parent), platform_(platform), dialogs_(dialogs), folders_(folders) {
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("Quillora"));
    // Child widgets inherit this 15-pixel Japanese font unless they set their own, as the memo,
    // the line edit and the buffers later do.
    QFont windowFont(appFonts().japanese);
    windowFont.setPixelSize(15);
    setFont(windowFont);

    // The design: every control exists, every box unchecked, before the creation handler runs.
    buildActions();
    // buildActions must come before the other builders: menus, tool buttons and the central views
    // all look actions up through action(c). buildToolBar also records each button in
    // toolButtons_, which DefineCompo1 later uses to give the buttons their captions.
    buildMenus();
    buildToolBar();
    buildCentral();
    buildStatusBar();
    // The filter is installed on the application, so events of every object in every window pass
    // through eventFilter; the destructor removes it again.
    qApp->installEventFilter(this);  // key preview: the window sees keys before its controls
    // This first size is the design client size plus the menu bar. placeWindow later replaces it
    // with the stored outer size, or keeps it and centres the window when nothing is stored.
    resize(DesignClientWidth, DesignClientHeight + menuBar()->sizeHint().height());

    // Runs once, after every control exists and before any show, so it can fill the controls and
    // fonts from the settings file.
    FormCreate();
}

TMainFrm::~TMainFrm() {
    // If the application object is already gone at destruction, there is no filter left to remove.
    if (qApp) qApp->removeEventFilter(this);
}

void TMainFrm::buildActions() {
    struct Def {
        Command c;
        const char* text;
        QKeySequence key;
    };
    // Each entry gives a command, its menu text in UTF-8 and an optional shortcut. F3, F8 and F12
    // have no shortcut here because eventFilter reacts to those keys itself.
    const Def defs[] = {
        {CmdClear, "クリア", QKeySequence(Qt::Key_F2)},
        {CmdToggleKeyboard, "タイ語キーボード／日本語IME切替", QKeySequence()},  // F3: key handler
        {CmdRegister, "単語登録", QKeySequence(Qt::Key_F4)},
        {CmdEdit, "単語編集", QKeySequence(Qt::Key_F5)},
        {CmdSearch, "単語帳検索", QKeySequence(Qt::Key_F6)},
        {CmdPronunConv, "発音変換", QKeySequence(Qt::Key_F7)},
        {CmdLaboratory, "Laboratory（タイ語発音変換研究室）", QKeySequence()},  // F8: key handler
        {CmdTransfer, "転送", QKeySequence(Qt::Key_F9)},
        {CmdClose, "終了", QKeySequence()},  // F12: key handler
        {CmdAlphabetChart, "タイ文字表", QKeySequence()},
        {CmdFileOpen, "開く(&O)...", QKeySequence()},
        {CmdFileSave, "上書き保存(&S)", QKeySequence()},
        {CmdFileSaveAs, "名前を付けて保存(&A)...", QKeySequence()},
        {CmdFileClose, "閉じる(&C)", QKeySequence()},
        {CmdFileExit, "終了(&X)", QKeySequence()},
        {CmdEditUndo, "元に戻す(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {CmdEditCut, "切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {CmdEditCopy, "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {CmdEditPaste, "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {CmdEditSelectAll, "すべて選択(&A)", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {CmdEditDelete, "削除(&D)", QKeySequence(Qt::Key_Delete)},
        {CmdNewWordBook, "単語帳の新規作成", QKeySequence()},
        {CmdWordBookProperty, "単語帳のプロパティ変更", QKeySequence()},
        {CmdCloseWordBook, "単語帳を閉じる", QKeySequence()},
        {CmdDeleteWordBook, "単語帳を削除する", QKeySequence()},
        {CmdDeleteWord, "単語削除", QKeySequence()},
        {CmdEditWordBookInEditor, "メモ帳で単語帳を編集する（非推奨）", QKeySequence()},
        {CmdImeEnglish, "英語　日本語Microsoft IMEの半角英数", QKeySequence()},
        {CmdImeKedmanee, "タイ語　Kedmaneeキーボード　（推奨）", QKeySequence()},
        {CmdImePattachote, "タイ語　Pattachoteキーボード", QKeySequence()},
        {CmdOptions, "一般", QKeySequence()},
        {CmdCodeChecker, "コード値チェッカー（16進）", QKeySequence()},
        {CmdWordBookConverter, "単語帳変換ツール", QKeySequence()},
        {CmdIpaGuide, "発音記号入力方法", QKeySequence()},
        {CmdKanaTool, "ひらがなタイ文字変換ツール", QKeySequence()},
        {CmdHelp, "ヘルプ", QKeySequence()},
        {CmdVersion, "バージョン情報", QKeySequence()},
    };
    // Each action starts disabled; only bindCommand enables it, and setCommandEnabled refuses
    // until then. A window shortcut fires while any widget of this window has the focus.
    for (const Def& d : defs) {
        auto* a = new QAction(QString::fromUtf8(d.text), this);
        if (!d.key.isEmpty()) {
            a->setShortcut(d.key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        a->setEnabled(false);  // nothing works until it is bound
        actions_[d.c] = a;
    }
    actions_[CmdFileExit]->setStatusTip(QStringLiteral("アプリケーションを終了します"));
    // ImeMenuPopup sets the checks of these three items from s_.ImeIndex each time the menu opens;
    // nothing else keeps them current.
    for (Command c : {CmdImeEnglish, CmdImeKedmanee, CmdImePattachote}) actions_[c]->setCheckable(true);
    // The edit shortcuts belong to the focused field first: a text field takes them itself;
    // the menu items act on whichever field has the focus.
    for (Command c : {CmdEditUndo, CmdEditCut, CmdEditCopy, CmdEditPaste, CmdEditSelectAll, CmdEditDelete}) {
        // With a widget shortcut, the key only acts while a widget holding the action (here a menu
        // or the memo pop-up) has the focus. Ctrl+C and the like therefore reach the focused text
        // field unconsumed.
        actions_[c]->setShortcutContext(Qt::WidgetShortcut);
    }

    // What this window does itself.
    bindCommand(CmdClear, [this] { ClearAllExecute(); });
    // The close button and the File › Exit item both just close; closeEvent's closed_ flag stops
    // the save running twice when both a queued F12 and a click arrive.
    bindCommand(CmdClose, [this] { close(); });
    bindCommand(CmdFileExit, [this] { close(); });
    bindCommand(CmdFileOpen, [this] { OpenTextExecute(); });
    bindCommand(CmdFileSave, [this] { SaveTextExecute(); });
    bindCommand(CmdFileSaveAs, [this] { SaveAsTextExecute(); });
    bindCommand(CmdFileClose, [this] { CloseTextExecute(); });
    for (Command c : {CmdEditUndo, CmdEditCut, CmdEditCopy, CmdEditPaste, CmdEditSelectAll, CmdEditDelete}) {
        // c is captured by value, so each of the six lambdas passes its own command to editAction.
        bindCommand(c, [this, c] { editAction(c); });
    }
    // bindCommand has just enabled Close; it is turned off again until a text file is open.
    actions_[CmdFileClose]->setEnabled(false);  // enabled by a successful open or save
}

// Marks the command bound, so setCommandEnabled may enable it later, and enables it at once.
// Binding the same command twice connects a second handler, and each trigger then runs both.
void TMainFrm::bindCommand(Command c, std::function<void()> handler) {
    QAction* a = actions_.at(c);
    bound_.at(c) = true;
    // The handler is moved into the slot lambda; with this as the context object, the connection
    // ends when the window is destroyed.
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    a->setEnabled(true);
}

void TMainFrm::setCommandEnabled(Command c, bool enabled) {
    // Example: setCommandEnabled(CmdHelp, true) leaves Help disabled when nothing ever bound it,
    // because bound_ is false.
    actions_.at(c)->setEnabled(bound_.at(c) && enabled);
}

// Each menu with an aboutToShow hook has its items' states worked out just before it opens, from
// the open file, the memo, the word-book state or the IME index.
void TMainFrm::buildMenus() {
    QMenuBar* mb = menuBar();
    menuFile_ = mb->addMenu(QStringLiteral("ファイル(&F)"));
    menuFile_->addAction(action(CmdFileOpen));
    menuFile_->addAction(action(CmdFileSave));
    menuFile_->addAction(action(CmdFileSaveAs));
    menuFile_->addAction(action(CmdFileClose));
    menuFile_->addSeparator();
    menuFile_->addAction(action(CmdFileExit));
    connect(menuFile_, &QMenu::aboutToShow, this, &TMainFrm::FileMenuPopup);

    menuEdit_ = mb->addMenu(QStringLiteral("編集(&E)"));
    // While the Edit menu is open, its items reflect the focused widget. On hide they are all
    // enabled again, so a state from one opening does not stay behind once the menu closes.
    connect(menuEdit_, &QMenu::aboutToShow, this, [this] { updateEditActions(QApplication::focusWidget()); });
    connect(menuEdit_, &QMenu::aboutToHide, this, [this] { enableAllEditActions(); });
    for (Command c : {CmdEditUndo}) menuEdit_->addAction(action(c));
    menuEdit_->addSeparator();
    for (Command c : {CmdEditCut, CmdEditCopy, CmdEditPaste, CmdEditDelete}) menuEdit_->addAction(action(c));
    menuEdit_->addSeparator();
    menuEdit_->addAction(action(CmdEditSelectAll));
    menuEdit_->addSeparator();
    for (Command c : {CmdClear, CmdPronunConv, CmdTransfer}) menuEdit_->addAction(action(c));

    menuWordBook_ = mb->addMenu(QStringLiteral("単語帳(&W)"));
    for (Command c : {CmdNewWordBook, CmdWordBookProperty, CmdCloseWordBook, CmdDeleteWordBook, CmdRegister,
                      CmdEdit, CmdDeleteWord}) {
        menuWordBook_->addAction(action(c));
    }
    menuWordBook_->addSeparator();
    menuWordBook_->addAction(action(CmdSearch));
    menuWordBook_->addSeparator();
    menuWordBook_->addAction(action(CmdEditWordBookInEditor));
    menuWordBook_->addSeparator();
    // Only the "edit in editor" item depends on whether a word book is open; the other items are
    // enabled and disabled from outside this window.
    connect(menuWordBook_, &QMenu::aboutToShow, this, &TMainFrm::WordBookMenuPopup);

    menuIme_ = mb->addMenu(QStringLiteral("IME選択(&I)"));
    for (Command c : {CmdImeEnglish, CmdImeKedmanee, CmdImePattachote}) menuIme_->addAction(action(c));
    connect(menuIme_, &QMenu::aboutToShow, this, &TMainFrm::ImeMenuPopup);

    menuSettings_ = mb->addMenu(QStringLiteral("設定(&S)"));
    menuSettings_->addAction(action(CmdOptions));

    menuTool_ = mb->addMenu(QStringLiteral("ツール(&T)"));
    menuTool_->addAction(action(CmdLaboratory));
    menuTool_->addAction(action(CmdCodeChecker));
    menuTool_->addSeparator();
    for (Command c : {CmdWordBookConverter, CmdIpaGuide, CmdKanaTool}) menuTool_->addAction(action(c));
    connect(menuTool_, &QMenu::aboutToShow, this, &TMainFrm::ToolMenuPopup);

    menuHelp_ = mb->addMenu(QStringLiteral("ヘルプ(&H)"));
    menuHelp_->addAction(action(CmdHelp));
    menuHelp_->addAction(action(CmdVersion));
}

// Each button mirrors its action: a click triggers it, and every changed signal copies its enabled
// state. NoFocus keeps a click from taking the focus from the input field, so the field-entry
// logic in eventFilter is not disturbed.
void TMainFrm::buildToolBar() {
    auto makeButton = [this](Command c, QToolBar* bar) {
        auto* b = new QToolButton(bar);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumSize(44, 44);
        b->setFocusPolicy(Qt::NoFocus);
        QAction* a = action(c);
        b->setToolTip(a->text());
        // The button copies the action's state once at creation; from then on only the changed
        // connection below keeps the two in step.
        b->setEnabled(a->isEnabled());
        connect(b, &QToolButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        bar->addWidget(b);
        // Filled here and read by DefineCompo1, which finds each button by its action to set its
        // two-line caption.
        toolButtons_.insert(a, b);
        return b;
    };

    QToolBar* bar1 = addToolBar(QStringLiteral("コマンド"));
    bar1->setObjectName(QStringLiteral("ToolBar1"));
    bar1->setMovable(false);
    bar1->setFloatable(false);
    bar1->setMinimumHeight(48);
    for (Command c : {CmdClear, CmdRegister, CmdEdit, CmdSearch, CmdPronunConv, CmdAlphabetChart}) {
        makeButton(c, bar1);
    }
    bar1->addSeparator();
    auto* kanaLabel = new QLabel(QStringLiteral("カナ"), bar1);
    kanaLabel->setContentsMargins(4, 0, 2, 0);
    bar1->addWidget(kanaLabel);
    // The kana box switches the pronunciation line between kana and IPA through CheckBox4Click,
    // connected at the end of this method.
    checkBox4_ = new QCheckBox(bar1);
    checkBox4_->setObjectName(QStringLiteral("CheckBox4"));
    checkBox4_->setToolTip(QStringLiteral("1行発音エリアを発音カナ／発音記号で切替えます"));
    bar1->addWidget(checkBox4_);
    bar1->addSeparator();
    shape4_ = new TLamp(bar1);
    shape4_->setObjectName(QStringLiteral("Shape4"));
    shape4_->setToolTip(QStringLiteral("転送先インジケーター"));
    bar1->addWidget(shape4_);
    makeButton(CmdTransfer, bar1);
    checkBox5_ = new QCheckBox(QStringLiteral("自動貼付"), bar1);
    checkBox5_->setObjectName(QStringLiteral("CheckBox5"));
    checkBox5_->setToolTip(QStringLiteral("自動貼り付け"));
    bar1->addWidget(checkBox5_);
    auto* targetBox = new QWidget(bar1);
    auto* tl = new QVBoxLayout(targetBox);
    tl->setContentsMargins(4, 0, 4, 0);
    tl->setSpacing(0);
    tl->addWidget(new QLabel(QStringLiteral("転送対象"), targetBox));
    labeledEdit1_ = new QLineEdit(targetBox);
    labeledEdit1_->setObjectName(QStringLiteral("LabeledEdit1"));
    labeledEdit1_->setReadOnly(true);
    labeledEdit1_->setFocusPolicy(Qt::NoFocus);
    labeledEdit1_->setAlignment(Qt::AlignCenter);
    labeledEdit1_->setFixedWidth(120);
    labeledEdit1_->setToolTip(QStringLiteral("入力エリアのマウスクリックで転送対象を変えられます。"));
    QFont bf = labeledEdit1_->font();
    bf.setBold(true);
    labeledEdit1_->setFont(bf);
    tl->addWidget(labeledEdit1_);
    bar1->addWidget(targetBox);

    // The break puts the second tool bar on its own row under the first.
    addToolBarBreak();
    QToolBar* bar2 = addToolBar(QStringLiteral("表示"));
    bar2->setObjectName(QStringLiteral("ToolBar2"));
    bar2->setMovable(false);
    bar2->setFloatable(false);
    bar2->setMinimumHeight(48);
    label6_ = new QLabel(QStringLiteral("フォント"), bar2);
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->setContentsMargins(4, 0, 4, 0);
    bar2->addWidget(label6_);
    comboBox1_ = new QComboBox(bar2);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->setMinimumWidth(170);
    bar2->addWidget(comboBox1_);
    auto* sizeLabel = new QLabel(QStringLiteral("入力サイズ"), bar2);
    sizeLabel->setContentsMargins(8, 0, 4, 0);
    bar2->addWidget(sizeLabel);
    comboBox2_ = new QComboBox(bar2);
    comboBox2_->setObjectName(QStringLiteral("ComboBox2"));
    comboBox2_->setMinimumWidth(64);
    bar2->addWidget(comboBox2_);
    checkBox3_ = new QCheckBox(QStringLiteral("絞込み"), bar2);
    checkBox3_->setObjectName(QStringLiteral("CheckBox3"));
    checkBox3_->setToolTip(QStringLiteral("メイン言語の文字を持つフォントだけを表示します"));
    bar2->addWidget(checkBox3_);
    checkBox6_ = new QCheckBox(QStringLiteral("太字"), bar2);
    checkBox6_->setObjectName(QStringLiteral("CheckBox6"));
    bar2->addWidget(checkBox6_);
    // The expanding spacer pushes the close button to the right end of the second bar.
    auto* spacer = new QWidget(bar2);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar2->addWidget(spacer);
    makeButton(CmdClose, bar2);

    // Handlers run on every change of state, by the user or by the program, as a click would.
    connect(checkBox4_, &QCheckBox::toggled, this, &TMainFrm::CheckBox4Click);
    // Turning auto-paste off also forgets any destination: the found flag and the handle are
    // cleared, the lamp goes white and the title loses its extra text.
    connect(checkBox5_, &QCheckBox::toggled, this, [this](bool on) {
        s_.AutoPasteFlg = on;
        if (!on) {  // forget the destination
            v_.FindDestFlg = false;
            v_.DestWH = 0;
            shape4_->setColor(Qt::white);
            setWindowTitle(QStringLiteral("Quillora"));
        }
    });
    // The toggled value is dropped; CheckBox3Click reads the box's state itself.
    connect(checkBox3_, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    connect(checkBox6_, &QCheckBox::toggled, this, &TMainFrm::CheckBox6Click);
}

// The returned widget has no parent until a tab widget adopts it. The disabled label is drawn
// greyed out to show the page is unused.
QWidget* TMainFrm::makePlaceholder(const QString& text) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    auto* label = new QLabel(text, w);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setEnabled(false);
    l->addWidget(label);
    return w;
}

// Two columns: on the left a vertical splitter with the input panel above the lower page control;
// on the right a fixed-width column with the keyboard pages, the word-book panel and the
// catalogue.
void TMainFrm::buildCentral() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("CentralArea"));
    auto* h = new QHBoxLayout(central);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(4);

    // Left column: input panel, splitter, lower page control.
    panel3_ = new QWidget(central);
    panel3_->setObjectName(QStringLiteral("Panel3"));
    auto* left = new QVBoxLayout(panel3_);
    left->setContentsMargins(0, 0, 0, 0);
    splitter1_ = new QSplitter(Qt::Vertical, panel3_);
    splitter1_->setObjectName(QStringLiteral("Splitter1"));
    // Children may collapse, except the lower page control (set below), so only the input panel
    // can shrink to nothing, for example while the exercise tab takes the full height.
    splitter1_->setChildrenCollapsible(true);
    left->addWidget(splitter1_);

    panel4_ = new QWidget(splitter1_);
    panel4_->setObjectName(QStringLiteral("Panel4"));
    auto* p4 = new QVBoxLayout(panel4_);
    p4->setContentsMargins(0, 0, 0, 0);
    p4->setSpacing(2);
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    edit1_ = new QLineEdit(panel4_);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    shape1_ = new TLamp(panel4_);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setToolTip(QStringLiteral("発音変換の信頼度"));
    speedButton9_ = new QToolButton(panel4_);
    speedButton9_->setObjectName(QStringLiteral("SpeedButton9"));
    speedButton9_->setFocusPolicy(Qt::NoFocus);
    speedButton9_->setToolTip(action(CmdLaboratory)->text());
    speedButton9_->setEnabled(false);
    connect(speedButton9_, &QToolButton::clicked, action(CmdLaboratory), &QAction::trigger);
    // The Laboratory button follows its action's enabled state the same way the tool buttons do.
    connect(action(CmdLaboratory), &QAction::changed, speedButton9_,
            [this] { speedButton9_->setEnabled(action(CmdLaboratory)->isEnabled()); });
    line->addWidget(edit1_, 1);
    line->addWidget(shape1_);
    line->addWidget(speedButton9_);
    p4->addLayout(line);
    memo1_ = new QPlainTextEdit(panel4_);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    // A custom context menu lets memoPopup_ (this window's edit actions) replace the editor's
    // standard menu.
    memo1_->setContextMenuPolicy(Qt::CustomContextMenu);
    p4->addWidget(memo1_, 1);
    splitter1_->addWidget(panel4_);

    pageControl1_ = new QTabWidget(splitter1_);
    pageControl1_->setObjectName(QStringLiteral("PageControl1"));
    auto* listView2 = new QTreeWidget;
    // The view is kept as a plain tree-view pointer so installWordBookViews can put in another
    // tree view later.
    listView2_ = listView2;
    listView2->setObjectName(QStringLiteral("ListView2"));
    // Column 1 ("No") is narrow and column 6 is 1 pixel wide, so the last column is all but
    // hidden.
    listView2->setColumnCount(7);
    listView2->setHeaderLabels({QStringLiteral("英語"), QStringLiteral("No"), QStringLiteral("発音記号"),
                                QStringLiteral("発音カナ"), QStringLiteral("日本語"), QStringLiteral("備考"),
                                QStringLiteral("予備")});
    listView2->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    listView2->setColumnWidth(1, 50);
    listView2->setColumnWidth(6, 1);
    listView2->setRootIsDecorated(false);
    // Right-click shows the actions added to the view: register, edit, a separator and delete
    // word.
    listView2->setContextMenuPolicy(Qt::ActionsContextMenu);
    listView2->addAction(action(CmdRegister));
    listView2->addAction(action(CmdEdit));
    auto* sep2 = new QAction(listView2);
    sep2->setSeparator(true);
    listView2->addAction(sep2);
    listView2->addAction(action(CmdDeleteWord));
    pageControl1_->addTab(listView2, QStringLiteral("単語リスト"));
    exercisePage_ = makePlaceholder(QStringLiteral("練習問題はまだ使えません。"));
    exercisePage_->setObjectName(QStringLiteral("FExercises"));
    pageControl1_->addTab(exercisePage_, QStringLiteral("練習問題"));
    splitter1_->addWidget(pageControl1_);
    splitter1_->setCollapsible(1, false);
    // Before any show the splitter is not visible, so this call only sets the stretch factors and
    // marks editor stretch in v_.
    SetEditorStretch();  // the design: the word list keeps its height, the input area grows
    h->addWidget(panel3_, 1);

    // Right column: keyboard pages, word-book menu panel, catalogue.
    auto* right = new QWidget(central);
    right->setObjectName(QStringLiteral("RightColumn"));
    // The right column has a fixed width; every change of the window's width goes to the left
    // column.
    right->setFixedWidth(420);
    auto* r = new QVBoxLayout(right);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(2);
    pageControl2_ = new QTabWidget(right);
    pageControl2_->setObjectName(QStringLiteral("PageControl2"));
    pageControl2_->setFixedHeight(210);
    // Five placeholder keyboard pages with empty tab texts; DefineCompo1 names them, and
    // setKeyboardPage swaps real pages in at the same index.
    for (int i = 0; i < 5; ++i) {
        kbPages_[i] = makePlaceholder(QStringLiteral("このキーボードはまだ使えません。"));
        pageControl2_->addTab(kbPages_[i], QString());
    }
    r->addWidget(pageControl2_);

    auto* wb = new QFrame(right);
    wb->setObjectName(QStringLiteral("WordBookPanel"));
    wb->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(wb);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(2);
    auto* wbTitle = new QLabel(QStringLiteral("単語帳Menu"), wb);
    QFont tf = wbTitle->font();
    tf.setBold(true);
    wbTitle->setFont(tf);
    g->addWidget(wbTitle, 0, 0);
    newWBButton_ = new QPushButton(wb);
    newWBButton_->setObjectName(QStringLiteral("NewWordBookButton"));
    newWBButton_->setEnabled(false);
    connect(newWBButton_, &QPushButton::clicked, action(CmdNewWordBook), &QAction::trigger);
    connect(action(CmdNewWordBook), &QAction::changed, newWBButton_,
            [this] { newWBButton_->setEnabled(action(CmdNewWordBook)->isEnabled()); });
    g->addWidget(newWBButton_, 0, 1);
    auto* radios = new QHBoxLayout;
    const char* bookNames[] = {"bookA", "bookG", "bookS"};
    for (int i = 0; i < 3; ++i) {
        bookRadio_[i] = new QRadioButton(QString::fromLatin1(bookNames[i]), wb);
        bookRadio_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        radios->addWidget(bookRadio_[i]);
    }
    g->addLayout(radios, 0, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("クラス："), wb), 1, 0);
    comboBox4_ = new QComboBox(wb);
    comboBox4_->setObjectName(QStringLiteral("ComboBox4"));
    g->addWidget(comboBox4_, 1, 1);
    checkBox7_ = new QCheckBox(QStringLiteral("英代替"), wb);
    checkBox7_->setObjectName(QStringLiteral("CheckBox7"));
    checkBox7_->setToolTip(QStringLiteral("発音記号の名称に替え、「対応英語」を用います"));
    checkBox2_ = new QCheckBox(QStringLiteral("英和"), wb);
    checkBox2_->setObjectName(QStringLiteral("CheckBox2"));
    checkBox2_->setToolTip(QStringLiteral("チェックを外すと、最初の項目が日本語になります"));
    checkBox1_ = new QCheckBox(QStringLiteral("下伸び"), wb);
    checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
    checkBox1_->setToolTip(QStringLiteral("チェックを入れて画面を大きくすると単語リストが伸びます"));
    g->addWidget(checkBox7_, 1, 2);
    g->addWidget(checkBox2_, 1, 3);
    g->addWidget(checkBox1_, 1, 4);
    r->addWidget(wb);

    auto* listView1 = new QTreeWidget(right);
    listView1_ = listView1;
    listView1->setObjectName(QStringLiteral("ListView1"));
    listView1->setColumnCount(5);
    listView1->setHeaderLabels({QStringLiteral("タイトル"), QStringLiteral("ファイル名"),
                                QStringLiteral("グループ名"), QStringLiteral("個数"),
                                QStringLiteral("タイプ")});
    // Title, file name and group start at 100 pixels; count and type keep their default width and
    // are centred.
    for (int i = 0; i < 3; ++i) listView1->setColumnWidth(i, 100);
    listView1->headerItem()->setTextAlignment(3, Qt::AlignCenter);
    listView1->headerItem()->setTextAlignment(4, Qt::AlignCenter);
    listView1->setRootIsDecorated(false);
    listView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    listView1->addAction(action(CmdWordBookProperty));
    auto* sep1 = new QAction(listView1);
    sep1->setSeparator(true);
    listView1->addAction(sep1);
    listView1->addAction(action(CmdCloseWordBook));
    listView1->addAction(action(CmdDeleteWordBook));
    // The catalogue may shrink to its header on a small screen, so the keyboard and the
    // word-book panel above it stay whole.
    listView1->setMinimumHeight(44);
    // The catalogue takes the column's spare height (stretch 1); its minimum height of 44 lets it
    // shrink to its header on a small screen.
    r->addWidget(listView1, 1);
    h->addWidget(right);

    // Hidden copy buffers of the transfer.
    richBuffer_ = new QTextEdit(central);
    richBuffer_->setObjectName(QStringLiteral("RichBuffer"));
    ipaBuffer_ = new QTextEdit(central);
    ipaBuffer_->setObjectName(QStringLiteral("IPABuffer"));
    // The buffers are 1x1, hidden and without focus, so they never enter the tab order or the
    // field-entry tracking.
    for (QTextEdit* b : {richBuffer_, ipaBuffer_}) {
        b->setGeometry(0, 0, 1, 1);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }

    setCentralWidget(central);

    // Input area pop-up: the standard edit actions.
    memoPopup_ = new QMenu(this);
    // The memo pop-up holds the same action objects as the Edit menu, so its enabled states come
    // from the same setCommandEnabled calls.
    memoPopup_->addAction(action(CmdEditUndo));
    memoPopup_->addSeparator();
    for (Command c : {CmdEditCut, CmdEditCopy, CmdEditPaste, CmdEditDelete}) memoPopup_->addAction(action(c));
    memoPopup_->addSeparator();
    memoPopup_->addAction(action(CmdEditSelectAll));
    // For a scroll area the signal reports the position in viewport coordinates, so it is mapped
    // from the viewport, not from the editor.
    connect(memo1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { memoPopup_->exec(memo1_->viewport()->mapToGlobal(p)); });
    // Cut, copy and delete need a selection, paste something to paste, undo a step to undo.
    connect(memoPopup_, &QMenu::aboutToShow, this, [this] { updateEditActions(memo1_); });
    // As with the Edit menu, the items are enabled again after the pop-up closes, so its state
    // does not outlive it.
    connect(memoPopup_, &QMenu::aboutToHide, this, [this] { enableAllEditActions(); });

    // Any edit of the input text turns the conversion lamp white.
    connect(memo1_, &QPlainTextEdit::textChanged, this, [this] {
        shape1_->setColor(Qt::white);  // the last conversion no longer matches the text
    });
    connect(checkBox1_, &QCheckBox::toggled, this, &TMainFrm::CheckBox1Click);
    // The English-Japanese box and the English-substitute box each store their flag, then
    // recaption the word-list columns.
    connect(checkBox2_, &QCheckBox::toggled, this, [this](bool on) {
        s_.EiwaFlg = on;
        RedrawColumnsName();
    });
    connect(checkBox7_, &QCheckBox::toggled, this, [this](bool on) {
        s_.EnglishFlg = on;
        RedrawColumnsName();
    });
    // Dragging the splitter records the lower page's new height in the settings.
    connect(splitter1_, &QSplitter::splitterMoved, this, [this] { Splitter1Moved(); });
    connect(pageControl1_, &QTabWidget::currentChanged, this, &TMainFrm::PageControl1Change);
    // The class box and the book buttons belong to the word books (they choose its folder).
}

// Panel 0 is a fixed 180-pixel title panel. Panel 1 elides its text, and its Ignored size policy
// keeps a long path from widening the window: it gets whatever width is left.
void TMainFrm::buildStatusBar() {
    QStatusBar* sb = statusBar();
    const int widths[2] = {180, 600};
    for (int i = 0; i < 2; ++i) {
        statusPanel_[i] = i == 1 ? new TElidedPanel(sb) : new QLabel(sb);
        statusPanel_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusPanel_[i]->setFrameShape(QFrame::StyledPanel);
        if (i == 0) {
            statusPanel_[i]->setFixedWidth(widths[i]);
            sb->addWidget(statusPanel_[i]);
        } else {
            // The folder panel takes the rest of a wider window; a narrow one shortens the path.
            statusPanel_[i]->setMinimumWidth(0);
            statusPanel_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            sb->addWidget(statusPanel_[i], 1);
        }
    }
    // The word-book title panel starts with only its label; the folder panel is filled when the
    // word books are listed.
    statusPanel_[0]->setText(QStringLiteral("●単語帳ﾀｲﾄﾙ :"));
}

// ---------------------------------------------------------------------------------------------
// Creation handler

void TMainFrm::FormCreate() {
    // 1. the default Thai font of this system; 2. the layout active at start.
    v_.SysMainFont = appFonts().thai;
    // The keyboard layout active at start is kept so closeEvent can restore it. InitVars must run
    // before ReadRngFile because it replaces s_ as a whole; calling it afterwards would throw the
    // file's values away.
    v_.InitImeStr = qs(platform_.currentKeyboardLayoutName());
    // 3. variable defaults; 4. the engine's option defaults are YomiOptions's initialisers.
    InitVars();
    // 5. the settings file.
    ReadRngFile(folders_.SysFolder, s_, DesignPConHeight);
    {
        // A hand-edited file must not make the start crawl or put the window out of reach.
        const QScreen* scr = QGuiApplication::primaryScreen();
        // With no screen, a 1024x768 desktop is assumed. The checked values are copied back over
        // the file's, so later code only sees window values that SaneWindowValues returned.
        const QRect desk = scr ? scr->virtualGeometry() : QRect(0, 0, 1024, 768);
        const WindowValues w =
            SaneWindowValues(s_, kMaxFontSize, desk.left(), desk.top(), desk.width(), desk.height());
        s_.MainFrmLeft = w.left;
        s_.MainFrmTop = w.top;
        s_.MainFrmWidth = w.width;
        s_.MainFrmHeight = w.height;
        s_.UsrMainFontSize = w.fontSize;
        s_.TransMainFontSize = w.transFontSize;
    }
    // A class outside the six would name a folder that does not exist: take class 0.
    if (s_.ClassIndex < 0 || s_.ClassIndex > 5) s_.ClassIndex = 0;
    // The English IME selects the Latin charset, every other index Thai; the charset picks the
    // writing system of the narrowed font list.
    v_.MainCharset = (s_.ImeIndex == thai::kImeEnglish) ? AnsiCharset : ThaiCharset;
    // 6. the controls.
    DefineCompo1();
    // 7. the shipped data, once per data version.
    std::vector<CopyFailure> notInstalled;
    // The result is kept in installedOnCreate_. Any file that failed to copy brings one warning,
    // and the start goes on regardless.
    installedOnCreate_ = InstallCheck(folders_, DataVersion, &notInstalled);
    if (!notInstalled.empty())
        dialogs_.warning(this, QString::fromStdU16String(std::u16string(MsgInstallIncomplete)));
}

void TMainFrm::InitVars() {
    // s_ starts from the start settings built from the system Thai font, the design lower-page
    // height and the IPA font. A window rectangle of -1 means "not stored": placeWindow then takes
    // the current size and centres the window.
    s_ = MakeStartSettings(u16(v_.SysMainFont), DesignPConHeight, u16(appFonts().ipa));
    s_.MainFrmLeft = s_.MainFrmTop = s_.MainFrmWidth = s_.MainFrmHeight = -1;
    v_.DestWH = 0;
    v_.TSMainFlg = true;
    v_.ThaiInfoFlg = true;
    v_.FindDestFlg = false;
    v_.TextFname.clear();
    v_.MainLangName.clear();
    v_.IPAFont = appFonts().ipa;
    v_.KanaFont = appFonts().japanese;
    v_.UsrKanaFont = appFonts().japanese;
    // The transfer sizes for IPA and kana are fixed at 16 and 14 points; no control here changes
    // them.
    v_.TransIPAFontSize = 16;
    v_.TransKanaFontSize = 14;
    v_.UnderStretchFlg = false;
}

// The input area's font: the user's family, point size and bold flag from the settings, also used
// as the base of the transfer buffer's font.
QFont TMainFrm::memoFont() const {
    QFont f(qs(s_.UsrMainFont));
    f.setPointSize(s_.UsrMainFontSize);
    f.setBold(s_.BoldFlg);
    return f;
}

// Captions are looked up through toolButtons_; a command without a button is skipped without
// error.
void TMainFrm::DefineCompo1() {
    auto caption = [this](Command c, const QString& text) {
        if (QToolButton* b = toolButtons_.value(action(c))) b->setText(text);
    };
    caption(CmdClear, QStringLiteral("ｸﾘｱ\nF2"));
    caption(CmdRegister, QStringLiteral("登録\nF4"));
    caption(CmdEdit, QStringLiteral("編集\nF5"));
    caption(CmdPronunConv, QStringLiteral("変換\nF7"));
    caption(CmdClose, QStringLiteral("終了\nF12"));
    caption(CmdSearch, QStringLiteral("検索\nF6"));
    caption(CmdTransfer, QStringLiteral("転送\nF9"));
    caption(CmdAlphabetChart, QStringLiteral("コー\nカイ"));
    if (QToolButton* b = toolButtons_.value(action(CmdAlphabetChart))) b->setVisible(true);
    newWBButton_->setText(QStringLiteral("新規作成"));
    speedButton9_->setText(QStringLiteral("L"));

    edit1_->clear();
    // applyEdit1Mode sets the line edit and the IPA buffer for kana or IPA; the lines after it set
    // the buffer's font again to the same value.
    applyEdit1Mode();
    ipaBuffer_->clear();
    QFont ipaBufFont = s_.KanaFlg ? QFont(v_.KanaFont) : QFont(qs(s_.UsrIPAFont));
    ipaBufFont.setPointSize(s_.KanaFlg ? v_.TransKanaFontSize : v_.TransIPAFontSize);
    ipaBuffer_->setFont(ipaBufFont);

    memo1_->clear();
    memo1_->setFont(memoFont());
    // The vertical scroll bar is always shown, so the text width does not change when the text
    // starts to need one.
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richBuffer_->clear();
    QFont rf = memoFont();
    // The transfer buffer has the input font but the transfer point size, which may differ from
    // the input size unless TransRenFlg links them.
    rf.setPointSize(s_.TransMainFontSize);
    richBuffer_->setFont(rf);

    QPalette cp = listView1_->palette();
    cp.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
    cp.setColor(QPalette::Text, Qt::white);
    listView1_->setPalette(cp);
    listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Internal move lets the user reorder rows of the word list by dragging.
    listView2_->setDragEnabled(true);
    listView2_->setDragDropMode(QAbstractItemView::InternalMove);
    listView2_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView2_->setStyleSheet(
        QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0;"
                       " border-bottom: 1px solid #d0d0d0; }"));

    comboBox4_->clear();
    for (int i = 0; i < 6; ++i) comboBox4_->addItem(QStringLiteral("Class %1").arg(i));
    comboBox4_->setEditable(false);
    comboBox4_->setEnabled(true);

    comboBox1_->setEditable(true);
    comboBox1_->setInsertPolicy(QComboBox::NoInsert);
    comboBox1_->setMaxVisibleItems(12);
    comboBox1_->clear();
    // textActivated fires when an item is picked from the list or Enter is pressed in the box's
    // line edit.
    connect(comboBox1_, &QComboBox::textActivated, this, &TMainFrm::ComboBox1Change);
    // Leaving the box applies its text only when the user typed in it: the text shown may be
    // older than the current font (an input-method choice sets the font without the box).
    connect(comboBox1_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // fontBoxTextAtEntry_ is set on focus-in by eventFilter. Updating it after applying stops
        // a second editingFinished from applying again: typing "Tahoma" and pressing Enter, then
        // leaving, applies the font once.
        if (comboBox1_->currentText() == fontBoxTextAtEntry_) return;
        fontBoxTextAtEntry_ = comboBox1_->currentText();
        ComboBox1Change(comboBox1_->currentText());
    });

    comboBox2_->setEditable(true);
    comboBox2_->setInsertPolicy(QComboBox::NoInsert);
    comboBox2_->setMaxVisibleItems(16);
    comboBox2_->clear();
    for (int n : {8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24,
                  26, 28, 30, 32, 34, 36, 38, 42, 48, 56, 72, 80, 96}) {
        // Typed sizes outside this list are still accepted by ComboBox2Change if they lie between
        // 1 and the maximum.
        comboBox2_->addItem(QString::number(n));
    }
    connect(comboBox2_, &QComboBox::textActivated, this, &TMainFrm::ComboBox2Change);
    // Leaving the size box applies its text too; ComboBox2Change returns early when the value
    // equals the current size, so Enter followed by leaving applies it once.
    connect(comboBox2_->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { ComboBox2Change(comboBox2_->currentText()); });

    const QStringList tabs{QStringLiteral("小文字"), QStringLiteral("大文字"), QStringLiteral("Corvalette"),
                           QStringLiteral("FirstPage"), QStringLiteral("ShiftKey+")};
    // Tabs 0 to 4 take these names; FormShow or the input-method code then decides which of them
    // are visible.
    for (int i = 0; i < 5; ++i) pageControl2_->setTabText(i, tabs[i]);

    // The transfer-source field is yellow on black; Memo1Enter turns the text green when the
    // transfer size follows the input size.
    QPalette lp = labeledEdit1_->palette();
    lp.setColor(QPalette::Base, Qt::black);
    lp.setColor(QPalette::Text, Qt::yellow);
    labeledEdit1_->setPalette(lp);
}

// Replaces the two tree views with views supplied from outside. Each new view takes the old one's
// object name, context-menu policy and actions. The catalogue is swapped in its layout; the word
// list by removing tab 0 and inserting the new view there.
void TMainFrm::installWordBookViews(QTreeView* catalogue, QTreeView* wordList) {
    auto replace = [](QTreeView* old, QTreeView* view) {
        view->setObjectName(old->objectName());
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (QAction* a : old->actions()) {
            // Separators were created with the old view as parent; without moving them, the
            // deleteLater below would destroy them too. The shared command actions belong to the
            // window and are only added.
            if (a->parent() == old) a->setParent(view);  // the separators
            view->addAction(a);
        }
        old->deleteLater();
    };
    listView1_->parentWidget()->layout()->replaceWidget(listView1_, catalogue);
    replace(listView1_, catalogue);
    listView1_ = catalogue;
    // Removing tab 0 changes the current index, so the word-list tab is made current again only if
    // it was current before.
    const bool current = pageControl1_->currentIndex() == 0;
    pageControl1_->removeTab(0);
    pageControl1_->insertTab(0, wordList, QStringLiteral("単語リスト"));
    if (current) pageControl1_->setCurrentIndex(0);
    replace(listView2_, wordList);
    listView2_ = wordList;
}

// Swaps one keyboard page while keeping its tab text, visibility and selection; the old page is
// deleted later. Passing the page already there does nothing.
void TMainFrm::setKeyboardPage(KeyboardPage p, QWidget* page) {
    QWidget* old = kbPages_.at(p);
    if (old == page) return;
    const QString text = pageControl2_->tabText(p);
    const bool visible = pageControl2_->isTabVisible(p);
    const int current = pageControl2_->currentIndex();
    pageControl2_->removeTab(p);
    pageControl2_->insertTab(p, page, text);
    pageControl2_->setTabVisible(p, visible);
    if (current == p) pageControl2_->setCurrentIndex(p);
    kbPages_[p] = page;
    old->deleteLater();
}

// ---------------------------------------------------------------------------------------------
// Show handler

void TMainFrm::showEvent(QShowEvent* e) {
    // FormShow runs on the first show only. inFormShow_ lets placeWindow know it is called from
    // that show. When the window was placed before it was created, fitFrameWhenKnown polls up to
    // 40 times at 50 ms, about 2 seconds, for the frame size.
    QMainWindow::showEvent(e);
    if (!shown_) {
        shown_ = true;
        inFormShow_ = true;
        FormShow();
        inFormShow_ = false;
        if (placedBeforeCreate_) fitFrameWhenKnown(40);
    }
}

// SetInitValue writes the settings into the controls, so every handler connected in the
// constructor runs as if the user had clicked. The lower height is set again after listing the
// word books because before the splitter has a size it stays pending until a splitter resize
// applies it.
void TMainFrm::FormShow() {
    SetInitValue();
    SetInitStatus();
    emit listWordBooks();  // the word books list the folder and show its total
    setWindowTitle(kCaption);
    if (!v_.UnderStretchFlg) setLowerPageHeight(s_.CurrentPConHeight);

    // When outside code has connected to setupInputMethod, it sets up the keyboard pages and the
    // language. Otherwise the fallback below shows the lower and upper page of Latin or Thai.
    if (isSignalConnected(QMetaMethod::fromSignal(&TMainFrm::setupInputMethod))) {
        emit setupInputMethod(s_.ImeIndex);
    } else {
        // Until the input-method code is wired in, show the page pair of the selection.
        const bool latin = s_.ImeIndex == thai::kImeEnglish;
        // Only two of the five tabs stay visible: the Latin pair for the English IME, the Thai
        // pair otherwise.
        for (int i = 0; i < 5; ++i) {
            const bool show = latin ? (i == LatinLowerPage || i == LatinUpperPage)
                                    : (i == ThaiLowerPage || i == ThaiUpperPage);
            pageControl2_->setTabVisible(i, show);
        }
        pageControl2_->setCurrentIndex(latin ? LatinLowerPage : ThaiLowerPage);
        if (v_.MainLangName.isEmpty())
            v_.MainLangName = latin ? QStringLiteral("英語") : QStringLiteral("タイ語");
        UpdateTransferLabel();
    }
    // Recaptioned only after MainLangName is set, whichever branch set it.
    RedrawColumnsName();  // the captions name the main language just set up
    pageControl1_->setCurrentIndex(0);
    Memo1Enter();
    // Memo1Enter was called directly above, so the input area is the transfer source even if this
    // focus change comes before the window is active.
    memo1_->setFocus(Qt::OtherFocusReason);
    // The activation that follows the first show returns to this field: no second entry.
    focusAtDeactivation_ = memo1_;
}

// Margins are the difference between the frame and the inside. Example: frame (100,70) 820x640 and
// inside (108,100) 804x602 give left 8, top 30, right 8, bottom 8. Before the native window
// exists, or before the window system reports a frame, the result is empty.
QMargins TMainFrm::frameMarginsNow() const {
    if (!testAttribute(Qt::WA_WState_Created)) return {};
    const QRect f = frameGeometry(), g = geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// Before the window exists it is placed as SetInitValue would place it: then the window
// system puts its frame, not its inside, at the stored position.
void TMainFrm::setVisible(bool visible) {
    // With no native window yet the margins are zero, so placeWindow puts the inside at the stored
    // outer position; the flag makes showEvent correct this once the frame is known.
    if (visible && !shown_ && !testAttribute(Qt::WA_WState_Created)) {
        placeWindow();
        placedBeforeCreate_ = true;
    }
    QMainWindow::setVisible(visible);
}

// Example of the limit: a minimum height of 900 on an available height of 768 with top and bottom
// margins of 30 and 8 gives a minimum height of 730.
void TMainFrm::applyMinimumSize(const QMargins& m, const QRect& avail) {
    // Every control keeps its minimum: the window's own layout undercounts the tool bars
    // (their buttons are taller than the bars claim), so add up the parts. A screen too small
    // for that gets a minimum that still fits on it.
    layout()->activate();
    // Activating the layout first makes the size hints read below current.
    const int minW = std::max(minimumSizeHint().width(), centralWidget()->minimumSizeHint().width());
    // The menu bar may wrap at a narrow width; heightForWidth returns a value of 0 or less when it
    // does not apply, and then the plain size hint is used.
    const int menuH = menuBar()->heightForWidth(minW);
    int minH = centralWidget()->minimumSizeHint().height() + statusBar()->sizeHint().height() +
               (menuH > 0 ? menuH : menuBar()->sizeHint().height());
    // Only the window's own tool bars count, and hidden ones are skipped; each adds the larger of
    // its size hint and its minimum height.
    for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!bar->isHidden()) minH += std::max(bar->sizeHint().height(), bar->minimumHeight());
    }
    minH = std::max(minH, minimumSizeHint().height());
    setMinimumSize(std::min(minW, avail.width() - m.left() - m.right()),
                   std::min(minH, avail.height() - m.top() - m.bottom()));
}

// Stored values describe the outer rectangle; margins are subtracted for resize and added back
// when clamping.
void TMainFrm::placeWindow() {
    const QMargins m = frameMarginsNow();
    const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect avail = scr ? scr->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize sz = scr ? scr->geometry().size() : QSize(1024, 768);
    applyMinimumSize(m, avail);
    // The first show's own call, while the window system is framing the window where it was
    // placed before it was created: the size follows once the frame is known.
    if (inFormShow_ && placedBeforeCreate_ && m.isNull()) return;
    const int mw = m.left() + m.right(), mh = m.top() + m.bottom();

    // 1. size: the outer size, stored or taken from the window, at most the available area
    if (s_.MainFrmWidth == -1) s_.MainFrmWidth = width() + mw;
    if (s_.MainFrmHeight == -1) s_.MainFrmHeight = height() + mh;
    const int w = std::min(s_.MainFrmWidth, avail.width());
    const int h = std::min(s_.MainFrmHeight, avail.height());
    // Example: stored 1000x700, available 1920x1040, margins 16 and 38 make the inside 984x662.
    // The max with 1 keeps a positive size even when the margins exceed the stored size.
    resize(std::max(1, w - mw), std::max(1, h - mh));
    // 2. position of the frame: centred on the screen unless stored; the whole window on the
    // available area when it fits, the title bar always
    int left = s_.MainFrmLeft == -1 ? (sz.width() - s_.MainFrmWidth) / 2 : s_.MainFrmLeft;
    // Centring uses the whole screen size, not the available area. Example: screen width 1920,
    // outer width 1000 give left 460. A stored left of 1500 with an available right edge of 1919
    // is clamped to 920; a window wider than the area is put at its left edge.
    int top = s_.MainFrmTop == -1 ? (sz.height() - s_.MainFrmHeight) / 2 : s_.MainFrmTop;
    const int outerW = width() + mw, outerH = height() + mh;
    left = std::clamp(left, avail.left(), std::max(avail.left(), avail.right() + 1 - outerW));
    top = std::clamp(top, avail.top(), std::max(avail.top(), avail.bottom() + 1 - outerH));
    move(left, top);
}

// Stops once the window is closed or hidden. With no frame yet it tries again after 50 ms until
// triesLeft reaches 0 and then keeps the placement made before creation. A maximized, minimized or
// full-screen window is left alone.
void TMainFrm::fitFrameWhenKnown(int triesLeft) {
    if (closed_ || !isVisible()) return;
    if (frameMarginsNow().isNull()) {
        if (triesLeft > 0)
            QTimer::singleShot(50, this, [this, triesLeft] { fitFrameWhenKnown(triesLeft - 1); });
        return;
    }
    if (isMaximized() || isMinimized() || isFullScreen()) return;
    placedBeforeCreate_ = false;
    placeWindow();
}

void TMainFrm::SetInitValue() {
    // 1-2. size and position (the outer rectangle)
    placeWindow();
    // 3. lower page area
    if (!v_.UnderStretchFlg) setLowerPageHeight(s_.CurrentPConHeight);
    // 4. word-list column widths
    const std::array<std::pair<int, int>, 5> cols{{{0, s_.Lv2Column0Wd},
                                                   {2, s_.Lv2Column2Wd},
                                                   {3, s_.Lv2Column3Wd},
                                                   {4, s_.Lv2Column4Wd},
                                                   {5, s_.Lv2Column5Wd}}};
    // A negative stored width fits the column to its contents; columns 1 and 6 keep their design
    // widths.
    for (auto [col, w] : cols) {
        if (w < 0) listView2_->resizeColumnToContents(col);
        else listView2_->setColumnWidth(col, w);
    }
    // 5. fonts
    {
        // Signals are blocked so setting the box does not run ComboBox1Change. If the font is not
        // in the list, findText gives -1, no item is current, and the stored name still shows as
        // text.
        QSignalBlocker b(comboBox1_);
        // The box's current item is the shown font: leaving the box then finds nothing to
        // activate (an item other than the text shown would be applied on leaving).
        comboBox1_->setCurrentIndex(comboBox1_->findText(qs(s_.UsrMainFont)));
        comboBox1_->setEditText(qs(s_.UsrMainFont));
    }
    // When transfer size follows input size, the stored transfer size is brought into line before
    // the buffer's font is set.
    if (s_.TransRenFlg) s_.TransMainFontSize = s_.UsrMainFontSize;
    showSizeInBox();
    QFont rf = richBuffer_->font();
    rf.setPointSize(s_.TransMainFontSize);
    richBuffer_->setFont(rf);
    // 6. boxes and buttons; a change of state runs the box's handler.
    checkBox7_->setChecked(s_.EnglishFlg);
    // setChecked runs a handler only when the state changes. All boxes start unchecked, so a false
    // setting runs nothing; the font list is built by the explicit CheckBox3Click below whatever
    // the box's value.
    checkBox5_->setChecked(s_.AutoPasteFlg);
    checkBox4_->setChecked(s_.KanaFlg);
    comboBox4_->setCurrentIndex(s_.ClassIndex);
    // A book index other than 1 or 2 selects the first book; the class index was already limited
    // to 0 to 5 by FormCreate.
    const int book = (s_.BookIndex == 1 || s_.BookIndex == 2) ? s_.BookIndex : 0;
    bookRadio_[book]->setChecked(true);
    checkBox2_->setChecked(s_.EiwaFlg);
    checkBox6_->setChecked(s_.BoldFlg);
    checkBox3_->setChecked(s_.NarrowDownFlg);
    CheckBox3Click();
    checkBox1_->setChecked(v_.UnderStretchFlg);
}

// With EiwaFlg set, column 0 shows the main language and column 4 Japanese; cleared, the two swap.
// An empty language name reads as English. The model must have at least five columns.
void TMainFrm::RedrawColumnsName() {
    const QString lang = v_.MainLangName.isEmpty() ? QStringLiteral("英語") : v_.MainLangName;
    QAbstractItemModel* m = listView2_->model();
    m->setHeaderData(0, Qt::Horizontal, s_.EiwaFlg ? lang : QStringLiteral("日本語"));
    m->setHeaderData(4, Qt::Horizontal, s_.EiwaFlg ? QStringLiteral("日本語") : lang);
    m->setHeaderData(2, Qt::Horizontal,
                     s_.EnglishFlg ? QStringLiteral("対応英語") : QStringLiteral("発音記号"));
}

// After the first show only creating a new word book is offered; the other word-book and word
// commands stay off until code elsewhere enables them.
void TMainFrm::SetInitStatus() {
    setCommandEnabled(CmdNewWordBook, true);
    for (Command c :
         {CmdWordBookProperty, CmdDeleteWordBook, CmdCloseWordBook, CmdRegister, CmdEdit, CmdDeleteWord}) {
        setCommandEnabled(c, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Layout

int TMainFrm::lowerPageFullHeight() const { return splitter1_->height() - splitter1_->handleWidth(); }

// A height not yet applied is reported instead of the current widget height, so closeEvent saves
// the height that was asked for.
int TMainFrm::lowerPageHeight() const {
    return pendingLowerHeight_ >= 0 ? pendingLowerHeight_ : pageControl1_->height();
}

// A negative request is stored as 0.
void TMainFrm::setLowerPageHeight(int h) {
    pendingLowerHeight_ = std::max(0, h);
    applyPendingLowerHeight();
}

void TMainFrm::applyPendingLowerHeight() {
    // Waits until the splitter is visible and sized; eventFilter retries on each splitter resize.
    // Example: splitter 500 high with a 5-pixel handle gives 495. A request of 600 yields sizes
    // {0, 495}, one of 200 yields {295, 200}. The pending value is then cleared.
    if (pendingLowerHeight_ < 0 || !splitter1_->isVisible() || splitter1_->height() <= 0) return;
    const int total = lowerPageFullHeight();
    const int h = std::min(pendingLowerHeight_, total);
    splitter1_->setSizes({total - h, h});
    pendingLowerHeight_ = -1;
}

// Only which area takes a change of the window's height changes; the current heights stay.
void TMainFrm::SetUnderStretch() {
    // The sizes are read before the stretch factors change and written back afterwards, as long as
    // the splitter is showing.
    v_.UnderStretchFlg = true;
    const QList<int> sizes = splitter1_->sizes();
    splitter1_->setStretchFactor(0, 0);
    splitter1_->setStretchFactor(1, 1);
    if (splitter1_->isVisible()) splitter1_->setSizes(sizes);
}

void TMainFrm::SetEditorStretch() {
    v_.UnderStretchFlg = false;
    const QList<int> sizes = splitter1_->sizes();
    splitter1_->setStretchFactor(0, 1);
    splitter1_->setStretchFactor(1, 0);
    if (splitter1_->isVisible()) splitter1_->setSizes(sizes);
}

void TMainFrm::CheckBox1Click(bool checked) {
    if (checked) SetUnderStretch();
    else SetEditorStretch();
}

// Stored in the settings; closeEvent converts the final height through PConHeightToWrite before
// writing.
void TMainFrm::Splitter1Moved() { s_.CurrentPConHeight = pageControl1_->height(); }

// While the exercise tab is current, the lower page is set to the splitter's full height on every
// resize.
void TMainFrm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (pageControl1_->currentIndex() == 1) {
        // the exercise covers the input panel
        setLowerPageHeight(lowerPageFullHeight());
    }
}

// Returning to the word list from a full-height exercise page shrinks the lower page: by the
// animation hook when one is set, otherwise straight to the stored height. The exercise page
// disables the font box, stops any animation and forces editor stretch.
void TMainFrm::PageControl1Change(int index) {
    if (index == 0) {
        comboBox1_->setEnabled(true);
        if (pageControl1_->height() >= lowerPageFullHeight() && lowerPageFullHeight() > 0) {
            if (startShrinkAnimation) startShrinkAnimation();
            else setLowerPageHeight(s_.CurrentPConHeight);
        }
    } else if (index == 1) {
        comboBox1_->setEnabled(false);
        if (stopShrinkAnimation) stopShrinkAnimation();
        // Unchecking runs CheckBox1Click through toggled; if the box is already unchecked there is
        // no toggle, so the handler is called directly to reassert editor stretch.
        if (checkBox1_->isChecked()) checkBox1_->setChecked(false);  // runs the handler
        else CheckBox1Click(false);
    }
    // Listeners learn the new tab after this window has done its own changes.
    emit lowerPageChanged(index);
}

// ---------------------------------------------------------------------------------------------
// Fonts

void TMainFrm::LupFonts5() { CheckBox3Click(); }

// Rebuilds the font list with signals blocked, so clearing and refilling the box applies no font;
// the text shown before the rebuild is kept.
void TMainFrm::CheckBox3Click() {
    const QString keep = comboBox1_->currentText();
    QSignalBlocker block(comboBox1_);
    comboBox1_->clear();
    const bool narrow = checkBox3_->isChecked();
    QStringList names;
    if (narrow) {
        for (const QString& f : QFontDatabase::families(writingSystemFor(v_.MainCharset))) {
            // Narrowed, the list skips names starting with "@" or "$" and fonts that are not
            // scalable, and cuts each name to 32 characters.
            if (f.isEmpty() || f.startsWith(QLatin1Char('@')) || f.startsWith(QLatin1Char('$'))) continue;
            if (!QFontDatabase::isScalable(f)) continue;  // outline fonts only
            names << f.left(32);
        }
    } else {
        for (const QString& f : QFontDatabase::families()) {
            // Unnarrowed, every family except those starting with "@" is listed in full.
            if (!f.startsWith(QLatin1Char('@'))) names << f;
        }
    }
    names.sort(Qt::CaseInsensitive);
    comboBox1_->addItems(names);
    // If the kept text is not in the new list, no item is current, but the text is still shown.
    comboBox1_->setCurrentIndex(comboBox1_->findText(keep));
    comboBox1_->setEditText(keep);
    s_.NarrowDownFlg = narrow;
    // The label shows the count, for example "フォント57個" for 57 entries.
    label6_->setText(QStringLiteral("フォント%1個").arg(comboBox1_->count()));
}

// An empty name or the current font is ignored. Only the family changes in the memo and the
// transfer buffer; size and bold stay. The focus is read first, before any font change can move
// it.
void TMainFrm::ComboBox1Change(const QString& text) {
    const bool hadFocus = comboBox1_->hasFocus();
    if (text.isEmpty() || text == qs(s_.UsrMainFont)) return;
    s_.UsrMainFont = u16(text);
    QFont rf = richBuffer_->font();
    rf.setFamily(text);
    richBuffer_->setFont(rf);
    QFont mf = memo1_->font();
    mf.setFamily(text);
    memo1_->setFont(mf);
    listView2_->viewport()->update();
    // The keyboard pages lay themselves out again for the new font.
    for (QWidget* page : kbPages_) {
        // Each keyboard page is sent a resize event of its current size, which makes it run its
        // layout code with the new font.
        QResizeEvent re(page->size(), page->size());
        QCoreApplication::sendEvent(page, &re);
    }
    emit mainFontChanged();
    // Leaving the box by a click elsewhere keeps the focus where the user put it.
    if (hadFocus) memo1_->setFocus(Qt::OtherFocusReason);
}

void TMainFrm::ComboBox2Change(const QString& text) {
    const bool hadFocus = comboBox2_->hasFocus();
    bool ok = false;
    // Example: "  24 " gives 24 and is applied; "abc", "0" or "1000" are refused and the box shows
    // the current size again; a value equal to the current size changes nothing.
    const int value = text.trimmed().toInt(&ok);
    // Not a number, or no size a font can have: the current size stays.
    if (!ok || value < 1 || value > kMaxFontSize) {
        showSizeInBox();
        return;
    }
    if (value == s_.UsrMainFontSize) return;
    s_.UsrMainFontSize = value;
    showSizeInBox();
    if (s_.TransRenFlg) s_.TransMainFontSize = value;
    QFont rf = richBuffer_->font();
    rf.setPointSize(s_.TransMainFontSize);
    richBuffer_->setFont(rf);
    QFont mf = memo1_->font();
    mf.setPointSize(s_.UsrMainFontSize);
    memo1_->setFont(mf);
    // The transfer label shows the input size only while the input area is the source, so it needs
    // updating only then.
    if (v_.TSMainFlg) UpdateTransferLabel();
    emit mainFontChanged();
    if (hadFocus) memo1_->setFocus(Qt::OtherFocusReason);
}

// The list opens on the current size when it is one of its items.
void TMainFrm::showSizeInBox() {
    // A size outside the list, such as 17, leaves no item current, and the text "17" is shown.
    QSignalBlocker b(comboBox2_);
    const QString text = QString::number(s_.UsrMainFontSize);
    comboBox2_->setCurrentIndex(comboBox2_->findText(text));
    comboBox2_->setEditText(text);
}

// Bold applies to the input area and the transfer buffer, not to the pronunciation line or the IPA
// buffer.
void TMainFrm::CheckBox6Click(bool checked) {
    s_.BoldFlg = checked;
    QFont mf = memo1_->font();
    mf.setBold(checked);
    memo1_->setFont(mf);
    QFont rf = richBuffer_->font();
    rf.setBold(checked);
    richBuffer_->setFont(rf);
    emit mainFontChanged();
}

// ---------------------------------------------------------------------------------------------
// Pronunciation line and transfer source

void TMainFrm::applyEdit1Mode() {
    // The line edit gets 14 points for kana and 16 for IPA. The IPA buffer takes its sizes from
    // v_, which InitVars sets to the same values.
    QFont f = s_.KanaFlg ? QFont(v_.KanaFont) : QFont(qs(s_.UsrIPAFont));
    f.setPointSize(s_.KanaFlg ? 14 : 16);
    edit1_->setFont(f);
    // Kana is typed with the Japanese input method; IPA with plain Latin keys.
    edit1_->setAttribute(Qt::WA_InputMethodEnabled, s_.KanaFlg);
    QFont bf = s_.KanaFlg ? QFont(v_.KanaFont) : QFont(qs(s_.UsrIPAFont));
    bf.setPointSize(s_.KanaFlg ? v_.TransKanaFontSize : v_.TransIPAFontSize);
    ipaBuffer_->setFont(bf);
}

// The line's text and the lamp no longer match the new notation, so both are reset before the mode
// changes.
void TMainFrm::CheckBox4Click(bool checked) {
    edit1_->clear();
    shape1_->setColor(Qt::white);
    s_.KanaFlg = checked;
    applyEdit1Mode();
    UpdateTransferLabel();
}

// Example: with the input area as source, language "タイ語", TransRenFlg set and an input size of 20,
// the label reads "タイ語 20". With the line as source it reads "発音カナ 14" in kana mode, else "IPA
// 16".
void TMainFrm::UpdateTransferLabel() {
    QString text;
    if (v_.TSMainFlg) {
        text = v_.MainLangName + QStringLiteral(" ") +
               QString::number(s_.TransRenFlg ? s_.UsrMainFontSize : s_.TransMainFontSize);
    } else if (s_.KanaFlg) {
        text = QStringLiteral("発音カナ ") + QString::number(v_.TransKanaFontSize);
    } else {
        text = QStringLiteral("IPA ") + QString::number(v_.TransIPAFontSize);
    }
    labeledEdit1_->setText(text);
}

// The label's text turns green when the transfer size follows the input size, yellow when it does
// not.
void TMainFrm::Memo1Enter() {
    v_.TSMainFlg = true;
    UpdateTransferLabel();
    QPalette p = labeledEdit1_->palette();
    p.setColor(QPalette::Text, s_.TransRenFlg ? QColor(Qt::green) : QColor(Qt::yellow));
    labeledEdit1_->setPalette(p);
    emit memo1Entered();
}

// The line as source is always yellow, as its sizes are fixed.
void TMainFrm::Edit1Enter() {
    v_.TSMainFlg = false;
    UpdateTransferLabel();
    QPalette p = labeledEdit1_->palette();
    p.setColor(QPalette::Text, Qt::yellow);
    labeledEdit1_->setPalette(p);
    emit edit1Entered();
}

// Clears both fields but keeps the open file name, so Save still writes to that file.
void TMainFrm::ClearAllExecute() {
    edit1_->clear();
    memo1_->clear();
}

// ---------------------------------------------------------------------------------------------
// Menus

void TMainFrm::FileMenuPopup() {
    // Save is offered only when a file name is set and names an existing regular file; if the file
    // was deleted, only Save As is left.
    setCommandEnabled(CmdFileSave, !v_.TextFname.isEmpty() && QFileInfo(v_.TextFname).isFile());
}

// Code checking is offered only when the input area holds text.
void TMainFrm::ToolMenuPopup() { setCommandEnabled(CmdCodeChecker, !memo1_->document()->isEmpty()); }

// Editing a word book in an external editor is offered only while wordBookOpen_ is set.
void TMainFrm::WordBookMenuPopup() { setCommandEnabled(CmdEditWordBookInEditor, wordBookOpen_); }

// Each check is recomputed on opening; an index matching none of the three leaves all unchecked.
void TMainFrm::ImeMenuPopup() {
    action(CmdImeEnglish)->setChecked(s_.ImeIndex == thai::kImeEnglish);
    action(CmdImeKedmanee)->setChecked(s_.ImeIndex == thai::kImeKedmanee);
    action(CmdImePattachote)->setChecked(s_.ImeIndex == thai::kImePattachote);
}

// An editable combo box counts as its line edit. A widget that is no text field leaves the items
// as they were, which after the last menu's close means all enabled. Select All is never disabled
// here.
void TMainFrm::updateEditActions(QWidget* w) {
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) w = cb->lineEdit();
    bool selection = false, undo = false, paste = false, writable = false;
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        selection = le->hasSelectedText();
        undo = le->isUndoAvailable();
        writable = !le->isReadOnly();
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        selection = pe->textCursor().hasSelection();
        undo = pe->document()->isUndoAvailable();
        writable = !pe->isReadOnly();
        paste = writable && pe->canPaste();
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        selection = te->textCursor().hasSelection();
        undo = te->document()->isUndoAvailable();
        writable = !te->isReadOnly();
        paste = writable && te->canPaste();
    } else {
        return;  // no text field: the items stay as they are
    }
    // A line edit's paste is offered whenever it is writable, without looking at the clipboard.
    if (qobject_cast<QLineEdit*>(w)) paste = writable;  // a line edit takes any text
    setCommandEnabled(CmdEditCut, selection && writable);
    setCommandEnabled(CmdEditCopy, selection);
    setCommandEnabled(CmdEditDelete, selection && writable);
    setCommandEnabled(CmdEditUndo, undo && writable);
    setCommandEnabled(CmdEditPaste, paste);
}

// Outside a menu the edit commands stay usable; the field itself decides what a key does.
void TMainFrm::enableAllEditActions() {
    for (Command c : {CmdEditUndo, CmdEditCut, CmdEditCopy, CmdEditPaste, CmdEditSelectAll, CmdEditDelete}) {
        setCommandEnabled(c, true);
    }
}

// Acts on the widget with the focus at trigger time, the combo box's line edit when a combo has
// it. Delete in the text editors removes the selection, or with none the character after the
// cursor. With no text field focused the command does nothing.
void TMainFrm::editAction(Command c) {
    QWidget* w = QApplication::focusWidget();
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) w = cb->lineEdit();
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        switch (c) {
        case CmdEditUndo: le->undo(); break;
        case CmdEditCut: le->cut(); break;
        case CmdEditCopy: le->copy(); break;
        case CmdEditPaste: le->paste(); break;
        case CmdEditSelectAll: le->selectAll(); break;
        case CmdEditDelete: le->del(); break;
        default: break;
        }
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        switch (c) {
        case CmdEditUndo: pe->undo(); break;
        case CmdEditCut: pe->cut(); break;
        case CmdEditCopy: pe->copy(); break;
        case CmdEditPaste: pe->paste(); break;
        case CmdEditSelectAll: pe->selectAll(); break;
        case CmdEditDelete: pe->textCursor().deleteChar(); break;
        default: break;
        }
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        switch (c) {
        case CmdEditUndo: te->undo(); break;
        case CmdEditCut: te->cut(); break;
        case CmdEditCopy: te->copy(); break;
        case CmdEditPaste: te->paste(); break;
        case CmdEditSelectAll: te->selectAll(); break;
        case CmdEditDelete: te->textCursor().deleteChar(); break;
        default: break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Text files

namespace {
// The filter is passed as it stands to the dialogs object's file dialogs for opening and saving.
const QString kTextFilter = QStringLiteral("Text files (*.txt)|*.txt|Any file (*.*)|*.*");
}

// On failure a warning names the path and the error, and the memo, the file name and the text
// folder stay unchanged. On success the folder becomes the start folder of later file dialogs.
bool TMainFrm::openTextFile(const QString& path) {
    QString text;
    if (const quillora::text::FileResult r = loadUtf16Text(path, &text); !r) {
        dialogs_.warning(this, path + QStringLiteral("\nファイルを開けませんでした。\n") + fileErrorText(r));
        return false;
    }
    memo1_->setPlainText(text);
    folders_.UsrTextFolder = u16(QFileInfo(path).absolutePath());
    v_.TextFname = path;
    setCommandEnabled(CmdFileClose, true);
    return true;
}

// Only writes; the stored file name is left to the caller, so a failed Save As keeps the old name.
bool TMainFrm::saveTextFile(const QString& path) {
    if (const quillora::text::FileResult r = saveUtf16Text(path, memo1_->toPlainText()); !r) {
        dialogs_.warning(this,
                         path + QStringLiteral("\nファイルを保存できませんでした。\n") + fileErrorText(r));
        return false;
    }
    return true;
}

// An empty path means the dialog was cancelled.
void TMainFrm::OpenTextExecute() {
    FileDialogOptions o;
    o.startFolder = qs(folders_.UsrTextFolder);
    o.filter = kTextFilter;
    o.defaultSuffix = QStringLiteral("txt");
    const QString path = dialogs_.openFileName(this, o);
    if (path.isEmpty()) return;
    openTextFile(path);
}

// With no existing file this does nothing; the File menu disables the item in that case anyway.
void TMainFrm::SaveTextExecute() {
    if (v_.TextFname.isEmpty() || !QFileInfo(v_.TextFname).isFile()) return;
    saveTextFile(v_.TextFname);
}

void TMainFrm::SaveAsTextExecute() {
    FileDialogOptions o;
    o.startFolder = qs(folders_.UsrTextFolder);
    o.filter = kTextFilter;
    o.defaultSuffix = QStringLiteral("txt");
    const QString path = dialogs_.saveFileName(this, o);
    if (path.isEmpty()) return;
    if (!saveTextFile(path)) return;
    v_.TextFname = path;
    setCommandEnabled(CmdFileClose, true);
}

// Clears the input area even when no file is open; Close is disabled only when a file name was
// set.
void TMainFrm::CloseTextExecute() {
    memo1_->clear();
    memo1_->setFocus(Qt::OtherFocusReason);
    if (!v_.TextFname.isEmpty()) {
        v_.TextFname.clear();
        setCommandEnabled(CmdFileClose, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Keys, focus, close

bool TMainFrm::eventFilter(QObject* obj, QEvent* e) {
    // Every object of the application passes through here. No case stops an event: the base
    // filter's result is returned in each case.
    switch (e->type()) {
    case QEvent::KeyPress: {
        // Key preview: only the first delivery (to the focused control) of a key meant for
        // this window; the key then goes on to the control.
        auto* w = qobject_cast<QWidget*>(obj);
        // A key not handled by the focused widget travels up to its parents and would reach here
        // again; only the delivery to the focused widget of this window counts, so each press acts
        // once. Keys in other windows are skipped.
        if (!w || w->window() != this) break;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (w != target) break;
        auto* ke = static_cast<QKeyEvent*>(e);
        switch (ke->key()) {
        case Qt::Key_F3:
            if (action(CmdToggleKeyboard)->isEnabled()) action(CmdToggleKeyboard)->trigger();
            break;
        case Qt::Key_F8:
            if (action(CmdLaboratory)->isEnabled()) action(CmdLaboratory)->trigger();
            break;
        case Qt::Key_F12:
            // Auto-repeat is ignored so holding F12 asks for one close. The close is queued, so
            // the key event finishes before the window goes.
            if (!ke->isAutoRepeat()) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            break;
        default: break;
        }
        break;
    }
    case QEvent::FocusIn: {
        // Entering a field means moving to it; coming back to the window into the field that
        // had the focus, or closing a menu, leaves the user's layout as it is (F3 choices
        // included). A click that activates the window and lands in another field enters it.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // A focus return from a menu or pop-up does nothing. The font box's entry text is recorded
        // before the reactivation check, so a later editingFinished always has a text to compare.
        if (why == Qt::PopupFocusReason) break;
        if (obj == comboBox1_) fontBoxTextAtEntry_ = comboBox1_->currentText();
        // Example: leaving the program from the memo and coming back gives an ActiveWindow
        // focus-in on memo1_, the recorded field, so Memo1Enter does not run again; a click that
        // returns into edit1_ runs Edit1Enter.
        if (why == Qt::ActiveWindowFocusReason && obj == focusAtDeactivation_) break;
        if (obj == memo1_) Memo1Enter();
        else if (obj == edit1_) Edit1Enter();
        else if (obj == comboBox1_) emit fontBoxEntered();
        else if (obj == comboBox2_) emit sizeBoxEntered();
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || w->window() != this) break;
        // The field losing the focus as the window goes inactive is recorded for the FocusIn check
        // above.
        if (why == Qt::ActiveWindowFocusReason) {
            focusAtDeactivation_ = obj;
            break;
        }
        if (why == Qt::PopupFocusReason) break;  // its own list opened
        if (obj == comboBox2_) emit sizeBoxLeft();
        break;
    }
    case QEvent::Resize:
        // This is where heights requested before the splitter had a size, such as the stored
        // height at start, finally take effect.
        if (obj == splitter1_) applyPendingLowerHeight();
        break;
    default: break;
    }
    return QMainWindow::eventFilter(obj, e);
}

void TMainFrm::closeEvent(QCloseEvent* e) {
    // A second close, such as a queued F12 after the window was already closed, is accepted
    // without saving again.
    if (closed_) {
        e->accept();
        return;
    }
    closed_ = true;
    // Listeners are told before any state is saved. The keyboard layout recorded at start is
    // restored first, if one was recorded.
    emit closing();
    // 1. the keyboard layout of before the start
    if (!v_.InitImeStr.isEmpty()) platform_.loadKeyboardLayout(u16(v_.InitImeStr));
    // 2. the settings file
    // The outer rectangle (frame included), as the start applies it.
    const QRect g = (isMaximized() || isMinimized() || isFullScreen())
                        ? normalGeometry().marginsAdded(frameMarginsNow())
                        : frameGeometry();
    // The outer rectangle is saved so placeWindow reads it back with the same meaning. A
    // maximized, minimized or full-screen window saves its normal rectangle plus the frame, so the
    // next start opens at the normal size.
    s_.MainFrmLeft = g.x();
    s_.MainFrmTop = g.y();
    s_.MainFrmWidth = g.width();
    s_.MainFrmHeight = g.height();
    // The lower height uses lowerPageHeight, so a height still pending is saved rather than the
    // current one.
    s_.CurrentPConHeight = PConHeightToWrite(lowerPageHeight(), splitter1_->height(),
                                             splitter1_->handleWidth(), s_.FirstPConHeight);
    s_.Lv2Column0Wd = listView2_->columnWidth(0);
    s_.Lv2Column2Wd = listView2_->columnWidth(2);
    s_.Lv2Column3Wd = listView2_->columnWidth(3);
    s_.Lv2Column4Wd = listView2_->columnWidth(4);
    s_.Lv2Column5Wd = listView2_->columnWidth(5);
    // A failed write only warns; the window still closes, and the closed signal still follows.
    if (!WriteRngFile(folders_.SysFolder, s_)) {
        dialogs_.warning(this, QStringLiteral("設定ファイルを保存できませんでした。"));
    }
    e->accept();
    emit closed();
}

}  // namespace quillora::app
