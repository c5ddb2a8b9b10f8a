/*
 * Provides the on-screen keyboard pages: a base page that owns the space, BS and Enter keys, the
 * name label and, on lower pages only, a note field, plus a Thai page and a Latin page that each
 * add the character keys. A layout pass (Adjust) finds each key by object name, sets captions and
 * looks, computes geometry_ from the sheet size, places the keys, and ends with PlaceCommonParts,
 * which reads that same geometry_. The layout pass must therefore run before PlaceCommonParts.
 * Character keys insert their first character straight into the input area. The three wide keys
 * send a synthetic key press to it instead.
 */
#include "thai_input/TKeybdPage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QToolButton>

#include "platform/platform.h"
#include "thai_input/TKeybdButton.h"
#include "thai_input/core/UThai1.h"

using namespace quillora;

namespace {

// The note field: one line while its text fits, else the text on two lines in the size the
// field's height allows, so a note is never shown cut off.
class TNoteEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Text width plus 10 pixels must fit; for example, text 150 px wide fits a field 160 px or
    // more wide.
    bool fitsOneLine(int width) const { return fontMetrics().horizontalAdvance(text()) + 10 <= width; }
    // Height of the field for `width`: two lines of the field's own size when one is too short.
    int neededHeight(int width) const {
        // Two lines, each the font's pixel size plus one, plus 4 pixels; a 12 px font gives 2 * 13
        // + 4 = 30.
        if (fitsOneLine(width)) return sizeHint().height();
        return 2 * (QFontInfo(font()).pixelSize() + 1) + 4;
    }
    // Empty until the first paint; it then holds what the last paint actually showed.
    const QStringList& drawnLines() const { return lines_; }

protected:
    // Each paint records its lines in lines_, so NoteLines reports exactly what is on screen.
    void paintEvent(QPaintEvent* e) override {
        if (fitsOneLine(width())) {
            lines_ = QStringList{text()};
            QLineEdit::paintEvent(e);
            return;
        }
        // On the two-line path the frame panel is drawn through the style and the text by hand,
        // because QLineEdit draws only one line.
        QPainter p(this);
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
        // The text area is inset 3 px left and right and 2 px top and bottom.
        const QRect area = rect().adjusted(3, 2, -3, -2);
        // The largest size whose two lines fit, lines set at the size plus one pixel.
        QFont f = font();
        // The start size is the field's own pixel size, capped at half the area height minus one
        // and never below 6; an area 20 px high with a 12 px font starts at 9.
        int px = qMax(6, qMin(QFontInfo(font()).pixelSize(), area.height() / 2 - 1));
        QStringList lines;
        // Shrinks one pixel at a time until the remainder fits on the second line or the size
        // reaches 6.
        for (;; --px) {
            f.setPixelSize(px);
            const QFontMetrics fm(f);
            int n = 1;
            while (n < text().size() && fm.horizontalAdvance(text().left(n + 1)) <= area.width()) ++n;
            lines = QStringList{text().left(n), text().mid(n)};
            // At the floor size the remainder may still be too long, so it is elided on the right.
            if (fm.horizontalAdvance(lines[1]) <= area.width() || px <= 6) {
                lines[1] = fm.elidedText(lines[1], Qt::ElideRight, area.width());
                break;
            }
        }
        lines_ = lines;
        p.setFont(f);
        p.setPen(palette().color(QPalette::Text));
        const QFontMetrics fm(f);
        // Each line takes px + 1 pixels, and the two-line block is centred vertically in the area.
        const int step = px + 1;
        const int top = area.top() + (area.height() - 2 * step) / 2;
        for (int i = 0; i < 2; ++i) {
            // Each baseline centres the ascent-minus-descent of the glyphs within its own step.
            const int baseline = top + i * step + (step + fm.ascent() - fm.descent()) / 2;
            p.drawText(area.left(), baseline, lines[i]);
        }
    }

private:
    QStringList lines_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// TKeybdPage

TKeybdPage::TKeybdPage(QWidget* parent, bool thaiPage, bool lowerPage)
    : QWidget(parent), thaiPage_(thaiPage), lowerPage_(lowerPage) {
    // Thai pages get self-drawn TKeybdButton wide keys and Latin pages get plain QPushButtons;
    // PlaceCommonParts tells them apart with qobject_cast.
    auto makeWide = [&](const QString& caption, const char* name) -> QAbstractButton* {
        QAbstractButton* b;
        if (thaiPage) {
            auto* k = new TKeybdButton(this);
            k->SetSuperCharset(128);
            k->SetVerticalPercent(86);  // stays: the layout pass does not touch it
            b = k;
        } else {
            b = new QPushButton(this);
        }
        b->setText(caption);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    spaceBtn_ = makeWide(QStringLiteral("space"), "SpaceBtn");
    bsBtn_ = makeWide(QStringLiteral("BS"), "BSBtn");
    returnBtn_ = makeWide(QStringLiteral("Enter"), "ReturnBtn");
    // All three click handlers end in DeliverKey.
    connect(spaceBtn_, &QAbstractButton::clicked, this, &TKeybdPage::SpaceBtnClick);
    connect(bsBtn_, &QAbstractButton::clicked, this, &TKeybdPage::BSBtnClick);
    connect(returnBtn_, &QAbstractButton::clicked, this, &TKeybdPage::ReturnBtnClick);

    dispLangLabel_ = new QLabel(this);
    dispLangLabel_->setObjectName(QStringLiteral("DispLangLabel"));

    // Only lower pages have a note field; noteEdit_ and noteLabel_ are created together and stay
    // null otherwise, which is why the note methods check noteEdit_ alone.
    if (lowerPage) {
        noteLabel_ = new QLabel(QStringLiteral("*参考："), this);
        noteLabel_->setObjectName(QStringLiteral("NoteLabel"));
        noteEdit_ = new TNoteEdit(this);
        noteEdit_->setObjectName(QStringLiteral("NoteEdit"));
        noteEdit_->setReadOnly(true);
        noteEdit_->setFocusPolicy(Qt::NoFocus);
        // The label and the field share one 9-point font.
        QFont f = noteEdit_->font();
        f.setFamilies(KeybdFontFamilies(QStringLiteral("Yu Gothic UI")));
        f.setPointSize(9);
        noteEdit_->setFont(f);
        noteLabel_->setFont(f);
        // A Base colour equal to Button makes the read-only field match the key faces.
        QPalette pal = noteEdit_->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        noteEdit_->setPalette(pal);
    }
}

// adjustSize keeps the label's size current, so the next centring uses the new text's width.
void TKeybdPage::SetDispLang(const QString& text) {
    dispLangLabel_->setText(text);
    dispLangLabel_->adjustSize();
}

void TKeybdPage::SetPageColor(const QColor& colour) {
    // Only the window role: keys and the note field keep their button-face colours.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    // Without auto-fill the Window colour would not be painted behind the page.
    setAutoFillBackground(true);
}

// A page without a note field ignores the call; the tool tip carries the whole text in case the
// field elides it.
void TKeybdPage::SetNote(const QString& text) {
    if (!noteEdit_) return;
    noteEdit_->setText(text);
    noteEdit_->setToolTip(text);
    // Position 0 shows the start of a long single-line note instead of its end.
    noteEdit_->setCursorPosition(0);
    noteEdit_->update();
}

QStringList TKeybdPage::NoteLines() const {
    // The cast holds because noteEdit_ is only ever created as a TNoteEdit.
    return noteEdit_ ? static_cast<const TNoteEdit*>(noteEdit_)->drawnLines() : QStringList();
}

QString TKeybdPage::Note() const { return noteEdit_ ? noteEdit_->text() : QString(); }

void TKeybdPage::SetNoteVisible(bool visible) {
    if (!noteEdit_) return;
    noteEdit_->setVisible(visible);
    noteLabel_->setVisible(visible);
}

// FrameResize runs after the base handler on every resize.
void TKeybdPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FrameResize();
}

// With a sheet_ set, its size is the layout area; otherwise the page's own size is used.
QSize TKeybdPage::SheetSize() const { return sheet_ ? sheet_->size() : size(); }

int TKeybdPage::FramePointSize() const {
    const QFont f = font();
    // A font set in pixels reports a point size of -1, so the size is converted: 15 px at 96 dpi
    // gives 15 * 72 / 96 = 11 (the integer division drops the .25).
    if (f.pointSize() > 0) return f.pointSize();
    // A font given in pixels (the main window uses 15 px): its size in points at this DPI.
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    return qMax(1, f.pixelSize() * 72 / dpi);
}

void TKeybdPage::SetGeometryOf(QWidget* w, const thai::KeyRect& r) {
    w->setGeometry(r.left, r.top, r.width, r.height);
}

void TKeybdPage::FocusInputArea() {
    // Nothing happens while no input area is set.
    if (inputArea_) inputArea_->setFocus(Qt::OtherFocusReason);
}

void TKeybdPage::WriteToInputArea(const QString& text) {
    // A key without a character writes nothing and leaves a selection alone.
    if (!inputArea_ || text.isEmpty()) return;
    // Only plain-text edits, rich-text edits and line edits are handled; any other widget receives
    // nothing. Each insert replaces the current selection.
    if (auto* pe = qobject_cast<QPlainTextEdit*>(inputArea_.data())) pe->insertPlainText(text);
    else if (auto* te = qobject_cast<QTextEdit*>(inputArea_.data())) te->insertPlainText(text);
    else if (auto* le = qobject_cast<QLineEdit*>(inputArea_.data())) le->insert(text);
}

// The input area gets focus first, then one key press event; no release is sent.
void TKeybdPage::DeliverKey(int qtKey, const QString& text) {
    FocusInputArea();
    if (!inputArea_) return;
    // Straight to the input area: it acts exactly as on the real key, without reaching
    // into other programs' input.
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    // sendEvent delivers synchronously, so the edit has changed by the time the click handler
    // returns.
    QCoreApplication::sendEvent(inputArea_.data(), &press);
}

void TKeybdPage::SpaceBtnClick() { DeliverKey(Qt::Key_Space, QStringLiteral(" ")); }
void TKeybdPage::BSBtnClick() { DeliverKey(Qt::Key_Backspace, QString(QChar(0x08))); }
void TKeybdPage::ReturnBtnClick() { DeliverKey(Qt::Key_Return, QStringLiteral("\r")); }

// Relies on geometry_ from the current layout pass, which is why each Adjust calls it last.
void TKeybdPage::PlaceCommonParts(int wideKeyPointSize) {
    const thai::KeybdGeometry& g = geometry_;
    // Wide keys.
    for (QAbstractButton* b : {spaceBtn_, bsBtn_, returnBtn_}) {
        // TKeybdButton takes its caption size through MainFSize, while plain buttons get a font
        // whose point size is clamped to at least 1.
        if (auto* k = qobject_cast<TKeybdButton*>(b)) {
            k->SetMainFSize(wideKeyPointSize);
        } else {
            QFont f = b->font();
            f.setPointSize(qMax(1, wideKeyPointSize));
            b->setFont(f);
        }
    }
    SetGeometryOf(spaceBtn_, g.space);
    SetGeometryOf(bsBtn_, g.bs);
    SetGeometryOf(returnBtn_, g.enter);

    // Name label, centred in the band above row 1.
    dispLangLabel_->adjustSize();
    // The label is placed by its size just recomputed by adjustSize.
    dispLangLabel_->move(thai::NameLabelLeft(width(), dispLangLabel_->width()),
                         thai::NameLabelTop(g.H, dispLangLabel_->height()));

    // Note field in the bottom-left corner, its label just above it. It ends before the
    // space key so no key covers it; the whole text is also its tool tip.
    if (noteEdit_) {
        // The left margin is 3 px on Thai pages and 4 px on Latin pages.
        const int left = thaiPage_ ? 3 : 4;
        // The field ends 3 px before the space key and is never negative; with space.left 200 and
        // margin 3 it is 194 px wide.
        const int w = qMax(0, g.space.left - left - 3);
        // A note on two lines grows upward, but not into the keys above it.
        int h = static_cast<TNoteEdit*>(noteEdit_)->neededHeight(w);
        // Finds the lowest bottom among keys that overlap the field horizontally; zero-width keys
        // are skipped, and -1 means no key overlaps.
        int keysBottom = -1;
        for (const thai::KeyRect& k : g.keys) {
            if (k.width > 0 && k.left < left + w && k.left + k.width > left)
                keysBottom = qMax(keysBottom, k.top + k.height);
        }
        // The height is capped at the sheet height minus 5 minus (keysBottom + 2), but never below
        // one line; with sheet 300 and keysBottom 250 the cap is 43, so a needed height of 30
        // stays 30.
        if (keysBottom >= 0)
            h = qMax(noteEdit_->sizeHint().height(), qMin(h, SheetSize().height() - 5 - (keysBottom + 2)));
        const int top = thai::NoteFieldTop(SheetSize().height(), h);
        noteEdit_->setGeometry(left, top, w, h);
        noteLabel_->adjustSize();
        // The label sits 1 px above the field.
        noteLabel_->move(left, top - noteLabel_->height() - 1);
        // Resets the scroll after the resize so the field shows the start of the note.
        noteEdit_->setCursorPosition(0);
    }
}

// ---------------------------------------------------------------------------------------
// TThaiKeybdPage

TThaiKeybdPage::TThaiKeybdPage(QWidget* parent, bool upper)
    : TKeybdPage(parent, true, !upper), upper_(upper) {
    // The "design-time" keys; the layout pass finds them again by name.
    for (int i = 0; i < thai::kKeyCount; ++i) {
        // Keys are named KeybdButton1 onward; the tag property holds the zero-based index that
        // KeyClick reads back.
        auto* k = new TKeybdButton(this);
        k->setObjectName(QStringLiteral("KeybdButton%1").arg(i + 1));
        k->SetSuperCharset(128);
        k->setProperty("tag", i);
        keys_[i] = k;
        connect(k, &QAbstractButton::clicked, this, &TThaiKeybdPage::KeyClick);
    }
    halfFullLabel_ = new QLabel(QStringLiteral("←半角/全角"), this);
    halfFullLabel_->setObjectName(QStringLiteral("HalfFullLabel"));
    // Small enough to stay clear of the centred name label in the same band.
    QFont hf = halfFullLabel_->font();
    hf.setFamilies(KeybdFontFamilies(QStringLiteral("Yu Gothic UI")));
    hf.setPointSize(9);
    halfFullLabel_->setFont(hf);
    // Adjust later sets this visibility again from the computed geometry.
    halfFullLabel_->setVisible(thai::IsThaiIme(imeIndex_));
}

void TThaiKeybdPage::ApplyKeyLook() {
    // The superscript captions depend only on the IME index, not on the page case.
    const thai::KeyTable& supers = thai::ThaiSuperTable(imeIndex_);
    const QStringList families = KeybdFontFamilies(usrMainFont_);
    for (int i = 0; i < thai::kKeyCount; ++i) {
        TKeybdButton* k = keys_[i];
        // Fonts are replaced only when the family list differs, so a pass that changes nothing
        // sends no font change.
        if (k->font().families() != families) {
            QFont f = k->font();
            f.setFamilies(families);
            k->setFont(f);
        }
        // The look comes from the page case, the IME index and the key index; blueBold selects
        // both blue and bold.
        const thai::KeyLook look = thai::ThaiKeyLook(upper_, imeIndex_, i);
        k->SetMainFSize(look.mainFSize);
        k->SetVerticalPercent(look.verticalPercent);
        k->SetMainFontColor(look.blueBold ? QColor(Qt::blue) : QColor(Qt::black));
        k->SetMainBold(look.blueBold);
        k->SetSuperCap(QString::fromStdU16String(std::u16string(supers[i])));
        k->SetSuperCharset(128);
        k->SetSuperFont(QStringLiteral("Yu Gothic UI"));
        k->SetSuperFSize(8);
        k->SetSuperLmar(2);
        k->SetSuperTmar(0);
        k->SetSuperBold(true);
    }
}

void TThaiKeybdPage::SetCaption2(int imeIndex) {
    const thai::KeyTable& captions = thai::ThaiCaptionTable(upper_, imeIndex);
    for (int i = 0; i < thai::kKeyCount; ++i) {
        TKeybdButton* k = keys_[i];
        // The tool tip is cleared first, so a key with an empty caption ends up with none; the
        // hint comes from the caption's first character.
        k->setToolTip(QString());
        const std::u16string_view caption = captions[i];
        k->setText(QString::fromStdU16String(std::u16string(caption)));
        if (!caption.empty()) k->setToolTip(QString::fromStdU16String(thai::ThaiCharHint(caption.front())));
    }
}

void TThaiKeybdPage::EnableKeys() {
    // Keys with an empty caption are disabled, and a disabled TKeybdButton paints an empty face.
    for (TKeybdButton* k : keys_) k->setEnabled(!k->text().isEmpty());
}

void TThaiKeybdPage::Adjust() {
    // The Thai-IME test decides the signal value, whether the key look is applied, and the
    // geometry variant.
    const bool thaiSel = thai::IsThaiIme(imeIndex_);
    // 1. Keys by name, tags, shared character set, appearance.
    for (int i = 0; i < thai::kKeyCount; ++i) {
        // Keys are found again among direct children by object name each pass, and each tag is
        // reset to its index.
        keys_[i] =
            findChild<TKeybdButton*>(QStringLiteral("KeybdButton%1").arg(i + 1), Qt::FindDirectChildrenOnly);
        keys_[i]->setProperty("tag", i);
    }
    emit MainCharsetChanged(thaiSel ? 222 : 0);
    // With a non-Thai IME, the key look set by an earlier pass is left as it was.
    if (thaiSel) ApplyKeyLook();
    // 2. Captions, hints, enabling.
    SetCaption2(imeIndex_);
    EnableKeys();
    // 3. Geometry.
    const QSize sheet = SheetSize();
    // The third argument marks a Thai page; the fourth passes the Thai-IME test.
    geometry_ = thai::ComputeKeybdGeometry(sheet.width(), sheet.height(), true, thaiSel);
    for (int i = 0; i < thai::kKeyCount; ++i) SetGeometryOf(keys_[i], geometry_.keys[i]);
    // 4. Key 12 and its label.
    halfFullLabel_->setVisible(geometry_.key12InCorner);
    if (geometry_.key12InCorner) {
        halfFullLabel_->adjustSize();
        halfFullLabel_->move(geometry_.halfFullLeft, geometry_.halfFullTop);
    }
    // 5-7. Wide keys, name label, note field.
    PlaceCommonParts(FramePointSize() + 2);
}

void TThaiKeybdPage::KeyClick() {
    // The sender identifies the key; a missing key or an out-of-range tag is ignored.
    auto* k = qobject_cast<TKeybdButton*>(sender());
    if (!k) return;
    const int index = k->property("tag").toInt();
    if (index < 0 || index >= thai::kKeyCount) return;
    FocusInputArea();
    // The caption is read from the keys_ entry for the index, falling back to the sender's own
    // text. It uses text(), not the dotted-circle display form, and only its first character is
    // written.
    const QString caption = keys_[index] ? keys_[index]->text() : k->text();
    WriteToInputArea(caption.left(1));
}

// ---------------------------------------------------------------------------------------
// TLatinKeybdPage

TLatinKeybdPage::TLatinKeybdPage(QWidget* parent, bool upper)
    : TKeybdPage(parent, false, !upper), upper_(upper) {
    // NoFocus means a click on these keys never takes focus away from the input area.
    for (int i = 0; i < thai::kKeyCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setProperty("tag", i);
        keys_[i] = b;
        connect(b, &QAbstractButton::clicked, this, &TLatinKeybdPage::KeyClick);
    }
}

void TLatinKeybdPage::SetCaption() {
    // The page case chooses between the UpperAr and LowerAr tables.
    const thai::KeyTable& captions = upper_ ? thai::UpperAr : thai::LowerAr;
    for (int i = 0; i < thai::kKeyCount; ++i)
        keys_[i]->setText(QString::fromStdU16String(std::u16string(captions[i])));
}

void TLatinKeybdPage::Adjust() {
    // Every Latin key uses a fixed 12-point, non-bold font in the user's main font families.
    QFont keyFont = font();
    keyFont.setFamilies(KeybdFontFamilies(usrMainFont_));
    keyFont.setPointSize(12);
    keyFont.setBold(false);
    for (int i = 0; i < thai::kKeyCount; ++i) {
        keys_[i] =
            findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(i + 1), Qt::FindDirectChildrenOnly);
        keys_[i]->setProperty("tag", i);
        // The font is reset only when it differs, which avoids a font change on every pass.
        if (keys_[i]->font() != keyFont) keys_[i]->setFont(keyFont);
        QPalette pal = keys_[i]->palette();
        pal.setColor(QPalette::ButtonText, Qt::black);
        keys_[i]->setPalette(pal);
    }
    SetCaption();
    const QSize sheet = SheetSize();
    geometry_ = thai::ComputeKeybdGeometry(sheet.width(), sheet.height(), false, false);
    for (int i = 0; i < thai::kKeyCount; ++i) SetGeometryOf(keys_[i], geometry_.keys[i]);
    // Only the upper page shows the main language name.
    if (upper_) SetDispLang(mainLangName_);
    // Wide keys on the upper page are one point below the page font; on the lower page they are a
    // fixed 10 points.
    PlaceCommonParts(upper_ ? FramePointSize() - 1 : 10);
}

void TLatinKeybdPage::KeyClick() {
    auto* b = qobject_cast<QToolButton*>(sender());
    if (!b) return;
    const int index = b->property("tag").toInt();
    if (index < 0 || index >= thai::kKeyCount) return;
    // The focus stays where it was: the Latin keys write into the input area regardless.
    // "&&" shows one ampersand and writes one.
    WriteToInputArea(b->text().left(1));
}
