/*
 * Builds the practice page that sits in page 1 of the main window's lower page control and runs a
 * quiz over a chosen word book. TFExercises only creates the child widgets, and TShape paints the
 * plain rectangles among them. MainFrmExercises places those widgets, loads a book into the
 * session object s_, and turns the session's results into text, colours and geometry. Picking a
 * book raises the page area and covers the frame with a curtain; Start loads the file, lays the
 * frame out for the problem type, shows the first question and slides the curtain away. Three 10
 * ms timers run the growing, shrinking and sliding animations, and the first two share
 * lastHeight_.
 */
#include "exercises/TFExercises.h"

#include "app/AppFonts.h"
#include "app/FeatureContext.h"
#include "exercises/TNoteFrm.h"
#include "exercises/core/answer_feedback.h"
#include "thai_input/TKeybdShiftSwitch.h"
#include "thai_input/core/ime_switch.h"
#include "wordbook/MainFrmWordBook.h"
#include "wordbook/core/catalogue.h"
#include "wordbook/core/safe_file.h"
#include "wordbook/search/CallTimer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace quillora::exercises {

namespace {

QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }

QColor ColorOf(ResultColor c) {
    switch (c) {
    case ResultColor::Red: return QColor(255, 0, 0);
    case ResultColor::Green: return QColor(0, 176, 0);
    case ResultColor::Blue: return QColor(70, 110, 255);
    case ResultColor::Black: break;
    }
    return QColor(0, 0, 0);
}

// Background of the read-only fields: the question, the memo and the correct answer.
const QColor kGrey(0xF5, 0xF5, 0xF5);
// Memo height for every problem type except vocabulary, which gets 38 pixels in layoutFrame.
constexpr int kFBHeight = 79;  // trunc(33 * FBHKei), FBHKei = 2.4

QLabel* MakeLabel(const QString& text, QWidget* parent, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Sets both WindowText and Text, so the same call colours a label or the text of an edit field.
void SetTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// Base is the background of text-entry widgets, not of the window around them.
void SetBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// A label placed 4 pixels left of its field, at the field's top + dy.
void PlaceLabelLeftOf(QLabel* label, const QRect& field, int dy) {
    // adjustSize runs first so the width reflects the current text; e.g. a field at x 64 with a
    // label 40 wide puts the label at x 20.
    label->adjustSize();
    label->move(field.left() - 4 - label->width(), field.top() + dy);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TShape::TShape(QWidget* parent, QColor brush, QColor pen, int penWidth)
    : QWidget(parent), brush_(brush), pen_(pen), penWidth_(penWidth) {
    // The shape is only drawn, so mouse events pass through it to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::setBrush(QColor c) {
    brush_ = c;
    update();
}

void TShape::setPen(QColor c, int width) {
    pen_ = c;
    penWidth_ = width;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), brush_);
    if (penWidth_ > 0) {
        QPen pen(pen_);
        pen.setWidth(penWidth_);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        // The stroke is centred on its path, so the rectangle is inset by half the pen width, plus
        // one pixel on the right and bottom for odd widths; e.g. width 3 gives adjusted(1, 1, -2,
        // -2).
        const int half = penWidth_ / 2;
        p.drawRect(rect().adjusted(half, half, -half - (penWidth_ % 2), -half - (penWidth_ % 2)));
    }
}

// ---------------------------------------------------------------------------------------------

