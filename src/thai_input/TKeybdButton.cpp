#include "thai_input/TKeybdButton.h"

#include <algorithm>

#include <qdrawutil.h>
#include <QEnterEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

QStringList KeybdFontFamilies(const QString& face) {
    // Windows faces first; on other systems the first installed look-alike wins and the
    // rest catch glyphs the chosen face lacks (Thai marks in a Latin face, kana, ...).
    static const QStringList thai{QStringLiteral("Noto Sans Thai"), QStringLiteral("Loma"),
                                  QStringLiteral("Garuda"), QStringLiteral("Tlwg Typo")};
    static const QStringList japanese{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                                      QStringLiteral("VL Gothic"), QStringLiteral("IPAPGothic")};
    static const QStringList latin{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")};
    QStringList out{face};
    const QString f = face.toLower();
    if (f.contains(QLatin1String("gothic")) || f.contains(QLatin1String("meiryo")) ||
        f.contains(QLatin1String("ms ")))
        out << japanese << latin << thai;
    else if (f.startsWith(QLatin1String("segoe"))) out << latin << thai << japanese;
    else out << thai << latin << japanese;
    out.removeDuplicates();
    return out;
}

namespace {

bool IsThaiCombiningMark(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x0E31 || (u >= 0x0E34 && u <= 0x0E3A) || (u >= 0x0E47 && u <= 0x0E4E);
}

}  // namespace

QString KeybdDisplayCaption(const QString& caption) {
    // A lone vowel sign or tone mark has no width of its own and hangs off its origin;
    // shown on a dotted circle it reads as the mark it is and centres like any letter.
    if (caption.size() == 1 && IsThaiCombiningMark(caption.at(0))) return QString(QChar(0x25CC)) + caption;
    return caption;
}

TKeybdButton::TKeybdButton(QWidget* parent) : QPushButton(parent) {
    FBackColor = palette().color(QPalette::Button);
}

TKeybdButton::~TKeybdButton() = default;

void TKeybdButton::Invalidate() {
    ++repaintRequests_;
    update();
}

void TKeybdButton::SetSuperCap(const QString& v) {
    FSuperCap = v;  // always repaints: the pages reassign it on every layout pass
    Invalidate();
}

#define QUILLORA_KEY_SETTER(Name, Type, Field) \
    void TKeybdButton::Name(Type v) {          \
        if (Field == v) return;                \
        Field = v;                             \
        Invalidate();                          \
    }

QUILLORA_KEY_SETTER(SetBackColor, const QColor&, FBackColor)
QUILLORA_KEY_SETTER(SetHoverColor, const QColor&, FHoverColor)
QUILLORA_KEY_SETTER(SetMainFontColor, const QColor&, FMainFontColor)
QUILLORA_KEY_SETTER(SetSuperFontColor, const QColor&, FSuperFontColor)
QUILLORA_KEY_SETTER(SetSuperLmar, int, FSuperLmar)
QUILLORA_KEY_SETTER(SetSuperTmar, int, FSuperTmar)
QUILLORA_KEY_SETTER(SetSuperFSize, int, FSuperFSize)
QUILLORA_KEY_SETTER(SetSuperCharset, int, FSuperCharset)
QUILLORA_KEY_SETTER(SetSuperFont, const QString&, FSuperFont)
QUILLORA_KEY_SETTER(SetSuperBold, bool, FSuperBold)
QUILLORA_KEY_SETTER(SetMainBold, bool, FMainBold)
QUILLORA_KEY_SETTER(SetMainFSize, int, FMainFSize)
QUILLORA_KEY_SETTER(SetVerticalPercent, int, FVerticalPercent)

#undef QUILLORA_KEY_SETTER

QSize TKeybdButton::sizeHint() const {
    // The pages place every key themselves; the key's own size is its measure.
    return size().isEmpty() ? QPushButton::sizeHint() : size();
}

void TKeybdButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    int state = 0;
    if (isDown()) state |= Selected;
    if (!isEnabled()) state |= Disabled;
    if (hasFocus()) state |= Focus;
    p.save();
    DrawkbButton(p, rect(), state);
    p.restore();
}

void TKeybdButton::enterEvent(QEnterEvent* e) {
    ShowBackColorFlg = false;
    Invalidate();
    QPushButton::enterEvent(e);
}

void TKeybdButton::leaveEvent(QEvent* e) {
    ShowBackColorFlg = true;
    Invalidate();
    QPushButton::leaveEvent(e);
}

void TKeybdButton::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) update();
    QPushButton::changeEvent(e);
}

