/*
 * A Qt dialog for trying out Thai pronunciation conversion. It sends the Thai input through
 * env_.engine and shows the syllable split, kana, pattern numbers and IPA, a coloured verdict lamp
 * with advice, each syllable's tone reason and the table lines the engine skipped. DefineCompo
 * builds every control. bindOption and bindRadio connect each checkbox or radio group to a
 * YomiOptions field in both directions: clicks write the field at once, and the stored syncers
 * copy the fields back into the controls. SetInitOption runs those syncers under updating_. env_
 * supplies the engine, options, fonts, table folder, saved window position, dialogs and platform;
 * any of the pointers may be null.
 */
#include "pronunciation/TLaboFrm.h"

#include "app/Dialogs.h"
#include "common/qt/qt_text.h"
#include "pronunciation/engine/ref_pattern.h"
#include "pronunciation/engine/tone_reason.h"
#include "thai_input/core/ime_switch.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quillora::pronun {

using yomi::YomiOptions;

namespace {

// Colours are packed with red in the low byte: 0x0000FF gives red 255, green 0, blue 0.
QColor FromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

// The fixed 26-pixel size keeps the lamp the same in every layout.
TLaboLamp::TLaboLamp(QWidget* parent) : QWidget(parent) { setFixedSize(26, 26); }

void TLaboLamp::setColor(const QColor& c) {
    color_ = c;
    // update() schedules a repaint so the new colour shows.
    update();
}

void TLaboLamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::gray, 1));
    p.setBrush(color_);
    // Inset by one pixel so the one-pixel grey outline is not cut off at the widget's edge.
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

// Turns the engine's result colour into the verdict caption and the advice line. Any colour not
// listed, such as the white of an empty conversion, gives the neutral placeholder pair.
LaboVerdict VerdictOf(std::uint32_t color) {
    switch (color) {
    case yomi::kColorBlue: return {u"OK !", u"自信あり"};
    case yomi::kColorRed: return {u"ダメ", u"小分けにして問題箇所を見つけましょう"};
    case yomi::kColorGreen: return {u"参考→", u"ピリオドを使った略語を変換しています。他はOKです。"};
    case yomi::kColorLime: return {u"連続→", u"連続する3文字以上を１つにして再トライ"};
    default: return {u"判 定", u"ここに対策などが出ます"};
    }
}

TLaboFrm::TLaboFrm(QWidget* parent, Env env, const QString& initialText)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      env_(std::move(env)),
      initialText_(initialText) {
    // The syncers only exist once DefineCompo has bound the controls, so the controls are filled
    // from the options after it.
    DefineCompo();
    SetInitOption();
}

QAbstractButton* TLaboFrm::RadioItem(int group, int item) const {
    // Returns the radio button with id `item` (0 or 1) in group `group` (1 to 7).
    return radioGroup_.at(group)->button(item);
}