TFExercises::TFExercises(QWidget* parent) : QWidget(parent) {
    // Only creates and styles the children; none gets a position here, since
    // MainFrmExercises::layoutFrame places all of them.
    setObjectName(QStringLiteral("FExercises1"));
    QFont f(app::appFonts().japanese);
    f.setPixelSize(16);
    setFont(f);
    setAutoFillBackground(true);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Shape1 = new TShape(Panel1, Qt::white, Qt::black, 1);
    Label5 = MakeLabel(QStringLiteral("score"), Panel1, "Label5");
    Label1 = MakeLabel(QStringLiteral("0"), Panel1, "Label1");
    QFont big = font();
    big.setPixelSize(20);
    big.setBold(true);
    Label1->setFont(big);
    // Shape2 is the dark strip behind the round and progress labels; Shape3 is the progress track
    // and Shape4 its filled part, both drawn with pen width 0.
    Shape2 = new TShape(Panel1, Qt::black, Qt::black, 1);
    Shape3 = new TShape(Panel1, QColor(0, 128, 0), QColor(0, 128, 0), 0);
    Shape4 = new TShape(Panel1, QColor(0, 255, 0), QColor(0, 255, 0), 0);
    Label2 = MakeLabel(QString(), Panel1, "Label2");
    Label3 = MakeLabel(QStringLiteral("10"), Panel1, "Label3");
    Label4 = MakeLabel(QString(), Panel1, "Label4");
    // White text, since these two are drawn over the black Shape2.
    for (QLabel* l : {Label2, Label3}) SetTextColor(l, Qt::white);
    QFont small = font();
    small.setPixelSize(12);
    Label2->setFont(small);
    Label3->setFont(small);
    QFont yellow = font();
    yellow.setPixelSize(14);
    yellow.setBold(true);
    Label4->setFont(yellow);
    SetTextColor(Label4, Qt::yellow);
    NextBtn = new QPushButton(QStringLiteral("Next"), Panel1);
    NextBtn->setObjectName(QStringLiteral("NextBtn"));

    LabeledEdit1 = new QLineEdit(Panel1);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setReadOnly(true);
    LabeledEdit1Label = MakeLabel(QStringLiteral("問題文 "), Panel1, "LabeledEdit1Label");
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Label8 = MakeLabel(QStringLiteral("Hint "), Panel1, "Label8");
    HintBtn = new QPushButton(QStringLiteral("見る"), Panel1);
    HintBtn->setObjectName(QStringLiteral("HintBtn"));
    LabeledEdit2 = new QLineEdit(Panel1);
    LabeledEdit2->setObjectName(QStringLiteral("LabeledEdit2"));
    LabeledEdit2Label = MakeLabel(QStringLiteral("解答："), Panel1, "LabeledEdit2Label");
    JudgeBtn = new QPushButton(QStringLiteral("判定"), Panel1);
    JudgeBtn->setObjectName(QStringLiteral("JudgeBtn"));
    LabeledEdit3 = new QLineEdit(Panel1);
    LabeledEdit3->setObjectName(QStringLiteral("LabeledEdit3"));
    LabeledEdit3->setReadOnly(true);
    LabeledEdit3Label = MakeLabel(QStringLiteral("正解："), Panel1, "LabeledEdit3Label");
    // The read-only fields get the grey base, so they differ from the answer field the user types
    // into.
    for (QWidget* w : {static_cast<QWidget*>(LabeledEdit1), static_cast<QWidget*>(Memo1),
                       static_cast<QWidget*>(LabeledEdit3)})
        SetBase(w, kGrey);

    // The result panel: Shape5 is the box, Label6 the mark, Label7 the round result and
    // FeedbackLabel the differences; DisplayResults and layoutFrame decide which of them show.
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2Caption = MakeLabel(QString(), Panel2, "Panel2Caption");
    Panel2Caption->setAlignment(Qt::AlignCenter);
    Panel2Caption->setWordWrap(true);
    Shape5 = new TShape(Panel2, Qt::black, Qt::black, 0);
    Shape5->setObjectName(QStringLiteral("Shape5"));
    Label6 = MakeLabel(QString(), Panel2, "Label6");
    QFont mark = font();
    mark.setPointSize(30);
    mark.setBold(true);
    Label6->setFont(mark);
    Label7 = MakeLabel(QString(), Panel2, "Label7");
    QFont round = font();
    round.setPointSize(18);
    round.setBold(true);
    Label7->setFont(round);
    FeedbackLabel = MakeLabel(QString(), Panel2, "FeedbackLabel");
    FeedbackLabel->setWordWrap(true);
    FeedbackLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont fb = font();
    fb.setPixelSize(13);
    FeedbackLabel->setFont(fb);
    SetTextColor(FeedbackLabel, QColor(255, 230, 120));
    EditBtn = new QPushButton(QStringLiteral("編集"), Panel2);
    EditBtn->setObjectName(QStringLiteral("EditBtn"));
    BikoBtn = new QPushButton(QStringLiteral("備考"), Panel2);
    BikoBtn->setObjectName(QStringLiteral("BikoBtn"));
}

// The frame has no layout of its own, so resized triggers layoutFrame, which recomputes every
// child geometry.
void TFExercises::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    emit resized();
}

// ---------------------------------------------------------------------------------------------

