/*
 * Builds the shared word window used for registration and editing, with its fields laid out and
 * given fonts by the book's problem type. The constructor creates the word, pronunciation or
 * sentence, kana, Japanese and notes fields. It wires the convert button, the shift switch and the
 * IPA input, and installs the window as event filter on its fields, so F3, F7, F8 and Return are
 * handled in one place and focus changes switch the input method. Subclasses add their buttons to
 * buttonRow, call applyRememberedGeometry and supply F8Execute. done writes the geometry back into
 * the caller's remembered rectangle and returns focus to the main input area.
 */
#include "wordbook/TWordFrmBase.h"

#include "app/AppFonts.h"
#include "app/FeatureContext.h"
#include "app/MainFrmPronun.h"
#include "ipa_input/IpaInput.h"
#include "thai_input/TKeybdShiftSwitch.h"
#include "thai_input/core/ime_switch.h"
#include "wordbook/MainFrmWordBook.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace quillora::wordbook {

namespace {

QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }
std::u16string us(const QString& s) { return s.toStdU16String(); }

QFont pointFont(const QString& family, int points) {
    QFont f(family);
    f.setPointSize(points);
    return f;
}

// The design size is used when no geometry has been remembered yet.
constexpr int kDesignWidth = 624;
constexpr int kDesignHeight = 341;
constexpr int kMinWidth = 544;  // 560 with the frame
constexpr int kFBHKei = 79;     // 2.4 times 33: the height of a sentence field
// The fixed height of the one-line pronunciation field in vocabulary books.
constexpr int kOneLineHeight = 40;

}  // namespace