void TLaboFrm::DefineCompo() {
    setObjectName(QStringLiteral("TLaboFrm"));
    const QFont thaiFont(env_.fonts.thai, 16);
    const QFont kanaFont(env_.fonts.japanese, 11);
    const QFont ipaFont(env_.fonts.ipa, 11);

    // Buttons go into speedButton_ by number; those numbers, not the creation order, decide the
    // click handlers.
    auto tool = [this](int n, const char* caption) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(caption));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumSize(64, 40);
        speedButton_[n] = b;
        return b;
    };
    tool(1, "クリア\nF2");
    tool(2, "貼り付け\nF3");
    tool(3, "変換\nF7");
    tool(5, "Google\n翻訳へ");
    tool(4, "ｵﾌﾟｼｮﾝ\n初期化");
    connect(speedButton_[1], &QToolButton::clicked, this, &TLaboFrm::SpeedButton1Click);
    connect(speedButton_[2], &QToolButton::clicked, this, &TLaboFrm::SpeedButton2Click);
    connect(speedButton_[3], &QToolButton::clicked, this, &TLaboFrm::SpeedButton3Click);
    connect(speedButton_[4], &QToolButton::clicked, this, &TLaboFrm::SpeedButton4Click);
    connect(speedButton_[5], &QToolButton::clicked, this, &TLaboFrm::SpeedButton5Click);

    shape1_ = new TLaboLamp(this);
    label2_ = new QLabel(QStringLiteral("判 定"), this);
    label2_->setAlignment(Qt::AlignCenter);
    auto* verdictBox = new QVBoxLayout;
    verdictBox->setSpacing(1);
    verdictBox->addWidget(shape1_, 0, Qt::AlignHCenter);
    verdictBox->addWidget(label2_, 0, Qt::AlignHCenter);
    edit1_ = new QLineEdit(QStringLiteral("*コメント*"), this);
    edit1_->setReadOnly(true);
    edit1_->setMinimumWidth(150);

    // All nine checkboxes are created here because buildOptionPage sets the text of boxes 3 to 9,
    // re-parents them and binds them.
    for (int n = 1; n <= 9; ++n) checkBox_[n] = new QCheckBox(this);
    checkBox_[1]->setText(QStringLiteral("カナに声調矢印を付けない"));
    checkBox_[2]->setText(QStringLiteral("カナに音節区切を付けない"));
    auto* checks = new QVBoxLayout;
    checks->setSpacing(0);
    checks->addWidget(checkBox_[1]);
    checks->addWidget(checkBox_[2]);

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(speedButton_[1]);
    top->addWidget(speedButton_[2]);
    top->addWidget(speedButton_[3]);
    top->addLayout(verdictBox);
    top->addWidget(edit1_, 1);
    top->addLayout(checks);
    top->addWidget(speedButton_[5]);
    top->addWidget(speedButton_[4]);

    labeledEdit1_ = new QLineEdit(this);
    labeledEdit2_ = new QLineEdit(this);
    for (QLineEdit* e : {labeledEdit1_, labeledEdit2_}) e->setFont(thaiFont);
    memo1_ = new QPlainTextEdit(this);
    memo1_->setFont(kanaFont);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Two lines of kana with a permanent scroll bar, so a longer result scrolls rather than
    // growing the fixed-height window.
    memo1_->setFixedHeight(46);
    labeledEdit3_ = new QLineEdit(this);
    labeledEdit3_->setFont(kanaFont);
    labeledEdit4_ = new QLineEdit(this);
    labeledEdit4_->setFont(ipaFont);
    for (int n = 1; n <= 4; ++n) {
        button_[n] = new QPushButton(this);
        button_[n]->setAutoDefault(false);
    }
    button_[1]->setText(QStringLiteral("閉じる"));
    button_[2]->setText(QStringLiteral("COPY"));
    button_[3]->setText(QStringLiteral("参照"));
    button_[4]->setText(QStringLiteral("COPY"));
    connect(button_[1], &QPushButton::clicked, this, &QDialog::accept);
    connect(button_[2], &QPushButton::clicked, this, &TLaboFrm::Button2Click);
    connect(button_[3], &QPushButton::clicked, this, &TLaboFrm::Button3Click);
    connect(button_[4], &QPushButton::clicked, this, &TLaboFrm::Button4Click);

    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(2);
    auto label = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    fields->addWidget(label("タイ語原文："), 0, 0);
    fields->addWidget(labeledEdit1_, 0, 1, 1, 2);
    fields->addWidget(label("音節区切り"), 1, 0);
    fields->addWidget(labeledEdit2_, 1, 1, 1, 2);
    fields->addWidget(label("発音カナ："), 2, 0);
    fields->addWidget(memo1_, 2, 1);
    fields->addWidget(button_[2], 2, 2);
    fields->addWidget(label("パターン番号："), 3, 0);
    fields->addWidget(labeledEdit3_, 3, 1);
    fields->addWidget(button_[3], 3, 2);
    fields->addWidget(label("発音記号："), 4, 0);
    fields->addWidget(labeledEdit4_, 4, 1);
    fields->addWidget(button_[4], 4, 2);
    fields->setColumnStretch(1, 1);

    auto* label7 = new QLabel(
        QStringLiteral(
            "※単語の区切り位置が違う場合、タイ語原文欄で区切り位置にスペース挿入して再変換してみて下さい。"),
        this);
    label7->setWordWrap(true);

    pageControl1_ = new QTabWidget(this);
    // Pages 0 to 2 also create the radio groups and bind their options, so they are built before
    // SetInitOption runs.
    pageControl1_->addTab(buildOptionPage(0), QStringLiteral("発音記号"));
    pageControl1_->addTab(buildOptionPage(1), QStringLiteral("発音カナ"));
    pageControl1_->addTab(buildOptionPage(2), QStringLiteral("調整"));
    // The added page: why each syllable of the last conversion has its tone.
    toneTree_ = new QTreeWidget(this);
    toneTree_->setRootIsDecorated(false);
    toneTree_->setAlternatingRowColors(true);
    // The rule sentence right after the syllable, so it is seen without scrolling; the facts it
    // rests on follow.
    toneTree_->setHeaderLabels(
        {QStringLiteral("音節"), QStringLiteral("発音記号"), QStringLiteral("どう決まったか"),
         QStringLiteral("声調"), QStringLiteral("頭子音"), QStringLiteral("子音の類"),
         QStringLiteral("末尾（生・死）"), QStringLiteral("母音"), QStringLiteral("声調符号")});
    toneTree_->header()->setStretchLastSection(false);
    pageControl1_->addTab(toneTree_, QStringLiteral("なぜこの声調？"));
    // The lines of the table folder that conversions leave out, with the reason.
    {
        auto* page = new QWidget(this);
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(4, 2, 4, 2);
        v->setSpacing(2);
        skippedNote_ = new QLabel(page);
        // One line (a wrapped one would ask the fixed-height window for more room).
        skippedNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        skippedTree_ = new QTreeWidget(page);
        skippedTree_->setRootIsDecorated(false);
        skippedTree_->setAlternatingRowColors(true);
        skippedTree_->setHeaderLabels({QStringLiteral("ファイル"), QStringLiteral("行"),
                                       QStringLiteral("理由"), QStringLiteral("行の内容")});
        skippedTree_->header()->setStretchLastSection(true);
        // The window's height is fixed: this page must not ask for more than the others.
        skippedTree_->setMinimumHeight(48);
        v->addWidget(skippedNote_);
        v->addWidget(skippedTree_, 1);
        // The tab index is kept so that ShowSkipped can change this tab's caption and colour.
        skippedPage_ = pageControl1_->addTab(page, QStringLiteral("読み飛ばした行"));
    }
    pageControl1_->setCurrentIndex(0);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label7, 1);
    bottom->addWidget(button_[1]);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);
    v->addLayout(top);
    v->addLayout(fields);
    v->addWidget(pageControl1_, 1);
    v->addLayout(bottom);

    // The window sees F2, F3 and F7 before its controls.
    auto key = [this](Qt::Key k, void (TLaboFrm::*fn)()) {
        // A window-wide context makes F2, F3 and F7 work whichever child control has focus.
        auto* s = new QShortcut(QKeySequence(k), this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, fn);
    };
    key(Qt::Key_F2, &TLaboFrm::SpeedButton1Click);
    key(Qt::Key_F3, &TLaboFrm::SpeedButton2Click);
    key(Qt::Key_F7, &TLaboFrm::SpeedButton3Click);

    // These fields switch the input method when they receive focus; see eventFilter.
    for (QWidget* w :
         std::initializer_list<QWidget*>{labeledEdit1_, labeledEdit2_, memo1_, labeledEdit3_, labeledEdit4_})
        w->installEventFilter(this);

    // Inverted: checking "no tone arrows" clears ArrowFlg.
    bindOption(checkBox_[1], &YomiOptions::ArrowFlg, true);
    bindOption(checkBox_[2], &YomiOptions::RemNakaTenFlg, false);
    setFixedHeight(DesignHeight);
    // Narrower than the design, but never so narrow that the captions at the top are cut.
    setMinimumWidth(std::max(680, layout()->minimumSize().width()));
    resize(DesignWidth, DesignHeight);
}