MainFrmExercises::MainFrmExercises(const app::FeatureContext& ctx) : QObject(ctx.window), ctx_(ctx) {
    setObjectName(QStringLiteral("MainFrmExercises"));
    // PrepareQuest takes its seed from this callable; by default that is the system clock's tick
    // count.
    seedSource = [] {
        return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    };

    // Page 1 of the lower page control: the placeholder's label gives way to the page.
    QWidget* host = ctx.lowerPages.ExercisePage;
    // The page's existing vertical layout is reused when there is one; every item is taken out of
    // it, which removes the placeholder before the page goes in.
    auto* hostLayout = qobject_cast<QVBoxLayout*>(host->layout());
    if (!hostLayout) hostLayout = new QVBoxLayout(host);
    while (QLayoutItem* item = hostLayout->takeAt(0)) {
        // deleteLater defers the widget's deletion to the event loop, while the item itself
        // belongs to the caller after takeAt and is deleted at once.
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    hostLayout->setContentsMargins(0, 0, 0, 0);
    page_ = new QWidget(host);
    page_->setObjectName(QStringLiteral("ExercisePage"));
    hostLayout->addWidget(page_);
    auto* v = new QVBoxLayout(page_);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    auto* top = new QHBoxLayout;
    comboBox3_ = new QComboBox(page_);
    comboBox3_->setObjectName(QStringLiteral("ComboBox3"));
    comboBox3_->setEditable(false);
    comboBox3_->setPlaceholderText(QStringLiteral("単語帳がありません。"));
    startBtn_ = new QPushButton(QStringLiteral("Start"), page_);
    startBtn_->setObjectName(QStringLiteral("StartBtn"));
    // Disabled until a book is picked; ComboBox3Change enables it and ShutCurtain disables it
    // again.
    startBtn_->setEnabled(false);
    top->addWidget(comboBox3_, 1);
    top->addWidget(startBtn_);
    v->addLayout(top);
    framePanel_ = new QWidget(page_);
    framePanel_->setObjectName(QStringLiteral("FramePanel"));
    v->addWidget(framePanel_, 1);
    // The frame scrolls when the page area is lower than the frame needs (a small window):
    // nothing of the question or the result is ever cut off.
    auto* scroll = new QScrollArea(framePanel_);
    scroll->setObjectName(QStringLiteral("FrameScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The frame follows the viewport's width, and with the horizontal bar off, only the minimum
    // height set in layoutFrame can bring up a scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent; setWidget makes the scroll area its owner.
    frame_ = new TFExercises;
    scroll->setWidget(frame_);
    auto* fl = new QVBoxLayout(framePanel_);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(scroll);
    // The curtain is a child of framePanel_ but is not in its layout, so it lies over the scroll
    // area and its geometry is set by hand: by the event filter while aligned, by Timer3Timer
    // while sliding.
    panel11_ = new QWidget(framePanel_);
    panel11_->setObjectName(QStringLiteral("Panel11"));
    panel11_->setAutoFillBackground(true);
    QPalette cp = panel11_->palette();
    cp.setColor(QPalette::Window, QColor(70, 90, 120));
    cp.setColor(QPalette::WindowText, Qt::white);
    panel11_->setPalette(cp);
    auto* cl = new QVBoxLayout(panel11_);
    auto* curtainText = new QLabel(QStringLiteral("練習問題\n\n単語帳を選んで Start"), panel11_);
    curtainText->setAlignment(Qt::AlignCenter);
    cl->addWidget(curtainText);
    panel11_->raise();
    framePanel_->installEventFilter(this);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer3_ = new QTimer(this);
    timer3_->setObjectName(QStringLiteral("Timer3"));
    // All three animations step every 10 ms, and each timer stops itself once its target is
    // reached.
    for (QTimer* t : {timer1_, timer2_, timer3_}) t->setInterval(10);
    connect(timer1_, &QTimer::timeout, this, &MainFrmExercises::Timer1Timer);
    connect(timer2_, &QTimer::timeout, this, &MainFrmExercises::Timer2Timer);
    connect(timer3_, &QTimer::timeout, this, &MainFrmExercises::Timer3Timer);

    // activated fires only on a user's choice, so setCurrentIndex(-1) in ShutCurtain or
    // CopyToRenCombo does not call ComboBox3Change.
    connect(comboBox3_, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboBox3Change(); });
    connect(startBtn_, &QPushButton::clicked, this, &MainFrmExercises::StartBtnClick);
    connect(frame_->JudgeBtn, &QPushButton::clicked, this, &MainFrmExercises::JudgeBtnClick);
    connect(frame_->HintBtn, &QPushButton::clicked, this, &MainFrmExercises::HintBtnClick);
    connect(frame_->NextBtn, &QPushButton::clicked, this, &MainFrmExercises::NextBtnClick);
    connect(frame_->EditBtn, &QPushButton::clicked, this, &MainFrmExercises::EditBtnClick);
    connect(frame_->BikoBtn, &QPushButton::clicked, this, &MainFrmExercises::BikoBtnClick);
    connect(frame_, &TFExercises::resized, this, &MainFrmExercises::layoutFrame);
    // The answer field is filtered for Enter, which judges, and for focus, which loads the input
    // method.
    frame_->LabeledEdit2->installEventFilter(this);
    // The shift switch is found by object name on the keyboard page; if it is absent, nothing is
    // attached.
    if (auto* shift =
            ctx.keyboards.PageControl2->findChild<TKeybdShiftSwitch*>(QStringLiteral("KeybdShiftSwitch")))
        shift->Attach(frame_->LabeledEdit2);

    // Entry points of the main window.
    connect(ctx.events, &app::FeatureEvents::lowerPageChanged, this, &MainFrmExercises::PageChanged);
    connect(ctx.events, &app::FeatureEvents::mainFontChanged, this, &MainFrmExercises::FontChanged);
    // The first callback stops any growth, resets lastHeight_ for Timer2Timer and starts the
    // shrinking; the second stops it.
    ctx.lowerPages.setShrinkAnimation(
        [this] {
            timer1_->stop();
            lastHeight_ = -1;
            timer2_->start();
        },
        [this] { timer2_->stop(); });
    ctx.window->installEventFilter(this);
    if (wordbook::MainFrmWordBook* wb = wordbook::WordBooks(ctx)) {
        connect(wb, &wordbook::MainFrmWordBook::catalogueRebuilt, this, [this, wb] {
            // Acts only while page 1 is current; otherwise PageChanged refills the box when the
            // page is entered.
            if (ctx_.lowerPages.PageControl1->currentIndex() != 1) return;
            // The folder changed while the page is shown: as on entering the page.
            CopyToRenCombo();
            // If there is no study file, or it is no longer in the word-book folder, the round is
            // covered and the choice cleared.
            if (studyFile_.isEmpty() ||
                !QFileInfo::exists(qs(wb->catFolder()) + QLatin1Char('/') + studyFile_))
                ShutCurtain();
        });
    }

    // The start state is an empty session, a layout for its type, result code 10 and a closed
    // curtain.
    s_.InitialRen();
    ArrangeCompo();
    DisplayResults(10);
    ShutCurtain();
}

QFont MainFrmExercises::mainFont(int points, bool bold) const {
    QFont f(qs(ctx_.settings.UsrMainFont));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

bool MainFrmExercises::eventFilter(QObject* obj, QEvent* e) {
    // Events from the three watched objects are told apart by sender; each one is passed on,
    // except an Enter in the answer field.
    if (obj == ctx_.window && e->type() == QEvent::Resize) {
        MainWindowResized();
    } else if (obj == framePanel_ && e->type() == QEvent::Resize) {
        // The curtain follows the panel's size only while aligned; during the slide, this would
        // snap it back over the frame.
        if (curtainAligned_) panel11_->setGeometry(framePanel_->rect());
    } else if (obj == frame_->LabeledEdit2) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                JudgeBtnClick();
                return true;  // the Enter itself is discarded
            }
        } else if (e->type() == QEvent::FocusIn) {
            // Runs on every focus gain, including the focus set by Timer3Timer, HintBtnClick and
            // NextBtnClick.
            thai::LoadGaIme();
        }
    }
    return QObject::eventFilter(obj, e);
}