TWordFrmBase::TWordFrmBase(MainFrmWordBook& wb, int callNumber, QRect& remembered, QWidget* parent)
    : QDialog(parent ? parent : wb.ctx().window), wb_(wb), type_(wb.book().Type()), remembered_(remembered) {
    const app::FeatureContext& ctx = wb.ctx();
    const app::Settings& s = ctx.settings;
    const QString mainFont = qs(s.UsrMainFont);
    const QString jpFont = app::appFonts().japanese;
    setFont(pointFont(jpFont, 10));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(4);  // every label stands 4 pixels left of its field
    g->setVerticalSpacing(6);
    outer->addLayout(g, 1);

    // Each field label is right-aligned so that it stands next to its field.
    auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    // word field, convert button, lamp
    word_ = new QLineEdit(this);
    word_->setObjectName(QStringLiteral("LabeledEdit1"));
    g->addWidget(label(ctx.vars.MainLangName + QStringLiteral(" ")), 0, 0);
    g->addWidget(word_, 0, 1);
    convert_ = new QPushButton(QStringLiteral("変換\nF7"), this);
    convert_->setObjectName(QStringLiteral("ConvertButton"));
    convert_->setAutoDefault(false);
    // With tab focus only, clicking the convert button leaves the focus in the field being typed
    // in.
    convert_->setFocusPolicy(Qt::TabFocus);
    g->addWidget(convert_, 0, 2);
    lamp_ = new app::TLamp(this);
    lamp_->setObjectName(QStringLiteral("Indicator"));
    lamp_->setFixedSize(12, 12);
    // The lamp shows the colour of the last conversion result.
    g->addWidget(lamp_, 0, 3, Qt::AlignTop | Qt::AlignRight);

    // pronunciation / sentence / instruction
    pron_ = new QPlainTextEdit(this);
    pron_->setObjectName(QStringLiteral("Memo2"));
    pron_->setTabChangesFocus(true);
    pronLabel_ = label(QString());
    // kana
    kana_ = new QLineEdit(this);
    kana_->setObjectName(QStringLiteral("LabeledEdit3"));
    kanaLabel_ = label(QStringLiteral("カナ "));
    // Japanese
    japanese_ = new QLineEdit(this);
    japanese_->setObjectName(QStringLiteral("LabeledEdit4"));
    // notes
    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("Memo1"));
    notes_->setTabChangesFocus(true);
    notes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes_->setFont(pointFont(jpFont, 12));

    // Each of the three types gets its own fonts for the word, the pronunciation or sentence
    // field, and the Japanese field.
    switch (type_) {
    case ProblemType::Vocabulary:
        word_->setFont(pointFont(mainFont, 18));
        pron_->setFont(pointFont(qs(s.UsrIPAFont), 15));
        pron_->setFixedHeight(kOneLineHeight);
        // one line: no scroll bar, no Enter (filtered), no wrapping
        pron_->setLineWrapMode(QPlainTextEdit::NoWrap);
        pron_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pron_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pronLabel_->setText(s.EnglishFlg ? QStringLiteral("対応英語 ") : QStringLiteral("発音記号 "));
        kana_->setFont(pointFont(jpFont, 15));
        japanese_->setFont(pointFont(jpFont, 16));
        break;
    case ProblemType::FillIn:
        word_->setFont(pointFont(mainFont, 18));
        pron_->setFont(pointFont(mainFont, 14));
        pronLabel_->setText(QStringLiteral("空欄文 "));
        japanese_->setFont(pointFont(jpFont, 12));
        break;
    case ProblemType::Composition:
        word_->setFont(pointFont(mainFont, 14));
        pron_->setFont(pointFont(jpFont, 12));
        pronLabel_->setText(QStringLiteral("指示文 "));
        japanese_->setFont(pointFont(jpFont, 12));
        break;
    }
    const bool vocabulary = type_ == ProblemType::Vocabulary;
    if (vocabulary) {
        g->addWidget(pronLabel_, 1, 0);
        g->addWidget(pron_, 1, 1);
    } else {
        // Sentence and instruction fields are taller, wrap at the widget width and keep a vertical
        // scroll bar.
        pron_->setFixedHeight(kFBHKei);
        pron_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pron_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        pronLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
        pronLabel_->setContentsMargins(0, 8, 0, 0);
        g->addWidget(pronLabel_, 1, 0, Qt::AlignTop);
        g->addWidget(pron_, 1, 1, 1, 2);  // as wide as the notes field
    }
    // The kana field and the convert button serve vocabulary books only; the hidden kana
    // field still holds what the registration took over from the main window.
    g->addWidget(kanaLabel_, 2, 0);
    g->addWidget(kana_, 2, 1);
    // The kana row is hidden, not removed, in the other two types.
    kanaLabel_->setVisible(vocabulary);
    kana_->setVisible(vocabulary);
    convert_->setVisible(vocabulary);
    // The convert button is as tall as the word field, so it does not stretch the first row.
    convert_->setFixedHeight(word_->sizeHint().height());

    g->addWidget(label(QStringLiteral("日本語 ")), 3, 0);
    g->addWidget(japanese_, 3, 1);
    auto* notesLabel = label(QStringLiteral("備考 "));
    notesLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    g->addWidget(notesLabel, 4, 0, Qt::AlignTop);
    g->addWidget(notes_, 4, 1, 1, 2);
    // The notes row takes whatever height the fixed window leaves over.
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);

    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(6);
    outer->addLayout(buttons_);
    cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Input methods per field: closed in the pronunciation field of vocabulary and fill-in
    // books (IPA and the foreign language are typed as plain keys).
    if (type_ != ProblemType::Composition) {
        pron_->setAttribute(Qt::WA_InputMethodEnabled, false);
        // The attribute is cleared on both the widget and its viewport.
        pron_->viewport()->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(word_), static_cast<QWidget*>(pron_), static_cast<QWidget*>(kana_),
          static_cast<QWidget*>(japanese_), static_cast<QWidget*>(notes_), static_cast<QWidget*>(convert_),
          static_cast<QWidget*>(cancel_)}) {
        // Cancel and the convert button are filtered too, so the function keys also work while
        // they have focus.
        w->installEventFilter(this);
    }
    // Shift in the word field (and in the sentence field of fill-in books) shows the upper
    // page of the main window's keyboard pair, as in the input area.
    if (auto* shift =
            ctx.keyboards.PageControl2->findChild<TKeybdShiftSwitch*>(QStringLiteral("KeybdShiftSwitch"))) {
        static const int kNoShiftSwitch[] = {0, 1, 3, 7, 11, 15};
        // For the ImeIndex values in the list, no field is attached to the shift switch.
        if (std::find(std::begin(kNoShiftSwitch), std::end(kNoShiftSwitch), s.ImeIndex) ==
            std::end(kNoShiftSwitch)) {
            shift->Attach(word_);
            if (type_ == ProblemType::FillIn) shift->Attach(pron_);
        }
    }
    connect(convert_, &QPushButton::clicked, this, &TWordFrmBase::ConvertExecute);
    // Any edit to the word turns the lamp white until the next conversion.
    connect(word_, &QLineEdit::textChanged, this, [this] { lamp_->setColor(Qt::white); });

    attachIpaInput(callNumber);

    setSizeGripEnabled(true);
    setMinimumWidth(kMinWidth);
    // Only the width can change, by the size grip and down to kMinWidth; the height stays at the
    // design height.
    setFixedHeight(kDesignHeight);
}

void TWordFrmBase::attachIpaInput(int callNumber) {
    // The IPA trigger keys of the pronunciation field: they apply in vocabulary books while
    // "英代替" is off, with caller code 1 (registration) or 2 (edit).
    ipa::AttachIpaInput(pron_, callNumber, [this] {
        return type_ == ProblemType::Vocabulary && !wb_.ctx().settings.EnglishFlg;
    });
}