// Builds one options tab: 0 for IPA choices, 1 for kana choices, anything else for table-file
// choices. Each radio group is two buttons with ids 0 and 1, stored in radioGroup_ before it is
// bound.
QWidget* TLaboFrm::buildOptionPage(int page) {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(4, 2, 4, 2);
    auto radio = [this, w, h](int group, const char* title, const char* item0, const char* item1) {
        auto* box = new QGroupBox(QString::fromUtf8(title), w);
        auto* v = new QVBoxLayout(box);
        v->setSpacing(0);
        auto* g = new QButtonGroup(box);
        int id = 0;
        for (const char* item : {item0, item1}) {
            auto* b = new QRadioButton(QString::fromUtf8(item), box);
            g->addButton(b, id++);
            v->addWidget(b);
        }
        radioGroup_[group] = g;
        h->addWidget(box);
    };
    auto checkIn = [this, w](const char* title, std::initializer_list<int> boxes,
                             const char* label = nullptr) {
        auto* box = new QGroupBox(QString::fromUtf8(title), w);
        auto* v = new QVBoxLayout(box);
        v->setSpacing(0);
        if (label) v->addWidget(new QLabel(QString::fromUtf8(label), box));
        for (int n : boxes) {
            checkBox_[n]->setParent(box);
            v->addWidget(checkBox_[n]);
        }
        return box;
    };
    switch (page) {
    case 0:
        radio(1, "口を横に引く ウ の音", "ɯを用いる", "ʉを用いる");
        radio(2, "末子音の ウ（カナも）", "wを用いる （ウ）", "oを用いる （オ）");
        radio(3, "末子音の イ", "yを用いる", "iを用いる");
        checkBox_[3]->setText(QStringLiteral("長音符を用いない"));
        h->addWidget(checkIn("長音の二重母音", {3}));
        // itemForTrue 1: BarUFlg true checks the second button, "ʉを用いる".
        bindRadio(1, &YomiOptions::BarUFlg, 1);
        bindRadio(2, &YomiOptions::EndOFlg, 1);
        bindRadio(3, &YomiOptions::EndIFlg, 1);
        bindOption(checkBox_[3], &YomiOptions::LengthMarkFlg, true);
        break;
    case 1:
        radio(4, "お皿 จ の頭子音", "ヂを用いる", "ジを用いる");
        radio(5, "蛇 ง の頭子音 ", "ン+ガ行を用いる", "ガ行を用いる");
        radio(6, "蛇 ง の末子音", "ングを用いる", "グを用いる");
        radio(7, "短母音＋末子音 [t]", "ットを用いる", "ッを用いる");
        // itemForTrue 0: KanaDiFlg true checks the first button, "ヂを用いる".
        bindRadio(4, &YomiOptions::KanaDiFlg, 0);
        bindRadio(5, &YomiOptions::KanaHeadNgFlg, 0);
        bindRadio(6, &YomiOptions::KanaEndNgFlg, 0);
        bindRadio(7, &YomiOptions::TsuToFlg, 0);
        break;
    default:
        checkBox_[5]->setText(QStringLiteral("母音で終わる語ファイル"));
        checkBox_[6]->setText(QStringLiteral("子音連続語ファイル"));
        checkBox_[7]->setText(QStringLiteral("抽出用データファイル"));
        checkBox_[8]->setText(QStringLiteral("音節区切り位置ファイル"));
        checkBox_[4]->setText(QStringLiteral("すべてを参照しない"));
        checkBox_[9]->setText(QStringLiteral("略語デコードを行わない"));
        {
            auto* files = new QGroupBox(QStringLiteral("区切り用参照ファイル選択"), w);
            auto* g = new QGridLayout(files);
            g->setVerticalSpacing(0);
            int k = 0;
            for (int n : {5, 6, 7, 8}) {
                checkBox_[n]->setParent(files);
                // The four file boxes fill a two-by-two grid column by column: k 0 and 1 form the
                // first column, k 2 and 3 the second.
                g->addWidget(checkBox_[n], k % 2, k / 2);
                ++k;
            }
            h->addWidget(files);
        }
        h->addWidget(checkIn("", {4}, "この他の黙音符を含む語、\nなど特異単語外部ファイル"));
        h->addWidget(checkIn("", {9}));
        bindOption(checkBox_[5], &YomiOptions::DoPreCutFlg, false);
        bindOption(checkBox_[6], &YomiOptions::DoSeqConsFlg, false);
        bindOption(checkBox_[7], &YomiOptions::DoExtractFlg, false);
        bindOption(checkBox_[8], &YomiOptions::DoMidCutFlg, false);
        // Inverted: checking "use none" clears UseFilesFlg.
        bindOption(checkBox_[4], &YomiOptions::UseFilesFlg, true);
        bindOption(checkBox_[9], &YomiOptions::AbbreSkipFlg, false);
        break;
    }
    h->addStretch();
    return w;
}