// --- the word-book box and the page area ----------------------------------------------------

void MainFrmExercises::CopyToRenCombo() {
    // FLBox_ holds the file names in the same order as the captions in the box, so a box index
    // picks its file in FLBox_.
    comboBox3_->clear();
    FLBox_.clear();
    wordbook::MainFrmWordBook* wb = wordbook::WordBooks(ctx_);
    if (wb) {
        for (const wordbook::ExerciseBookEntry& e :
             wordbook::ExerciseBookList(wb->catalogueModel()->rows())) {
            FLBox_ << qs(e.file);
            comboBox3_->addItem(qs(e.caption));
        }
    }
    // No book is preselected; the placeholder text depends on whether any book was listed.
    comboBox3_->setCurrentIndex(-1);
    comboBox3_->setPlaceholderText(qs(std::u16string(wordbook::ExerciseChooserText(!FLBox_.isEmpty()))));
}

void MainFrmExercises::ComboBox3Change() {
    // A cleared box (index -1) does nothing.
    if (comboBox3_->currentIndex() < 0) return;
    wordbook::MainFrmWordBook* wb = wordbook::WordBooks(ctx_);
    if (wb && wb->book().IsOpen()) wb->InitWordList();
    // The curtain is aligned over the frame, any slide is stopped and the page area starts to
    // grow; with lastHeight_ at -1, the first tick always counts as growth.
    curtainAligned_ = true;
    panel11_->setGeometry(framePanel_->rect());
    panel11_->raise();
    panel11_->show();
    timer3_->stop();
    lastHeight_ = -1;
    timer1_->start();
    startBtn_->setEnabled(true);
}

void MainFrmExercises::Timer1Timer() {
    const int full = ctx_.lowerPages.lowerPageFullHeight();
    const int h = ctx_.lowerPages.lowerPageHeight();
    // A page area that no longer grows (the input panel keeps a minimum) counts as raised.
    if (h < full && h > lastHeight_) {
        // Each tick adds 25 pixels, capped at the full height; e.g. full 400 and h 340 give 365,
        // 390 and 400, and the next tick ends the growth.
        lastHeight_ = h;
        ctx_.lowerPages.setLowerPageHeight(std::min(full, h + 25));
        return;
    }
    // Whether the area is full or has stalled, the height is set to full in one step and Start
    // gets focus.
    lastHeight_ = -1;
    timer1_->stop();
    ctx_.lowerPages.setLowerPageHeight(full);
    startBtn_->setFocus();
}

// Shrinks by 20 pixels a tick toward the saved height, and snaps to it once less than 20 remain or
// the last step did not lower the height; e.g. target 200 and h 260 give 240, 220 and 200, then
// the next tick stops.
void MainFrmExercises::Timer2Timer() {
    const int target = ctx_.settings.CurrentPConHeight;
    const int h = ctx_.lowerPages.lowerPageHeight();
    if (h < target || h - 20 < target || (lastHeight_ >= 0 && h >= lastHeight_)) {
        lastHeight_ = -1;
        timer2_->stop();
        ctx_.lowerPages.setLowerPageHeight(target);
        return;
    }
    lastHeight_ = h;
    ctx_.lowerPages.setLowerPageHeight(h - 20);
}

// Moves the curtain down 10 pixels a tick; once its top reaches the panel's bottom, it is parked
// there and hidden, and the answer field gets focus. A panel 300 high takes 30 ticks.
void MainFrmExercises::Timer3Timer() {
    const int bottom = framePanel_->height();
    if (panel11_->y() >= bottom) {
        timer3_->stop();
        panel11_->move(0, bottom);
        panel11_->hide();
        frame_->LabeledEdit2->setFocus();
        return;
    }
    panel11_->move(0, panel11_->y() + 10);
}

// Stops any slide, re-aligns the curtain over the whole frame and clears the choice, so a book
// must be picked again before Start is enabled.
void MainFrmExercises::ShutCurtain() {
    timer3_->stop();
    curtainAligned_ = true;
    panel11_->setGeometry(framePanel_->rect());
    panel11_->show();
    panel11_->raise();
    comboBox3_->setCurrentIndex(-1);
    comboBox3_->setPlaceholderText(
        qs(std::u16string(wordbook::ExerciseChooserText(comboBox3_->count() > 0))));
    startBtn_->setEnabled(false);
}

void MainFrmExercises::PageChanged(int index) {
    // Entering page 1 refills the box from the catalogue, and leaving it stops any growth; either
    // way the curtain closes.
    if (index == 1) {
        CopyToRenCombo();
        ShutCurtain();
    } else {
        timer1_->stop();
        ShutCurtain();
    }
}

void MainFrmExercises::MainWindowResized() {
    // Only on page 1: the page area takes its full height at once instead of animating, and the
    // round is covered.
    if (ctx_.lowerPages.PageControl1->currentIndex() != 1) return;
    timer1_->stop();
    ctx_.lowerPages.setLowerPageHeight(ctx_.lowerPages.lowerPageFullHeight());
    ShutCurtain();
}

