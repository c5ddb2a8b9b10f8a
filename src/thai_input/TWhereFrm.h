// The Thai alphabet chart ("コーカイ表"): a small modeless window of tiles for every consonant,
// vowel sign, tone mark, digit and sign. A click writes the tile's character into the main
// window's input area, so the chart also serves as a keyboard. F10 closes it, F3 toggles the
// keyboard layout. One chart at most.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QStatusBar;

// One tile: an image drawn once, the character it writes, its hint; a pressed look on click.
class TWhereTile : public QWidget {
    Q_OBJECT
public:
    TWhereTile(QWidget* parent, const QString& text, int tag);
    QString text() const { return text_; }
    int tag() const { return tag_; }
    void setImage(const QPixmap& pm) {
        image_ = pm;
        update();
    }
    const QPixmap& image() const { return image_; }

signals:
    void clicked(int tag);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString text_;
    int tag_;
    QPixmap image_;
    bool pressed_ = false;
};

class TWhereFrm : public QWidget {
    Q_OBJECT
public:
    // Font families of the three roles: the system Thai font, the Japanese UI font ("Yu Gothic
    // UI"), the Latin UI font ("Segoe UI").
    struct Fonts {
        QString thai;
        QString japanese;
        QString latin;
    };
    // Where the chart opens: the main window and the heights below its caption down to the
    // bottom of its input panel.
    struct Anchor {
        int menuBarHeight = 0;
        int toolBarHeight = 0;
        int inputPanelHeight = 0;
    };

    static constexpr int DesignClientWidth = 714;
    static constexpr int DesignClientHeight = 241;
    static constexpr int LeftPanelWidth = 484;
    static constexpr int RightPanelWidth = 230;
    static constexpr int PanelHeight = 217;

    // The toolbar button "コー/カイ": opens the chart owned by `mainWindow`, unless a window
    // named "WhereFrm" is already open; then nothing happens at all. Returns the new chart
    // or nullptr.
    static TWhereFrm* SpeedButton8Click(QWidget* mainWindow, QWidget* inputArea, const Fonts& fonts,
                                        const Anchor& anchor);
    // The open chart, if any.
    static TWhereFrm* findOpen();

    TWhereFrm(QWidget* owner, QWidget* inputArea, const Fonts& fonts, const Anchor& anchor);

    const std::vector<TWhereTile*>& ConsImg() const { return consImg_; }
    const std::vector<TWhereTile*>& NumImg() const { return numImg_; }
    const std::vector<TWhereTile*>& VowelImg() const { return vowelImg_; }
    const std::vector<TWhereTile*>& ToneImg() const { return toneImg_; }
    const std::vector<TWhereTile*>& SymImg() const { return symImg_; }
    const std::vector<QLabel*>& CaptionLabels() const { return labels_; }
    QWidget* LeftPanel() const { return leftPanel_; }
    QWidget* RightPanel() const { return rightPanel_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void MakeCompo();
    void DefineCompo1();
    void DefineCompo2();
    void writeToInputArea(const QString& s);

    QPixmap drawConsTile(int p, int w, int h) const;
    QPixmap drawNumTile(int p, int w, int h) const;
    QPixmap drawVowelTile(int p, int w, int h) const;
    QPixmap drawToneTile(int p, int w, int h) const;
    QPixmap drawSymTile(int p, int w, int h) const;

    QPointer<QWidget> owner_;
    QPointer<QWidget> inputArea_;
    Fonts fonts_;
    Anchor anchor_;
    QWidget* leftPanel_ = nullptr;
    QWidget* rightPanel_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::vector<TWhereTile*> consImg_, numImg_, vowelImg_, toneImg_, symImg_;
    std::vector<QLabel*> labels_;
    bool placed_ = false;
};
