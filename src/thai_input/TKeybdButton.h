// The key of the on-screen Thai keyboards: a push button that draws itself, with a large
// main caption at an adjustable height and a small superscript in the top-left corner
// (the label of the physical Japanese key that types the same character).
#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

class QPainter;

class TKeybdButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString SuperCap READ SuperCap WRITE SetSuperCap)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(QColor HoverColor READ HoverColor WRITE SetHoverColor)
    Q_PROPERTY(QColor MainFontColor READ MainFontColor WRITE SetMainFontColor)
    Q_PROPERTY(QColor SuperFontColor READ SuperFontColor WRITE SetSuperFontColor)
    Q_PROPERTY(int SuperLmar READ SuperLmar WRITE SetSuperLmar)
    Q_PROPERTY(int SuperTmar READ SuperTmar WRITE SetSuperTmar)
    Q_PROPERTY(int SuperFSize READ SuperFSize WRITE SetSuperFSize)
    Q_PROPERTY(int SuperCharset READ SuperCharset WRITE SetSuperCharset)
    Q_PROPERTY(QString SuperFont READ SuperFont WRITE SetSuperFont)
    Q_PROPERTY(bool SuperBold READ SuperBold WRITE SetSuperBold)
    Q_PROPERTY(bool MainBold READ MainBold WRITE SetMainBold)
    Q_PROPERTY(int MainFSize READ MainFSize WRITE SetMainFSize)
    Q_PROPERTY(int VerticalPercent READ VerticalPercent WRITE SetVerticalPercent)

public:
    // Draw state bits handed to DrawkbButton.
    enum StateBit { Selected = 1, Disabled = 2, Focus = 4 };

    explicit TKeybdButton(QWidget* parent = nullptr);
    ~TKeybdButton() override;

    QString SuperCap() const { return FSuperCap; }
    QColor BackColor() const { return FBackColor; }
    QColor HoverColor() const { return FHoverColor; }
    QColor MainFontColor() const { return FMainFontColor; }
    QColor SuperFontColor() const { return FSuperFontColor; }
    int SuperLmar() const { return FSuperLmar; }
    int SuperTmar() const { return FSuperTmar; }
    int SuperFSize() const { return FSuperFSize; }
    int SuperCharset() const { return FSuperCharset; }
    QString SuperFont() const { return FSuperFont; }
    bool SuperBold() const { return FSuperBold; }
    bool MainBold() const { return FMainBold; }
    int MainFSize() const { return FMainFSize; }
    int VerticalPercent() const { return FVerticalPercent; }
    bool ShowBackColor() const { return ShowBackColorFlg; }

    // Setters repaint only when the value changes; SetSuperCap always repaints.
    void SetSuperCap(const QString& v);
    void SetBackColor(const QColor& v);
    void SetHoverColor(const QColor& v);
    void SetMainFontColor(const QColor& v);
    void SetSuperFontColor(const QColor& v);
    void SetSuperLmar(int v);
    void SetSuperTmar(int v);
    void SetSuperFSize(int v);
    void SetSuperCharset(int v);
    void SetSuperFont(const QString& v);
    void SetSuperBold(bool v);
    void SetMainBold(bool v);
    void SetMainFSize(int v);
    void SetVerticalPercent(int v);

    // Paints the key into rect (widget coordinates) for the given StateBit set.
    void DrawkbButton(QPainter& p, QRect rect, int state);

    // Where DrawkbButton put the main caption on the last paint (its top-left corner);
    // lets a test check the placement arithmetic against the font actually used.
    QPoint LastCaptionPos() const { return lastCaptionPos_; }
    // Ink of the caption and of the superscript as last drawn (key coordinates; empty: none).
    QRect LastCaptionInk() const { return lastCaptionInk_; }
    QRect LastSuperInk() const { return lastSuperInk_; }
    QString LastDrawnCaption() const { return lastDrawnCaption_; }
    int RepaintRequests() const { return repaintRequests_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void Invalidate();

    bool ShowBackColorFlg = true;
    bool FMainBold = false;
    int FSuperLmar = 4;
    int FSuperTmar = 4;
    int FSuperCharset = 0;
    QString FSuperFont = QStringLiteral("Segoe UI");
    int FSuperFSize = 9;
    bool FSuperBold = false;
    QString FSuperCap;
    int FMainFSize = 12;
    int FVerticalPercent = 50;
    QColor FBackColor;
    QColor FHoverColor = QColor(240, 255, 255);  // 0x00FFFFF0 in blue-green-red order
    QColor FMainFontColor = Qt::black;
    QColor FSuperFontColor = Qt::red;

    QPoint lastCaptionPos_;
    QRect lastCaptionInk_;
    QRect lastSuperInk_;
    QString lastDrawnCaption_;
    int repaintRequests_ = 0;
};

// Font families to try for a face named by its Windows name: the name itself first, then
// installed look-alikes (Thai, Japanese, Latin) so glyphs never fall back to empty boxes.
QStringList KeybdFontFamilies(const QString& face);

// What a key shows for its caption: a lone Thai combining mark sits on a dotted circle.
QString KeybdDisplayCaption(const QString& caption);
