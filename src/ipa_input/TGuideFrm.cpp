/*
 * Builds the read-only guide dialog: a wrapped text panel on top, a scrollable grid in the middle
 * and a close button below. The grid has one row per trigger, in GuideTriggers order. Column 0
 * holds the trigger and columns 1 to 9 hold its candidates, filled through SetIPACandAr on a local
 * candidate state. Cells are custom-painted widgets with tool tips from GuideTip, and cell()
 * returns them by row and column. The caption and IPA font families are read once, at
 * construction.
 */
#include "ipa_input/TGuideFrm.h"

#include "ipa_input/TIPAFrm.h"
#include "ipa_input/core/ipa_symbols.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quillora::ipa {

namespace {

// Heights of the top and bottom panels; the grid's row and column sizes are derived from the space
// left between them.
constexpr int kTopPanelHeight = 81;
constexpr int kBottomPanelHeight = 40;
constexpr int kWindowFontPx = 13;
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
const QColor kSilver(0xC0, 0xC0, 0xC0);

// One picture cell of the grid: white with a symbol, silver when empty.
class GuideCell : public QWidget {
public:
    GuideCell(QWidget* parent, QString text, QFont font, bool bold = false)
        : QWidget(parent), text_(std::move(text)), font_(std::move(font)) {
        font_.setBold(bold);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Cells beyond a trigger's list have empty text and show as plain silver, with no border
        // or tool tip.
        if (text_.isEmpty()) {
            p.fillRect(rect(), kSilver);
            return;
        }
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        // Shrinking the rectangle by one pixel keeps the right and bottom border lines inside the
        // widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setFont(font_);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    QFont font_;
};

class SkyBlueBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kSkyBlue); }
};

}  // namespace

TGuideFrm::TGuideFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("GuideFrm"));
    setWindowTitle(QStringLiteral("発音記号の入力方法"));
    setFixedSize(ClientWidth, ClientHeight);
    QFont windowFont(CaptionFontFamily());
    windowFont.setPixelSize(kWindowFontPx);
    setFont(windowFont);

    // The three sentences wrap at this width; the panel takes the height they need (at least
    // its designed 81 pixels) so no line is cut.
    auto* top = new QWidget(this);
    top->setMinimumHeight(kTopPanelHeight);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(10, 4, 8, 4);
    topLayout->setSpacing(2);
    for (const char* line :
         {"発音記号欄で、トリガーキーを押すと候補画面が出て、キー操作で入力可能です。",
          "候補画面ではスペースキーと矢印キーで選択候補を移動し、エンターキーで決定します。",
          "数字キーでダイレクトに決定も可能です。なお、数字のゼロで候補画面を閉じます。"}) {
        auto* l = new QLabel(QString::fromUtf8(line), top);
        l->setWordWrap(true);
        QFont small = windowFont;
        small.setPixelSize(kWindowFontPx - 1);
        l->setFont(small);
        topLayout->addWidget(l);
    }

    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setFrameShape(QFrame::NoFrame);
    // The grid keeps its own computed size, which is taller than the viewport, so the area scrolls
    // vertically.
    scrollBox_->setWidgetResizable(false);
    scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* bottom = new QWidget(this);
    bottom->setFixedHeight(kBottomPanelHeight);
    auto* close = new QPushButton(QStringLiteral("閉じる"), bottom);
    close->setObjectName(QStringLiteral("CloseButton"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addStretch();
    bottomLayout->addWidget(close);
    bottomLayout->addStretch();
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    // Stretch factor 1 gives the scroll area all the height left after the two fixed panels.
    layout->addWidget(scrollBox_, 1);
    layout->addWidget(bottom);

    // The grid: the trigger column half a column apart from its nine candidates.
    const int boxW = ClientWidth;
    // With a height of 421 and panels of 81 and 40, boxH is 300, so W = 444/12 = 37 and H = 300/7
    // = 42; cells are 86% of that, 31 by 36 pixels.
    const int boxH = ClientHeight - kTopPanelHeight - kBottomPanelHeight;
    const int W = boxW / 12;
    const int H = boxH / 7;
    const int cellW = static_cast<int>(0.86 * W);
    const int cellH = static_cast<int>(0.86 * H);

    auto* grid = new SkyBlueBox;
    grid->setObjectName(QStringLiteral("GuideGrid"));
    // The width leaves room for the vertical scroll bar so no horizontal one is needed. The height
    // covers rows at H·1 to H·29, the closing cell at H·30 and a half-row margin: 1260 + 36 + 21 =
    // 1317.
    grid->resize(boxW - scrollBox_->verticalScrollBar()->sizeHint().width(), H * 30 + cellH + H / 2);

    auto* header = new QLabel(QStringLiteral("トリガー"), grid);
    header->adjustSize();
    header->move(W / 2, 16);
    for (int c = 1; c < Columns; ++c) {
        auto* l = new QLabel(QString::number(c), grid);
        l->setAlignment(Qt::AlignCenter);
        // Column c's number sits over its cells at x = W·(c+1), for example 74 for column 1; the
        // header row is at y = 16.
        l->setGeometry(W * (c + 1), 16, cellW, header->height());
    }

    QFont symbolFont(IpaFontFamily());
    symbolFont.setPixelSize(kWindowFontPx + 2);
    // A local state keeps the guide from overwriting the shared CandState used by the candidate
    // window.
    IpaCandidateState guideState;
    const std::u16string_view triggers = GuideTriggers();
    for (int r = 0; r < Rows; ++r) {
        // Row r uses the r-th character of GuideTriggers; SetIPACandAr clears every slot, then
        // puts the trigger in slot 0 and its candidates after it.
        SetIPACandAr(triggers[static_cast<std::size_t>(r)], guideState);
        for (int c = 0; c < Columns; ++c) {
            const std::u16string& entry = guideState.IPACandAr[static_cast<std::size_t>(c)];
            QString shown = QString::fromStdU16String(entry);
            // Combining marks get the dotted circle so they have a base to show on, as in the
            // candidate window.
            if (!entry.empty() && IsCombiningMark(entry.front())) shown.prepend(QChar(0x25CC));
            auto* cellWidget = new GuideCell(grid, shown, symbolFont);
            cellWidget->setObjectName(QStringLiteral("Cell_%1_%2").arg(r).arg(c));
            // Column 0 starts at W/2 = 18 and column 1 at 74, which leaves the extra half-column
            // gap after the trigger. Row r's top is H·(r+1), so row 0 at 42 sits below the header.
            cellWidget->setGeometry(c == 0 ? W / 2 : W * (c + 1), H * (r + 1), cellW, cellH);
            if (!entry.empty()) cellWidget->setToolTip(QString::fromStdU16String(GuideTip(entry)));
            cells_[r][c] = cellWidget;
        }
    }
    QFont closingFont(CaptionFontFamily());
    closingFont.setPixelSize(kWindowFontPx);
    auto* closing = new GuideCell(grid, QStringLiteral("参照用"), closingFont, true);
    // Two cells wide, centred horizontally, one row below the last trigger row.
    closing->setGeometry((grid->width() - 2 * cellW) / 2, H * 30, 2 * cellW, cellH);
    scrollBox_->setWidget(grid);
}

// Out-of-range indices give nullptr rather than reading past the array.
QWidget* TGuideFrm::cell(int r, int c) const {
    if (r < 0 || r >= Rows || c < 0 || c >= Columns) return nullptr;
    return cells_[r][c];
}

}  // namespace quillora::ipa