void TLaboFrm::bindOption(QCheckBox* box, bool YomiOptions::*field, bool inverted) {
    // Every click sets its option at once; the next conversion uses it.
    connect(box, &QCheckBox::toggled, this, [this, field, inverted](bool on) {
        // The guard stops the toggled signals raised by the syncers from writing back while the
        // controls are being filled.
        if (!updating_ && env_.options) env_.options->*field = inverted ? !on : on;
    });
    // Runs at SetInitOption to show the stored value. Nothing changes when env_ has no options.
    syncers_.push_back([this, box, field, inverted] {
        if (env_.options) box->setChecked(inverted ? !(env_.options->*field) : env_.options->*field);
    });
}

void TLaboFrm::bindRadio(int group, bool YomiOptions::*field, int itemForTrue) {
    QButtonGroup* g = radioGroup_[group];
    connect(g, &QButtonGroup::idClicked, this, [this, field, itemForTrue](int id) {
        // Only a user click emits idClicked; the field becomes true exactly when the clicked id is
        // itemForTrue.
        if (!updating_ && env_.options) env_.options->*field = id == itemForTrue;
    });
    syncers_.push_back([this, g, field, itemForTrue] {
        if (!env_.options) return;
        const bool v = env_.options->*field;
        // Example: itemForTrue 1 and a false field check button 0. Checking one button of the
        // exclusive group unchecks the other.
        g->button(v ? itemForTrue : 1 - itemForTrue)->setChecked(true);
    });
}

