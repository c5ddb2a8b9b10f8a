/*
 * Builds the Thai alphabet chart window and draws each tile's picture once, at the tile's final
 * size. The constructor first runs MakeCompo, which creates two side-by-side panels, the status
 * bar, one TWhereTile per entry of ConsAr, NumAr, VowelAr, ToneAr and SymAr, and a caption label
 * per Label cell of RightCells. DefineCompo1 and DefineCompo2 then place those widgets on grids
 * computed from the panel sizes and give each its pixmap and hint. The draw functions paint
 * through Canvas, which positions text by advance and then pulls the glyph's ink inside a 3-pixel
 * margin. A tile emits clicked on a left release inside itself, and the chart writes that tile's
 * text into the input area.
 */
#include "thai_input/TWhereFrm.h"
#include "common/qt/qt_text.h"

#include "thai_input/core/ime_switch.h"
#include "thai_input/core/where_chart.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

namespace th = quillora::thai;
using quillora::qs;

namespace {

// Colour values are stored blue-green-red (red in the low byte).
QColor bgr(std::uint32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Point sizes of the design, in pixels at 96 dots per inch (rounded as the system does), so
// the tiles look the same whatever the screen reports.
int px(int points) { return (points * 96 + 36) / 72; }

QFont tileFont(const QString& family, int points, bool bold) {
    QFont f(family);
    // Pixel size rather than point size, so screen DPI does not rescale the design: px(18) = (1728
    // + 36) / 72 = 24 pixels, px(7) = 708 / 72 = 9.
    f.setPixelSize(px(points));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Paints one tile into a pixmap; pm is declared before p, so the pixmap exists when the
// constructor body begins painting on it, and done() must end painting before the pixmap is used.
struct Canvas {
    QPixmap pm;
    QPainter p;
    int w, h;
    Canvas(int w_, int h_, qreal dpr)
        : pm(qMax(1, qRound(w_ * dpr)), qMax(1, qRound(h_ * dpr))), w(w_), h(h_) {
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::white);
        p.begin(&pm);
        p.setRenderHint(QPainter::TextAntialiasing);
    }
    // 2-pixel frame drawn inside (0, 0, w, h) over a white fill.
    void frame(const QColor& c) {
        p.fillRect(0, 0, w, h, Qt::white);
        // A 2-pixel pen is centred on its path, so the rectangle at (1, 1) sized w - 2 by h - 2
        // keeps the whole stroke within the outer 2 pixels of each edge.
        p.setPen(QPen(c, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1, 1, w - 2, h - 2));
    }
    // Text with its cell's top-left corner at (x, y), as a text-out call places it.
    // Returns the ink it covers.
    QRectF text(int x, int y, const QString& s, const QFont& f, const QColor& c) {
        p.setFont(f);
        p.setPen(c);
        const QFontMetrics fm(f);
        // drawText takes the baseline point, so the ascent is added to put the cell's top at y.
        p.drawText(QPointF(x, y + fm.ascent()), s);
        // The ink box is measured from the baseline origin and moved to the same place, so it can
        // be stored as keepClear.
        return QRectF(fm.tightBoundingRect(s)).translated(x, y + fm.ascent());
    }
    // Null by default, so only vowel tiles that set it make glyph step aside.
    QRectF keepClear;  // ink a glyph must not cover
    // A Thai glyph at the designed place, kept wholly inside the frame: the designed offsets
    // suit one font's metrics, and another font must not push a mark out of its tile.
    // A lone combining mark has no advance, so it is centred by its ink instead.
    void glyph(int x, int y, const QString& s, const QFont& f, bool centreByInk = false) {
        QPainterPath path;
        const int baseline = y + QFontMetrics(f).ascent();
        // The path is built at baseline origin (0, 0), so ink is the glyph's extent relative to
        // its pen position, negative on the left or top where it overhangs.
        path.addText(QPointF(0, 0), f, s);
        const QRectF ink = path.boundingRect();
        qreal dx = x, dy = baseline;
        if (!ink.isEmpty()) {
            // Example: w = 40 and ink with left -10, width 8 gives dx = 16 + 10 = 26, so the ink
            // spans 16 to 24.
            if (centreByInk) dx = (w - ink.width()) / 2 - ink.left();
            const qreal m = 3;  // inside the 2-pixel frame
            // Left then right, top then bottom: for ink larger than the tile, the later clamp wins
            // and the ink ends flush with the right or bottom margin.
            if (dx + ink.left() < m) dx = m - ink.left();
            if (dx + ink.right() > w - m) dx = w - m - ink.right();
            if (dy + ink.top() < m) dy = m - ink.top();
            if (dy + ink.bottom() > h - m) dy = h - m - ink.bottom();
            // Step left of the vowel's sound rather than write over it.
            const QRectF placed = ink.translated(dx, dy);
            if (!keepClear.isNull() && placed.intersects(keepClear)) {
                // The ink's right edge goes 1 pixel left of the sound's ink but never past the
                // left margin; when there is no room the margin wins and the two may still
                // overlap.
                dx = qMax(m - ink.left(), keepClear.left() - 1 - ink.right());
            }
        }
        // With empty ink the designed x and baseline are used unchanged.
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPointF(dx, dy), s);
    }
    static int width(const QString& s, const QFont& f) { return QFontMetrics(f).horizontalAdvance(s); }
    static int height(const QFont& f) { return QFontMetrics(f).height(); }
    QPixmap done() {
        // Painting must end before the pixmap is handed out; the canvas is not drawn on
        // afterwards.
        p.end();
        return pm;
    }
};

}  // namespace