void MainFrmExercises::FontChanged() {
    if (ctx_.lowerPages.PageControl1->currentIndex() != 1) return;
    // The layout follows the new font; the question on screen stays (the texts are put back).
    const QString answer = frame_->LabeledEdit2->text();
    const QString correct = frame_->LabeledEdit3->text();
    const QString memo = frame_->Memo1->toPlainText();
    const bool edit = frame_->EditBtn->isVisibleTo(frame_);
    const bool note = frame_->BikoBtn->isVisibleTo(frame_);
    ArrangeCompo();
    frame_->EditBtn->setVisible(edit);
    frame_->BikoBtn->setVisible(note);
    frame_->LabeledEdit1->setText(qs(s_.current.question));
    frame_->Memo1->setPlainText(memo);
    frame_->LabeledEdit2->setText(answer);
    frame_->LabeledEdit3->setText(correct);
}

// --- a round --------------------------------------------------------------------------------

void MainFrmExercises::StartBtnClick() {
    const int i = comboBox3_->currentIndex();
    if (i < 0 || i >= FLBox_.size()) return;  // no book chosen: nothing to load
    // The session is reset and the box redrawn before loading, so a failed load leaves an empty
    // session rather than the previous round.
    s_.InitialRen();
    DisplayResults(10);
    wordbook::MainFrmWordBook* wb = wordbook::WordBooks(ctx_);
    // The folder comes from the word-book feature when it exists, and otherwise from the class and
    // book indices in the settings.
    const std::u16string folder =
        wb ? wb->catFolder() : ctx_.folders.WordBookFolder(ctx_.settings.ClassIndex, ctx_.settings.BookIndex);
    std::string bytes;
    const wordbook::FileResult read =
        wordbook::ReadWholeFile(wordbook::BookPath(folder, FLBox_.at(i).toStdU16String()), bytes);
    if (!read.ok) {
        ctx_.dialogs.warning(ctx_.window, QStringLiteral("単語帳を読めませんでした: ") + FLBox_.at(i) +
                                              QStringLiteral("\n") + qs(read.reason));
        return;
    }
    // SetUpStudy receives every decoded line and the kana-hint setting; false means no word in the
    // book can be asked.
    if (!s_.SetUpStudy(wordbook::DecodeUtxLines(bytes), ctx_.settings.HintKanaFlg)) {
        ctx_.dialogs.warning(ctx_.window, QStringLiteral("この単語帳には出題できる単語がありません。"));
        return;
    }
    // studyFile_ changes only after a successful set-up; the catalogue handler and EditBtnClick
    // read it.
    studyFile_ = FLBox_.at(i);
    // The session is seeded first, then the frame is laid out for the type SetUpStudy chose, and
    // only then are the first question and the strip drawn.
    s_.PrepareQuest(seedSource());
    ArrangeCompo();
    s_.StartFirstQuestion();
    ShowQuest();
    DrawUpperPanel();
    // The curtain leaves its alignment and slides down.
    curtainAligned_ = false;
    // curtainAligned_ is already false, so the event filter leaves the curtain wherever
    // Timer3Timer moves it.
    panel11_->setGeometry(0, 0, framePanel_->width(), framePanel_->height());
    panel11_->raise();
    startBtn_->setEnabled(false);
    timer3_->start();
}

void MainFrmExercises::ShowQuest() {
    const Question& q = s_.current;
    frame_->LabeledEdit1->setText(qs(q.question));
    frame_->LabeledEdit1->setCursorPosition(0);
    // A vocabulary question starts with an empty memo, and its hint appears only through Hint or
    // after judging; other types show their memo at once.
    if (s_.type == wordbook::ProblemType::Vocabulary) frame_->Memo1->clear();
    else frame_->Memo1->setPlainText(qs(q.memo));
    // Hint is enabled only when the question has a hint, and Next only after a judgement.
    frame_->HintBtn->setEnabled(!q.HintStr.empty());
    frame_->LabeledEdit2->clear();
    frame_->LabeledEdit3->clear();
    frame_->FeedbackLabel->clear();
    frame_->NextBtn->setEnabled(false);
}

void MainFrmExercises::JudgeBtnClick() {
    // Qnum 0 means no study is set up, so Enter or Judge does nothing before Start.
    if (s_.Qnum == 0) return;
    const QString answer = frame_->LabeledEdit2->text();
    const JudgeResult r = s_.Judge(answer.toStdU16String());
    // Only code 1 redraws the score.
    if (r.code == 1) DrawScore();
    // DisplayResults clears FeedbackLabel for codes other than 100, -1 and -2, so the feedback
    // below must be set after this call.
    DisplayResults(r.code);
    frame_->LabeledEdit3->setText(qs(s_.current.CAnswer));
    frame_->LabeledEdit3->setCursorPosition(0);
    if (s_.type == wordbook::ProblemType::Vocabulary) frame_->Memo1->setPlainText(qs(s_.current.HintStr));
    if (!r.correct) {
        // The trimmed answer is compared with the correct one cluster by cluster; a non-empty
        // feedback text makes layoutFrame put the mark at the left with the feedback beside it.
        const auto diffs = CompareByCluster(wordbook::Trim(answer.toStdU16String()), s_.current.CAnswer);
        frame_->FeedbackLabel->setText(qs(FeedbackText(diffs)));
        layoutFrame();
    }
    // Code 100 adds the round result without clearing the mark or the feedback; layoutFrame then
    // hides the feedback in favour of the round result.
    if (r.roundOver) DisplayResults(100);
    frame_->EditBtn->show();
    // Edit always shows after a judgement, Note only when the word has one.
    frame_->BikoBtn->setVisible(!s_.current.Note.empty());
    frame_->NextBtn->setEnabled(true);
    frame_->NextBtn->setFocus();
}