void TWordFrmBase::ConvertExecute() {
    // This guard covers calls from both the click and F7.
    if (type_ != ProblemType::Vocabulary) return;  // the button is shown in vocabulary books only
    const QString word = word_->text();
    // An empty word only resets the lamp; the pronunciation and kana fields keep their text.
    if (word.isEmpty()) {
        lamp_->setColor(Qt::white);
    } else {
        const app::FeatureContext& ctx = wb_.ctx();
        // YomiConv2 returns the IPA, the kana and a colour for the lamp.
        const auto r =
            ctx.engine.YomiConv2(us(word), ctx.settings.Yomi, app::ToFsPath(ctx.folders.UsrTblFolder));
        pron_->setPlainText(qs(r.allIPA));
        kana_->setText(qs(r.allKana));
        lamp_->setColor(app::YomiColorToQColor(r.yColor));
    }
    // The cursor then goes to the end of the Japanese field, the next one to fill.
    japanese_->setFocus(Qt::OtherFocusReason);
    japanese_->end(false);
}

bool TWordFrmBase::CheckFields() {
    // Only the word and the Japanese text are checked; the message names the main language.
    if (RowFieldsComplete(us(word_->text()), us(japanese_->text()))) return true;
    wb_.ctx().dialogs.warning(this, qs(MissingFieldsMessage(us(wb_.ctx().vars.MainLangName))));
    return false;
}

Row TWordFrmBase::BuildRowFromFields() const {
    // The memos end their lines with LF; the book's escape stands for CR LF.
    auto memoText = [](const QPlainTextEdit* m) {
        // Example: memo text "a\nb" is stored as "a\r\nb".
        return us(m->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    };
    return BuildRow(us(word_->text()), memoText(pron_), us(kana_->text()), us(japanese_->text()),
                    memoText(notes_), wb_.EiwaFlg());
}

void TWordFrmBase::setMemoText(QPlainTextEdit* memo, const std::u16string& text) {
    // The reverse of memoText: "a\r\nb" is shown as two lines.
    memo->setPlainText(qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TWordFrmBase::clearMainAreasIfWanted() {
    const app::FeatureContext& ctx = wb_.ctx();
    // The main window's pronunciation and input areas are cleared only when RegClearFlg is set.
    if (!ctx.settings.RegClearFlg) return;
    ctx.Edit1->clear();
    ctx.Memo1->clear();
}

void TWordFrmBase::applyRememberedGeometry() {
    // A remembered position of (-1, -1) means no position has been saved: the window takes the
    // design size, centred on the main window.
    if (remembered_.x() == -1 && remembered_.y() == -1) {
        resize(kDesignWidth, kDesignHeight);
        const QRect main = wb_.ctx().window->frameGeometry();
        move(main.center() - QPoint(kDesignWidth / 2, kDesignHeight / 2));
    } else {
        // Example: a remembered width of 500 becomes 544; the height is always the design height.
        resize(std::max(remembered_.width(), kMinWidth), kDesignHeight);
        move(remembered_.topLeft());
    }
}

void TWordFrmBase::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The initial focus arrives with the window's activation, a reason the filter ignores, so the
    // input method for that field is loaded here.
    if (QWidget* f = focusWidget()) fieldEntered(f);
}

void TWordFrmBase::done(int r) {
    // The geometry is stored on both accept and reject, before the dialog closes.
    remembered_ = QRect(pos(), size());
    QDialog::done(r);
    // Back in the main window: the input area and its keyboard layout.
    const app::FeatureContext& ctx = wb_.ctx();
    // Focus returns to the main input area, and Memo1Enter runs for it once the window has closed.
    ctx.Memo1->setFocus(Qt::OtherFocusReason);
    ctx.Memo1Enter();
}

void TWordFrmBase::fieldEntered(QObject* field) {
    if (field == word_) {
        // Word fields and fill-in sentences get one input method; vocabulary pronunciation and the
        // Japanese fields get the Japanese one; other widgets change nothing.
        thai::LoadGaIme();
    } else if (field == pron_) {
        if (type_ == ProblemType::FillIn) thai::LoadGaIme();
        else thai::LoadMsJpIme();
    } else if (field == kana_ || field == japanese_ || field == notes_) {
        thai::LoadMsJpIme();
    }
}

bool TWordFrmBase::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        switch (ke->key()) {
        // F3 toggles the input method and is consumed.
        case Qt::Key_F3: thai::ToggleIme(); return true;
        case Qt::Key_F7:
            // F7 is consumed in every type but converts only in vocabulary books.
            if (type_ == ProblemType::Vocabulary) ConvertExecute();
            return true;
        // F8 runs the subclass's action from any filtered widget, including Cancel.
        case Qt::Key_F8: F8Execute(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The one-line pronunciation field takes no line break; the one-line fields do
            // not press a button either.
            if (obj == pron_ && type_ == ProblemType::Vocabulary) return true;
            // Return in any line edit is swallowed; in the multi-line memos of other types it
            // passes on and makes a line break.
            if (qobject_cast<QLineEdit*>(obj)) return true;
            break;
        default: break;
        }
    } else if (e->type() == QEvent::FocusIn) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // The same rule as in the book window: activation and popup focus leave the input method
        // as it is.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) fieldEntered(obj);
    }
    return QDialog::eventFilter(obj, e);
}

}  // namespace quillora::wordbook