// --- TWhereTile ---------------------------------------------------------------------------

TWhereTile::TWhereTile(QWidget* parent, const QString& text, int tag)
    : QWidget(parent), text_(text), tag_(tag) {
    // Tiles never take keyboard focus; where focus goes after a click is decided by
    // writeToInputArea.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setProperty("tag", tag);
}

void TWhereTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Until setImage is called the tile paints nothing.
    if (!image_.isNull()) p.drawPixmap(0, 0, image_);
}

void TWhereTile::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    // The press shifts the whole tile 1 pixel down and right; the release undoes it.
    move(pos() + QPoint(1, 1));  // pressed look
}

void TWhereTile::mouseReleaseEvent(QMouseEvent* e) {
    // pressed_ makes the move back happen only after a left press on this tile, so the offset
    // never accumulates.
    if (e->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    move(pos() - QPoint(1, 1));
    // The position is in tile coordinates, so releasing after dragging off the tile restores the
    // look without emitting clicked.
    if (rect().contains(e->position().toPoint())) emit clicked(tag_);
}

// --- TWhereFrm ----------------------------------------------------------------------------

TWhereFrm* TWhereFrm::findOpen() {
    // Takes the first visible top-level widget named WhereFrm; hidden ones do not count, and
    // qobject_cast gives nullptr if that widget is not a TWhereFrm.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("WhereFrm") && w->isVisible()) {
            return qobject_cast<TWhereFrm*>(w);
        }
    }
    return nullptr;
}

TWhereFrm* TWhereFrm::SpeedButton8Click(QWidget* mainWindow, QWidget* inputArea, const Fonts& fonts,
                                        const Anchor& anchor) {
    // Already open: not even brought to the front.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Any visible top-level with this name blocks opening, whatever its class.
        if (w->objectName() == QLatin1String("WhereFrm") && w->isVisible()) return nullptr;
    }
    auto* f = new TWhereFrm(mainWindow, inputArea, fonts, anchor);
    // Owned by the main window: the window system keeps it above its owner.
    if (mainWindow && mainWindow->window()->windowHandle()) {
        // winId() creates the native window now, so windowHandle() is non-null for
        // setTransientParent.
        f->winId();
        f->windowHandle()->setTransientParent(mainWindow->window()->windowHandle());
    }
    // The first show runs showEvent, which moves the chart next to its owner.
    f->show();
    return f;
}

TWhereFrm::TWhereFrm(QWidget* owner, QWidget* inputArea, const Fonts& fonts, const Anchor& anchor)
    // A dialog-type window: the window systems keep an owned dialog above its owner (a plain
    // window with an owner may fall behind it).
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      owner_(owner),
      inputArea_(inputArea),
      fonts_(fonts),
      anchor_(anchor) {
    setObjectName(QStringLiteral("WhereFrm"));
    // Closing, by F10 or the title bar, hides and deletes the chart, so findOpen stops finding it
    // and the next button press opens a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("コーカイ表 （F10キーでコーカイ表画面を閉じます）"));
    // Window and panels keep the design size, so tile rectangles come from fixed panel sizes
    // whatever the screen.
    setFixedSize(DesignClientWidth, DesignClientHeight);
    // MakeCompo must run first: DefineCompo1 and DefineCompo2 index the tile and label vectors it
    // fills and read the panel sizes it sets.
    MakeCompo();
    DefineCompo1();
    DefineCompo2();
}