// Must follow any change to *env_.options made outside the controls, as SpeedButton4Click does, or
// the controls show stale values.
void TLaboFrm::SetInitOption() {
    updating_ = true;
    for (auto& sync : syncers_) sync();
    updating_ = false;
}

void TLaboFrm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous shows come from the window system, such as a restore after minimising. Setup
    // runs only when the program itself shows the dialog.
    if (e->spontaneous()) return;
    if (!initialText_.isEmpty()) {
        // One line: the line breaks of the input area become blanks.
        QString t = initialText_;
        // "\r\n" is replaced first so that a CRLF becomes one blank and not two.
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        labeledEdit1_->setText(t);
        // Cleared so the text is put in only on the first show; later shows keep what the user
        // typed.
        initialText_.clear();
    }
    setWindowTitle(QStringLiteral("Laboratory（画面は横方向に拡大可能です/主画面でF8キーでも開けます）"));
    if (env_.position) {
        QRect& p = *env_.position;
        // A negative size means nothing was saved yet, so the design size is used. The height
        // stays fixed anyway.
        if (p.width() < 0 || p.height() < 0) p.setSize(QSize(DesignWidth, DesignHeight));
        resize(qMax(minimumWidth(), p.width()), DesignHeight);
        // A left or top of -1 asks for the dialog to be centred over the main window, taken from
        // the parent's top-level window.
        if (p.left() == -1 || p.top() == -1) {
            QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
            if (main) move(main->geometry().center() - QPoint(width() / 2, height() / 2));
        } else {
            // Client geometry both ways: the frame is not known yet when the window is shown.
            setGeometry(p.left(), p.top(), width(), height());
        }
    }
    labeledEdit1_->setFocus();
    labeledEdit1_->setCursorPosition(labeledEdit1_->text().size());
    // Both verdict refreshes run each time the dialog is shown.
    centreVerdict();
    // The first show always fills the skipped-lines tab; later shows redo it only when the
    // engine's tables changed.
    ShowSkipped(!skippedShown_);
}

void TLaboFrm::done(int r) {
    // Saves the client geometry, which showEvent restores with setGeometry.
    if (env_.position) *env_.position = geometry();
    QDialog::done(r);
}

bool TLaboFrm::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // Thai fields load the Thai input method, the kana and pattern fields the Japanese one,
        // and the IPA field the IPA one.
        if (obj == labeledEdit1_ || obj == labeledEdit2_) thai::LoadGaIme();
        else if (obj == memo1_ || obj == labeledEdit3_) thai::LoadMsJpIme();
        else if (obj == labeledEdit4_) thai::LoadIPAIme();
    }
    // The event is never consumed; the focused control still receives it.
    return QDialog::eventFilter(obj, e);
}