void MainFrmExercises::HintBtnClick() {
    // Puts the hint in the memo and gives focus back to the answer field so typing can go on.
    if (s_.current.HintStr.empty()) return;
    frame_->Memo1->setPlainText(qs(s_.current.HintStr));
    frame_->LabeledEdit2->setFocus();
}

void MainFrmExercises::NextBtnClick() {
    if (s_.Qnum == 0) return;
    DisplayResults(0);
    switch (s_.Next()) {
    case NextStep::Question:
        ArrangeCompo();
        ShowQuest();
        DrawProgress();
        frame_->LabeledEdit2->setFocus();
        break;
    case NextStep::AllDone:
        ctx_.dialogs.information(ctx_.window,
                                 QStringLiteral("この単語帳は全問チャレンジしたので、一旦終了します。"));
        // After the information box, the page is covered and the choice cleared.
        ShutCurtain();
        break;
    case NextStep::AskNextRound:
        if (!ctx_.dialogs.question(ctx_.window, QStringLiteral("次のラウンドに続けて行きますか？"))) {
            // Declining keeps the frame as it is and only shows code 102.
            DisplayResults(102);
            break;
        }
        // A new round starts in the session, then the frame is laid out again, the strip redrawn
        // and code 101 shown.
        s_.StartNextRound();
        ArrangeCompo();
        ShowQuest();
        DrawUpperPanel();
        DisplayResults(101);
        frame_->LabeledEdit2->setFocus();
        break;
    }
}

void MainFrmExercises::EditBtnClick() {
    // Switches to page 0 and sets the saved height directly, without the shrink animation.
    ctx_.lowerPages.PageControl1->setCurrentIndex(0);
    timer2_->stop();
    ctx_.lowerPages.setLowerPageHeight(ctx_.settings.CurrentPConHeight);
    ShutCurtain();
    // The word number is read here, before InitialRen at the end resets the session.
    const QString num = qs(s_.current.NumStr);
    if (!studyFile_.isEmpty()) {
        if (wordbook::MainFrmWordBook* wb = wordbook::WordBooks(ctx_)) {
            wb->WBMenuClick(studyFile_);
            // Only for the book just opened: a timer left waiting would later open the edit
            // window on a word of whatever book is opened next.
            if (QString::fromStdU16String(wb->book().TC_File) == studyFile_)
                wordbook::StartCallTimer(ctx_, num);
        }
    }
    s_.InitialRen();
}

void MainFrmExercises::BikoBtnClick() {
    // The note dialog lives on the stack, and exec blocks until it is closed.
    TNoteFrm note(qs(s_.current.Note), ctx_.window);
    note.exec();
}

// --- drawing ----------------------------------------------------------------------------------