void TWhereFrm::MakeCompo() {
    leftPanel_ = new QWidget(this);
    leftPanel_->setObjectName(QStringLiteral("LeftPanel"));
    // 484 + 230 = 714, so the two panels fill the design width side by side.
    leftPanel_->setGeometry(0, 0, LeftPanelWidth, PanelHeight);
    rightPanel_ = new QWidget(this);
    rightPanel_->setObjectName(QStringLiteral("RightPanel"));
    rightPanel_->setGeometry(LeftPanelWidth, 0, RightPanelWidth, PanelHeight);

    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    // The status bar takes the remaining 241 - 217 = 24 pixels below the panels.
    statusBar_->setGeometry(0, PanelHeight, DesignClientWidth, DesignClientHeight - PanelHeight);
    QFont sf = tileFont(fonts_.japanese, 7, false);
    auto* p0 = new QLabel(QStringLiteral(" F3キーで日本語IMEに切替可能(トグル)"));
    // The first pane keeps 200 pixels; the second gets stretch 1 and takes the rest, possibly cut
    // short, so each pane also carries its full text as a tooltip.
    p0->setFixedWidth(200);
    auto* p1 = new QLabel(QStringLiteral(
        "コーカイ表の中：中子音字、高：高子音字、低：低子音字、単：単独字、対：対応字を表します。"));
    p1->setMinimumWidth(50);
    for (QLabel* l : {p0, p1}) {
        l->setFont(sf);
        l->setToolTip(l->text());
    }
    statusBar_->addWidget(p0);
    statusBar_->addWidget(p1, 1);

    auto make = [](QWidget* parent, auto& list, const auto& table, const char* name) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Each tile's tag is its index in its own table, so tags repeat across the five
            // tables; object names such as ConsImg0 tell them apart.
            auto* t = new TWhereTile(parent, qs(table[i]), static_cast<int>(i));
            t->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
            list.push_back(t);
        }
    };
    make(leftPanel_, consImg_, th::ConsAr, "ConsImg");
    make(leftPanel_, numImg_, th::NumAr, "NumImg");
    make(rightPanel_, vowelImg_, th::VowelAr, "VowelImg");
    make(rightPanel_, toneImg_, th::ToneAr, "ToneImg");
    make(rightPanel_, symImg_, th::SymAr, "SymImg");

    // ConsImgClick, NumImgClick, VowelImgClick, ToneImgClick, SymImgClick
    auto wire = [this](const std::vector<TWhereTile*>& list) {
        for (TWhereTile* t : list) {
            // The handler ignores the emitted tag and writes the captured tile's text.
            connect(t, &TWhereTile::clicked, this, [this, t](int) { writeToInputArea(t->text()); });
        }
    };
    wire(consImg_);
    wire(numImg_);
    wire(vowelImg_);
    wire(toneImg_);
    wire(symImg_);

    for (const auto& cell : th::RightCells) {
        // labels_ is filled in RightCells order and DefineCompo2 fetches labels by cell.index, so
        // Label cells' indexes must count 0, 1, 2 in that order.
        if (cell.table != th::ChartTable::Label) continue;
        auto* l =
            new QLabel(qs(cell.label).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), rightPanel_);
        l->setObjectName(QStringLiteral("CaptionLabel%1").arg(cell.index));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(tileFont(fonts_.japanese, 8, true));
        l->setStyleSheet(QStringLiteral("color: black"));
        labels_.push_back(l);
    }
}

void TWhereFrm::DefineCompo1() {
    // The grid comes from the panel size fixed in MakeCompo, 484 by 217.
    const th::ChartGrid g = th::LeftGrid(leftPanel_->width(), leftPanel_->height());
    for (std::size_t p = 0; p < consImg_.size(); ++p) {
        const th::ChartRect r = th::ConsTileRect(g, static_cast<int>(p));
        consImg_[p]->setGeometry(r.left, r.top, r.width, r.height);
        // Each image is drawn at exactly the rectangle just set, so paintEvent shows it unscaled
        // at (0, 0).
        consImg_[p]->setImage(drawConsTile(static_cast<int>(p), r.width, r.height));
        consImg_[p]->setToolTip(qs(th::ConsHint(th::ConsAr[p])));
    }
    for (std::size_t p = 0; p < numImg_.size(); ++p) {
        const th::ChartRect r = th::NumTileRect(g, static_cast<int>(p));
        numImg_[p]->setGeometry(r.left, r.top, r.width, r.height);
        numImg_[p]->setImage(drawNumTile(static_cast<int>(p), r.width, r.height));
        numImg_[p]->setToolTip(qs(th::NumHint(th::NumAr[p])));
    }
}