void TLaboFrm::SpeedButton1Click() {
    for (QLineEdit* e : {labeledEdit1_, labeledEdit2_, labeledEdit3_, labeledEdit4_}) e->clear();
    memo1_->clear();
    toneTree_->clear();
    // The tone list is emptied as well, so a later ShowTones cannot show syllables from an earlier
    // conversion.
    tones_.clear();
    labeledEdit1_->setFocus();
}

void TLaboFrm::SpeedButton2Click() {
    // Clearing first makes the paste replace the whole input instead of inserting at the cursor.
    labeledEdit1_->clear();
    labeledEdit1_->paste();
}

void TLaboFrm::SpeedButton3Click() {
    const QString text = labeledEdit1_->text();
    // An empty input only whitens the lamp; the earlier results stay on screen.
    if (text.isEmpty()) {
        shape1_->setColor(Qt::white);
        return;
    }
    // Without an engine or options nothing is converted and nothing on screen changes.
    if (!env_.engine || !env_.options) return;
    const yomi::YomiResult r =
        env_.engine->YomiConv1(text.toStdU16String(), *env_.options, env_.tableFolder, &tones_);
    labeledEdit2_->setText(QString::fromStdU16String(r.allThai));
    memo1_->setPlainText(QString::fromStdU16String(r.allKana));
    labeledEdit3_->setText(QString::fromStdU16String(r.allPat));
    labeledEdit4_->setText(QString::fromStdU16String(r.allIPA));
    shape1_->setColor(FromBgr(r.yColor));
    const LaboVerdict v = VerdictOf(r.yColor);
    label2_->setText(qs(v.verdict));
    edit1_->setText(qs(v.advice));
    edit1_->setCursorPosition(0);  // the advice from its start
    centreVerdict();
    ShowTones();
    // Not forced: the skipped lines are read again only when the engine's tables generation has
    // changed, for example after a table was edited.
    ShowSkipped(false);
}

void TLaboFrm::centreVerdict() {
    // The verdict stays centred under the circle (the layout centres both in one column).
    label2_->adjustSize();
}

void TLaboFrm::ShowTones() {
    toneTree_->clear();
    for (const yomi::SyllableTone& st : tones_) {
        const yomi::ToneReasonText t = yomi::DescribeToneReason(st.why);
        auto* item = new QTreeWidgetItem(toneTree_);
        const QString cols[] = {QString::fromStdU16String(st.thai),  QString::fromStdU16String(st.ipa),
                                QString::fromStdU16String(t.rule),   QString::fromStdU16String(t.tone),
                                QString::fromStdU16String(t.head),   QString::fromStdU16String(t.cls),
                                QString::fromStdU16String(t.ending), QString::fromStdU16String(t.vowel),
                                QString::fromStdU16String(t.mark)};
        for (int c = 0; c < 9; ++c) {
            item->setText(c, cols[c]);
            // Every cell's tooltip is the rule sentence, so the reason can be read by hovering
            // over any column.
            item->setToolTip(c, cols[2]);
        }
        item->setFont(0, QFont(env_.fonts.thai, 12));
        item->setFont(1, QFont(env_.fonts.ipa, 10));
        item->setFont(4, QFont(env_.fonts.thai, 11));
    }
    for (int c = 0; c < 9; ++c) toneTree_->resizeColumnToContents(c);
}