void MainFrmExercises::ArrangeCompo() {
    // Sets fonts, the memo label and memo behaviour for the session's problem type, hides Edit and
    // Note, and clears the question and both answer fields before relaying the frame. Callers that
    // need the old texts save them first.
    TFExercises& f = *frame_;
    f.EditBtn->hide();
    f.BikoBtn->hide();
    const wordbook::ProblemType t = s_.type;
    const QString jp = app::appFonts().japanese;
    QFont q(jp);
    // Vocabulary questions use 18 point, all other types 12.
    q.setPointSize(t == wordbook::ProblemType::Vocabulary ? 18 : 12);
    f.LabeledEdit1->setFont(q);
    f.LabeledEdit1->clear();
    QFont memoFont;
    if (t == wordbook::ProblemType::FillIn) {
        memoFont = mainFont(14, false);
        f.Label8->setText(QStringLiteral("空欄文 "));
    } else if (t == wordbook::ProblemType::Composition) {
        memoFont = QFont(jp);
        memoFont.setPointSize(12);
        f.Label8->setText(QStringLiteral("指示文 "));
    } else {
        memoFont = QFont(qs(ctx_.settings.UsrIPAFont));
        memoFont.setPointSize(13);
        f.Label8->setText(QStringLiteral("Hint "));
    }
    f.Memo1->setFont(memoFont);
    // A vocabulary memo is one unwrapped line with no scroll bar, beside the Hint button; other
    // memos wrap and always show the bar.
    const bool vb = t == wordbook::ProblemType::Vocabulary;
    f.Memo1->setVerticalScrollBarPolicy(vb ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    f.Memo1->setLineWrapMode(vb ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    f.HintBtn->setVisible(vb);
    // The answer and the correct answer share the main font at 16 point, bold according to the
    // user setting.
    const QFont answerFont = mainFont(16, ctx_.settings.BoldFlg);
    f.LabeledEdit2->setFont(answerFont);
    f.LabeledEdit3->setFont(answerFont);
    f.LabeledEdit2->clear();
    f.LabeledEdit3->clear();
    layoutFrame();
}

// Recomputes every child geometry from the frame's width: the score strip, then the question
// panel, then the result panel sized from the height that remains.
void MainFrmExercises::layoutFrame() {
    TFExercises& f = *frame_;
    // Positions are worked out for at least 300 pixels, even when the frame is narrower.
    const int W = std::max(f.width(), 300);
    const int S = TFExercises::StripHeight;
    const bool vb = s_.type == wordbook::ProblemType::Vocabulary;
    // Score strip.
    const int nextW = 64;
    // E.g. W 500 puts Next at x 430, Shape1 at x 6 and Shape2 at x 70 with width 354.
    f.NextBtn->setGeometry(W - nextW - 6, 4, nextW, 42);
    f.Shape1->setGeometry(6, 4, 58, 42);
    f.Shape2->setGeometry(70, 4, f.NextBtn->x() - 6 - 70, 42);
    // Question panel.
    const int left = 64;
    // Fields start at x 64, leaving room for their labels on the left, and end 6 pixels before
    // Next; with W 500 they are 360 wide.
    const int width = f.NextBtn->x() - 6 - left;
    // Fields as high as their text and a small margin: the frame must fit the page area of the
    // main window at its design size.
    auto fieldHeight = [](const QWidget* w) { return QFontMetrics(w->font()).height() + 6; };
    const int h1 = fieldHeight(f.LabeledEdit1);
    f.LabeledEdit1->setGeometry(left, S + 6, width, h1);
    const int memoH = vb ? 38 : kFBHeight;
    // geometry().bottom() + 1 is the first row below a widget, so each field starts 6 pixels under
    // the one above it.
    f.Memo1->setGeometry(left, f.LabeledEdit1->geometry().bottom() + 1 + 6, width, memoH);
    f.HintBtn->setGeometry(f.NextBtn->x(), f.Memo1->y(), nextW, memoH);
    const int h2 = fieldHeight(f.LabeledEdit2);
    // Judge sits in Next's column beside the answer field and is then made as high as the field.
    f.JudgeBtn->setGeometry(f.NextBtn->x(), f.Memo1->geometry().bottom() + 1 + 6, nextW, 32);
    f.LabeledEdit2->setGeometry(left, f.JudgeBtn->y(), width, h2);
    f.LabeledEdit3->setGeometry(left, f.LabeledEdit2->geometry().bottom() + 1 + 6, width,
                                fieldHeight(f.LabeledEdit3));
    if (vb) f.Memo1->resize(f.LabeledEdit2->width(), f.Memo1->height());
    f.JudgeBtn->resize(f.JudgeBtn->width(), f.LabeledEdit2->height());
    PlaceLabelLeftOf(f.LabeledEdit1Label, f.LabeledEdit1->geometry(), 4);
    PlaceLabelLeftOf(f.Label8, f.Memo1->geometry(), 4);
    PlaceLabelLeftOf(f.LabeledEdit2Label, f.LabeledEdit2->geometry(), 4);
    PlaceLabelLeftOf(f.LabeledEdit3Label, f.LabeledEdit3->geometry(), 4);
    // panelH is the bottom of the correct-answer field plus 6; the minimum height keeps 96 pixels
    // below it, and a lower viewport makes the area scroll.
    const int panelH = f.LabeledEdit3->geometry().bottom() + 1 + 6;
    f.Panel1->setGeometry(0, 0, W, panelH);
    f.setMinimumHeight(panelH + 96);
    // Result panel: the box on the left, the edit and note buttons at the right.
    const int p2h = std::max(f.height() - panelH, 90);
    // The result panel takes the rest of the frame's height, but never less than 90 pixels.
    f.Panel2->setGeometry(0, panelH, W, p2h);
    f.EditBtn->setGeometry(W - nextW - 6, 6, nextW, 32);
    f.BikoBtn->setGeometry(W - nextW - 6, 44, nextW, 32);
    // The box and the caption share one rectangle, to the left of the Edit and Note buttons.
    f.Shape5->setGeometry(6, 4, W - nextW - 18, p2h - 8);
    f.Panel2Caption->setGeometry(6, 4, W - nextW - 18, p2h - 8);
    const QRect box = f.Shape5->geometry();
    f.Label6->adjustSize();
    // The round result at size 18, smaller when the box is narrower than the text.
    QFont rf = f.Label7->font();
    rf.setPointSize(18);
    // E.g. a text 300 wide at 18 point in a box 250 wide is tried at 17, 16 and so on, until it
    // fits in 242 or reaches 9 point.
    while (rf.pointSize() > 9 && QFontMetrics(rf).horizontalAdvance(f.Label7->text()) > box.width() - 8)
        rf.setPointSize(rf.pointSize() - 1);
    f.Label7->setFont(rf);
    f.Label7->adjustSize();
    // Three placements: with feedback, the mark goes left; with a round result, it sits above a
    // centred mark; otherwise, the mark is centred alone.
    if (!f.FeedbackLabel->text().isEmpty()) {
        // A wrong answer: the mark at the left, where the answer differs beside it.
        f.Label6->move(box.left() + 10, box.top() + (box.height() - f.Label6->height()) / 2);
        const int x = f.Label6->geometry().right() + 12;
        f.FeedbackLabel->setGeometry(x, box.top() + 4, std::max(0, box.right() - 6 - x), box.height() - 8);
    } else if (f.Label7->isVisibleTo(&f)) {
        // The round result above the mark, both centred, as far as the box's height allows.
        const int gap = std::max(0, (box.height() - f.Label6->height() - f.Label7->height()) / 3);
        // The gap splits the free height into three equal parts; e.g. a box 120 high, a mark 50
        // and a result 30 give 13.
        f.Label7->move(box.left() + (box.width() - f.Label7->width()) / 2, box.top() + gap);
        f.Label6->move(box.left() + (box.width() - f.Label6->width()) / 2,
                       f.Label7->geometry().bottom() + 1 + gap);
    } else {
        f.Label6->move(box.left() + (box.width() - f.Label6->width()) / 2,
                       box.top() + (box.height() - f.Label6->height()) / 2);
    }
    if (f.Label7->isVisibleTo(&f) && !f.FeedbackLabel->text().isEmpty()) {
        // The tenth answer was wrong: the round result takes the top line over the feedback.
        f.Label7->move(box.left() + (box.width() - f.Label7->width()) / 2, box.top() + 2);
        f.FeedbackLabel->hide();
    }
    for (QWidget* w : {static_cast<QWidget*>(f.Label6), static_cast<QWidget*>(f.Label7),
                       static_cast<QWidget*>(f.FeedbackLabel)})
        w->raise();
    // The strip depends on Shape1 and Shape2, which were just placed, so it is redrawn here.
    DrawUpperPanel();
}

void MainFrmExercises::DrawUpperPanel() {
    DrawProgress();
    DrawScore();
    DrawRound();
}

// Shape2's width is cut into twelfths: the track starts one twelfth in, spans ten of them and sits
// at 80 percent of the strip's free height. E.g. width 354 gives d 29 and a track 290 wide, and
// question 3 fills 87.
void MainFrmExercises::DrawProgress() {
    TFExercises& f = *frame_;
    const QRect a = f.Shape2->geometry();
    const int d = a.width() / 12;
    const int trackH = 8;
    const int top = a.top() + ((a.height() - trackH) * 8) / 10;
    f.Shape3->setGeometry(a.left() + d, top, 10 * d, trackH);
    // The number shown is the number of the question on screen.
    const int shown = std::max(1, s_.ProIdx);
    // The fill is at least one step, even before any question, and never longer than the track.
    f.Shape4->setGeometry(a.left() + d, top, std::min(shown, 10) * d, trackH);
    f.Label3->adjustSize();
    f.Label3->move(f.Shape3->geometry().right() + 4, a.top() + (a.height() - trackH) / 10);
    f.Label4->setText(QString::number(shown));
    f.Label4->adjustSize();
    int x = f.Shape4->geometry().right() + 1 + 8;
    // The number sits 8 pixels right of the fill, but is pulled back inside Shape2 near the end of
    // the track.
    if (x + f.Label4->width() > a.right()) x = a.right() - f.Label4->width();
    f.Label4->move(x, top + trackH / 2 - f.Label4->height() / 2);
    f.Shape3->raise();
    f.Shape4->raise();
    f.Label3->raise();
    f.Label4->raise();
}

// Centres the caption at the box's top and the score 90 percent of the way down its free height.
void MainFrmExercises::DrawScore() {
    TFExercises& f = *frame_;
    const QRect b = f.Shape1->geometry();
    f.Label5->adjustSize();
    f.Label5->move(b.left() + (b.width() - f.Label5->width()) / 2, 4);
    f.Label1->setText(QString::number(s_.Score));
    f.Label1->adjustSize();
    f.Label1->move(b.left() + (b.width() - f.Label1->width()) / 2,
                   b.top() + ((b.height() - f.Label1->height()) * 9) / 10);
    f.Label5->raise();
    f.Label1->raise();
}

// The round text starts one twelfth into Shape2, level with the start of the track.
void MainFrmExercises::DrawRound() {
    TFExercises& f = *frame_;
    f.Label2->setText(qs(s_.RoundText()));
    f.Label2->adjustSize();
    const QRect a = f.Shape2->geometry();
    f.Label2->move(a.left() + a.width() / 12, a.top() + 2);
    f.Label2->raise();
}

// The session maps the code to what the box shows. Codes passed here are 10 at start, 0 before a
// step, 100 at a round's end, 101 for a new round, 102 when one is declined, and the judgement
// codes.
void MainFrmExercises::DisplayResults(int code) {
    TFExercises& f = *frame_;
    const ResultView v = s_.DisplayResults(code);
    f.Shape5->setVisible(v.boxVisible);
    f.Panel2Caption->setVisible(v.messageVisible);
    f.Panel2Caption->setText(qs(v.message));
    if (code == 100) {
        // The mark of the tenth judgement stays; the round result joins it.
        f.Label7->setText(qs(v.roundText));
        SetTextColor(f.Label7, ColorOf(v.roundColor));
        f.Label7->show();
    } else {
        // Every other code resets the frame pen and the mark and hides the round result.
        f.Shape5->setPen(ColorOf(v.frameColor), v.frameWidth);
        f.Label6->setVisible(v.markVisible);
        f.Label6->setText(qs(v.mark));
        SetTextColor(f.Label6, ColorOf(v.markColor));
        f.Label7->setVisible(false);
        if (code != -1 && code != -2) f.FeedbackLabel->clear();
    }
    // The feedback's visibility follows the box, and layoutFrame then places whatever is shown.
    f.FeedbackLabel->setVisible(v.boxVisible);
    layoutFrame();
}

// ---------------------------------------------------------------------------------------------

MainFrmExercises* WireExercises(const app::FeatureContext& ctx) {
    // One controller per window: an existing direct child named MainFrmExercises is returned, so
    // wiring twice creates nothing new.
    if (MainFrmExercises* e = Exercises(*ctx.window)) return e;
    return new MainFrmExercises(ctx);
}

// Searching direct children is enough, because the constructor makes the window the controller's
// parent and sets this object name.
MainFrmExercises* Exercises(QObject& window) {
    return window.findChild<MainFrmExercises*>(QStringLiteral("MainFrmExercises"),
                                               Qt::FindDirectChildrenOnly);
}

}  // namespace quillora::exercises