void TWhereFrm::DefineCompo2() {
    const th::ChartGrid g = th::RightGrid(rightPanel_->width(), rightPanel_->height());
    for (const auto& cell : th::RightCells) {
        if (cell.table == th::ChartTable::Label) {
            QLabel* l = labels_.at(cell.index);
            l->adjustSize();
            if (l->width() > g.Bw) {
                // A wider Japanese face than the design's: narrow the caption to its cell so it
                // stays off the neighbouring tiles.
                QFont f = l->font();
                // Stretch scales to one pixel under the cell width, floored at 50 percent: with Bw
                // = 60 and an 80-pixel label, 100 * 59 / 80 = 73 percent.
                f.setStretch(qMax(50, 100 * (g.Bw - 1) / l->width()));
                l->setFont(f);
                l->adjustSize();
                // If the narrowed caption is still too wide, it is cut to the cell width.
                l->resize(qMin(l->width(), g.Bw), l->height());
            }
            // Labels are placed by their measured size, tiles by their grid cell.
            const th::ChartRect r = th::RightLabelRect(g, cell.row, cell.col, l->width(), l->height());
            l->setGeometry(r.left, r.top, r.width, r.height);
            continue;
        }
        const th::ChartRect r = th::RightTileRect(g, cell.row, cell.col);
        // t stays null only for Label cells, which continue above, so it is set whenever the code
        // after the switch runs.
        TWhereTile* t = nullptr;
        QPixmap pm;
        QString hint;
        switch (cell.table) {
        case th::ChartTable::Vowel:
            t = vowelImg_.at(cell.index);
            pm = drawVowelTile(cell.index, r.width, r.height);
            hint = qs(th::VowelHint(th::VowelAr[cell.index]));
            break;
        case th::ChartTable::Tone:
            t = toneImg_.at(cell.index);
            pm = drawToneTile(cell.index, r.width, r.height);
            hint = qs(th::VowelHint(th::ToneAr[cell.index]));
            break;
        case th::ChartTable::Sym:
            t = symImg_.at(cell.index);
            pm = drawSymTile(cell.index, r.width, r.height);
            hint = qs(th::SymHint(th::SymAr[cell.index]));
            break;
        case th::ChartTable::Label: break;
        }
        t->setGeometry(r.left, r.top, r.width, r.height);
        t->setImage(pm);
        t->setToolTip(hint);
    }
}

QPixmap TWhereFrm::drawConsTile(int p, int w, int h) const {
    const QString s = qs(th::ConsAr[p]);
    Canvas c(w, h, devicePixelRatioF());
    c.frame(bgr(th::GetWakuColor(th::ConsAr[p])));
    // Only tiles 0 to 41 get a number, 1 to 42, in the top-left corner.
    if (p < 42) c.text(4, 1, QString::number(p + 1), tileFont(fonts_.latin, 7, true), Qt::black);
    const QFont jf = tileFont(fonts_.japanese, 7, true);
    const QString cls = qs(th::ConsClassLabel(th::ConsAr[p]));
    // Class and pair labels sit 2 pixels from the right edge, the class at the top and the pair
    // centred vertically; an empty label draws nothing.
    if (!cls.isEmpty()) c.text(w - Canvas::width(cls, jf) - 2, 1, cls, jf, Qt::black);
    const QString pair = qs(th::ConsPairLabel(th::ConsAr[p]));
    if (!pair.isEmpty()) {
        c.text(w - Canvas::width(pair, jf) - 2, (h - Canvas::height(jf)) / 2, pair, jf, Qt::black);
    }
    const QFont tf = tileFont(fonts_.thai, 18, false);
    const bool high = p == 11 || p == 12 || p == 13 || p == 42 || p == 43;  // ฎ ฏ ฐ ฤ ๅ reach below the line
    // These tiles draw the letter from near the top; the rest are centred vertically on the line
    // height.
    const int y = high ? 2 : (h - Canvas::height(tf)) / 2;
    // Centred by advance width; glyph then keeps the ink inside the frame.
    c.glyph((w - Canvas::width(s, tf)) / 2, y, s, tf);
    return c.done();
}

QPixmap TWhereFrm::drawNumTile(int p, int w, int h) const {
    const QString s = qs(th::NumAr[p]);
    Canvas c(w, h, devicePixelRatioF());
    c.frame(Qt::black);
    // Only tiles 0 to 9 show their index as a blue digit centred at the top.
    if (p < 10) {
        const QFont nf = tileFont(fonts_.latin, 9, true);
        const QString n = QString::number(p);
        c.text((w - Canvas::width(n, nf)) / 2, 1, n, nf, Qt::blue);
    }
    const QFont tf = tileFont(fonts_.thai, 18, false);
    c.glyph((w - Canvas::width(s, tf)) / 2, (h - Canvas::height(tf)) / 2, s, tf);
    return c.done();
}