void TKeybdButton::DrawkbButton(QPainter& p, QRect rect, int state) {
    const bool down = state & Selected;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);

    // Outlines: a QRect's right/bottom are inclusive, so a one-pixel edge is drawn on
    // adjusted(0,0,-1,-1) to stay inside the rectangle.
    if (state & Focus) {
        p.setPen(QPen(palette().color(QPalette::WindowText), 0));
        p.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    }
    if (down) {
        p.setPen(QPen(palette().color(QPalette::Dark), 0));
        p.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
        rect.translate(1, 1);
    } else {
        QPalette pal = palette();
        if (state & Disabled) pal.setCurrentColorGroup(QPalette::Disabled);
        qDrawWinButton(&p, rect, pal, false, nullptr);
        rect.adjust(2, 2, -2, -2);
    }

    p.fillRect(rect, ShowBackColorFlg ? FBackColor : FHoverColor);

    if (state & Disabled) return;  // a disabled key shows an empty face

    rect.adjust(4, 4, -4, -4);  // text area

    // The superscript first: the caption keeps clear of its ink.
    lastSuperInk_ = QRect();
    QFont superFont = font();
    superFont.setFamilies(KeybdFontFamilies(FSuperFont));
    superFont.setPointSize(FSuperFSize > 0 ? FSuperFSize : 1);
    superFont.setBold(FSuperBold);
    const QFontMetrics sfm(superFont, this);
    // Measured from the key's own corner, so it stays put while the key is down.
    const QPoint superOrigin(FSuperLmar, FSuperTmar + sfm.ascent());
    if (!FSuperCap.isEmpty()) lastSuperInk_ = sfm.tightBoundingRect(FSuperCap).translated(superOrigin);

    QFont mainFont = font();
    mainFont.setFamilies(KeybdFontFamilies(font().family()));
    mainFont.setPointSize(FMainFSize > 0 ? FMainFSize : 1);
    mainFont.setBold(FMainBold);
    QString caption = KeybdDisplayCaption(text());
    const bool privateUse =
        text().size() == 1 && text().at(0).unicode() >= 0xE000 && text().at(0).unicode() <= 0xF8FF;
    if (privateUse) {
        // No font draws a private-use character: show its code, small enough to fit the key.
        caption = QStringLiteral("U+%1").arg(text().at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper();
        mainFont.setBold(false);
        int size = mainFont.pointSize();
        while (size > 5 && QFontMetrics(mainFont, this).tightBoundingRect(caption).width() > rect.width()) {
            mainFont.setPointSize(--size);
        }
    }
    p.setFont(mainFont);
    p.setPen(FMainFontColor);
    const QFontMetrics fm(mainFont, this);
    // Placed by its ink: a mark on its dotted circle or a letter with a tall head or tail keeps
    // inside the key whatever the line spacing of the Thai face.
    const bool byInk = caption != text();
    const QRect ink = byInk ? fm.tightBoundingRect(caption)
                            : QRect(0, -fm.ascent(), fm.horizontalAdvance(caption), fm.height());
    int x = rect.left() + (rect.width() - ink.width()) / 2;
    int y = rect.top() + ((rect.height() - ink.height()) * FVerticalPercent) / 100;
    if (!lastSuperInk_.isEmpty()) {
        // Clear of the superscript: to the right when the key is wide enough, else below it.
        const QRect glyph = byInk ? QRect(x, y, ink.width(), ink.height())
                                  : fm.tightBoundingRect(caption).translated(x, y + fm.ascent());
        const QRect super = lastSuperInk_.adjusted(-1, -1, 1, 1);
        if (glyph.intersects(super)) {
            const int dx = super.right() + 1 - glyph.left();
            const int dy = super.bottom() + 1 - glyph.top();
            if (glyph.right() + dx <= rect.right() + 3) x += dx;
            else if (glyph.bottom() + dy <= rect.bottom() + 3) y += dy;
            else x += std::max(0, rect.right() + 3 - glyph.right());
        }
    }
    lastCaptionPos_ = QPoint(x, y);
    lastDrawnCaption_ = caption;
    if (byInk) {
        p.drawText(QPoint(x - ink.left(), y - ink.top()), caption);
        lastCaptionInk_ = QRect(x, y, ink.width(), ink.height());
    } else {
        p.drawText(QPoint(x, y + fm.ascent()), caption);
        lastCaptionInk_ = fm.tightBoundingRect(caption).translated(x, y + fm.ascent());
    }

    if (!FSuperCap.isEmpty()) {
        p.setFont(superFont);
        p.setPen(FSuperFontColor);
        p.drawText(superOrigin, FSuperCap);
    }
}