// Fills the skipped-lines tab from the engine. Unless forced, it does nothing while the table
// generation matches the one last shown, so repeated conversions do not reread the tables.
void TLaboFrm::ShowSkipped(bool force) {
    if (!env_.engine || !env_.options) return;
    if (!force && skippedShown_ && env_.engine->TablesGeneration() == skippedGeneration_) return;
    // Read before the generation: lists taken up meanwhile are listed at the next look.
    const std::vector<yomi::SkippedEntry> skipped =
        env_.engine->SkippedEntries(env_.tableFolder, *env_.options);
    skippedGeneration_ = env_.engine->TablesGeneration();
    skippedShown_ = true;
    skippedTree_->clear();
    const QFont thaiFont(env_.fonts.thai, 11);
    for (const yomi::SkippedEntry& e : skipped) {
        auto* item = new QTreeWidgetItem(skippedTree_);
        // The file column shows only the file name; the tooltip holds the full path.
        item->setText(0, QString::fromStdU16String(e.file.filename().u16string()));
        item->setToolTip(0, QString::fromStdU16String(e.file.u16string()));
        item->setText(1, QString::number(e.line));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, QString::fromStdU16String(e.reasonText));
        item->setText(3, QString::fromStdU16String(e.text));
        item->setToolTip(3, QString::fromStdU16String(e.text));
        item->setFont(3, thaiFont);
    }
    // Only the first three columns are sized to their contents; the line text takes the rest as
    // the stretched last section.
    for (int c = 0; c < 3; ++c) skippedTree_->resizeColumnToContents(c);
    QTabBar* bar = pageControl1_->tabBar();
    if (skipped.empty()) {
        skippedNote_->setText(QStringLiteral("読み飛ばした表の行はありません。"));
        pageControl1_->setTabText(skippedPage_, QStringLiteral("読み飛ばした行"));
        // An invalid QColor resets the tab to the style's normal text colour.
        bar->setTabTextColor(skippedPage_, QColor());
    } else {
        skippedNote_->setText(
            QStringLiteral("表フォルダの次の %1 "
                           "行は使えないため読み飛ばしています。表を直すと次の変換で一覧も変わります。")
                .arg(skipped.size()));
        pageControl1_->setTabText(skippedPage_, QStringLiteral("読み飛ばした行（%1）").arg(skipped.size()));
        // With skipped lines, the tab reads, for example, "読み飛ばした行（3）" in dark red, so it is
        // noticed from any page.
        bar->setTabTextColor(skippedPage_, QColor(0xC0, 0, 0));
    }
}

void TLaboFrm::SpeedButton4Click() {
    if (env_.options) {
        // The start-up defaults, except that the consonant-sequence list is switched on here.
        *env_.options = YomiOptions{};
        // After the reset, PatNum and DoSeqConsFlg are set on top of the defaults.
        env_.options->PatNum = -10;
        env_.options->DoSeqConsFlg = true;
    }
    // Brings every bound control in line with the reset options.
    SetInitOption();
}

void TLaboFrm::SpeedButton5Click() {
    // Opens kTranslateUrl through the platform's shell handler. Nothing happens without a
    // platform, and the result is not checked.
    if (env_.platform) env_.platform->shellOpen(kTranslateUrl);
}

void TLaboFrm::Button2Click() {
    // Copies the whole kana output to the clipboard and leaves it selected.
    memo1_->selectAll();
    memo1_->copy();
}

void TLaboFrm::Button4Click() {
    // Copies the whole IPA output to the clipboard and leaves it selected.
    labeledEdit4_->selectAll();
    labeledEdit4_->copy();
}

void TLaboFrm::Button3Click() {
    // The user selects one number in the pattern field; blanks around it are allowed because the
    // parser handles them.
    const QString sel = labeledEdit3_->selectedText();
    if (sel.trimmed().isEmpty()) {
        if (env_.dialogs)
            env_.dialogs->information(nullptr,
                                      QStringLiteral("パターン番号を１つ選択状態にして参照ボタンを押して下さ"
                                                     "い（前後にスペースが入っていても可）"));
        return;
    }
    int num = 0;
    // A selection that is not exactly one pattern number, such as "12 13", gives the second
    // message and opens nothing.
    if (!yomi::ParsePatternNumber(sel.toStdU16String(), num)) {
        if (env_.dialogs)
            env_.dialogs->information(
                nullptr,
                QStringLiteral("パターン番号が正しく選択されていません。選択は数字１つにして下さい。"));
        return;
    }
    if (!env_.options) return;
    // The selected number goes into the options, then the pattern viewer opens modally on
    // refPattern.txt in the table folder. It is parented to the main window when there is one.
    env_.options->PatNum = num;
    TPatFrm pat(parentWidget() ? parentWidget() : this, *env_.options, env_.tableFolder / "refPattern.txt",
                env_.fonts);
    execPatFrm(pat);
}

}  // namespace quillora::pronun