QPixmap TWhereFrm::drawVowelTile(int p, int w, int h) const {
    const QString s = qs(th::VowelAr[p]);
    Canvas c(w, h, devicePixelRatioF());
    c.frame(Qt::black);
    if (p <= 14) {
        const QFont sf = tileFont(fonts_.latin, 8, true);
        const QString snd = qs(th::VoSoAr[p]);
        // The sound text is right-aligned 4 pixels from the edge, centred vertically except on
        // tile 3, where it sits at the top.
        const int y = p == 3 ? 1 : (h - Canvas::height(sf)) / 2;
        // Its ink becomes keepClear, so the Thai glyph steps left rather than cover it.
        c.keepClear = c.text(w - Canvas::width(snd, sf) - 4, y, snd, sf, QColor(255, 0, 0));
    }
    // Tiles 2, 3 and 10 to 14 use a 16-point Thai face; the rest use 20 points.
    const bool small = p == 2 || p == 3 || (p >= 10 && p <= 14);
    const QFont tf = tileFont(fonts_.thai, small ? 16 : 20, false);
    // The below-the-line marks are drawn high so that they show inside the tile.
    const int y = (p == 8 || p == 9) ? -10 : (h - Canvas::height(tf)) / 2;
    // A string with zero advance is centred by its ink; any other string is positioned by its
    // advance.
    c.glyph((w - Canvas::width(s, tf)) / 2, y, s, tf, Canvas::width(s, tf) == 0);
    return c.done();
}

QPixmap TWhereFrm::drawToneTile(int p, int w, int h) const {
    const QString s = qs(th::ToneAr[p]);
    Canvas c(w, h, devicePixelRatioF());
    c.frame(Qt::black);
    const QFont tf = tileFont(fonts_.thai, 20, false);
    // Every tone tile is centred by ink, whatever the string's advance.
    c.glyph((w - Canvas::width(s, tf)) / 2, (h - Canvas::height(tf)) / 2, s, tf, true);
    return c.done();
}

QPixmap TWhereFrm::drawSymTile(int p, int w, int h) const {
    const QString s = qs(th::SymAr[p]);
    Canvas c(w, h, devicePixelRatioF());
    c.frame(Qt::black);
    const QFont tf = tileFont(fonts_.thai, 16, false);
    // The glyph starts 4 pixels above the tile; glyph's clamp then brings its ink down to the
    // 3-pixel margin if it would stick out.
    c.glyph((w - Canvas::width(s, tf)) / 2, -4, s, tf);
    return c.done();
}

void TWhereFrm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // placed_ makes placement happen once, so later shows keep wherever the user moved the chart;
    // without an owner the chart is never moved.
    if (placed_ || !owner_) return;
    placed_ = true;
    const QRect frame = owner_->frameGeometry();
    // Title-bar height is the distance from the owner's frame top to its client top.
    const int caption = owner_->geometry().top() - frame.top();
    // The chart's own frame width is read here, after the base showEvent, when the window exists.
    const th::WhereOrigin o =
        th::WherePosition(frame.left(), frame.top(), frame.width(), frameGeometry().width(),
                          anchor_.menuBarHeight, anchor_.toolBarHeight, anchor_.inputPanelHeight, caption);
    move(o.left, o.top);
}

void TWhereFrm::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    // F10 closes and so deletes the chart, F3 toggles the keyboard layout, and any other key goes
    // to the base class.
    case Qt::Key_F10: close(); return;
    case Qt::Key_F3: th::ToggleIme(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void TWhereFrm::writeToInputArea(const QString& s) {
    // inputArea_ is a QPointer, so once the input area is destroyed clicks do nothing.
    if (!inputArea_) return;
    // Focus first: entering the input area switches to the foreign layout as usual.
    if (QWidget* w = inputArea_->window(); w && !w->isActiveWindow()) w->activateWindow();
    inputArea_->setFocus(Qt::OtherFocusReason);
    // Text goes in at the cursor, replacing any selection; a widget of another class receives
    // nothing.
    if (auto* pe = qobject_cast<QPlainTextEdit*>(inputArea_.data())) {
        pe->insertPlainText(s);
    } else if (auto* te = qobject_cast<QTextEdit*>(inputArea_.data())) {
        te->insertPlainText(s);
    } else if (auto* le = qobject_cast<QLineEdit*>(inputArea_.data())) {
        le->insert(s);
    }
}
