// The pronunciation laboratory: a Thai text converted with every intermediate result shown,
// the verdict with advice, every engine option changed live, the pattern lookup, and the
// "why this tone" page: for each syllable of the last conversion, how the engine reached its
// tone (taken from the engine's own record, not worked out here), and the page of table lines
// the engine leaves out (an experiment with the tables shows at once which lines cannot work).
#pragma once

#include "platform/platform.h"
#include "pronunciation/TPatFrm.h"
#include "pronunciation/engine/yomi.h"

#include <QDialog>
#include <QRect>

#include <filesystem>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace quillora::app {
class Dialogs;
}

namespace quillora::pronun {

// The round indicator of the verdict.
class TLaboLamp : public QWidget {
    Q_OBJECT
public:
    explicit TLaboLamp(QWidget* parent = nullptr);
    QColor color() const { return color_; }
    void setColor(const QColor& c);
    QSize sizeHint() const override { return {26, 26}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_ = Qt::white;
};

struct LaboVerdict {
    const char16_t* verdict;
    const char16_t* advice;
};
// The verdict word and advice of a conversion colour (0x00BBGGRR).
LaboVerdict VerdictOf(std::uint32_t color);

// The address the translation button opens.
inline constexpr char16_t kTranslateUrl[] = u"https://translate.google.com/?sl=th&tl=ja&op=translate";

class TLaboFrm : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 760;
    static constexpr int DesignHeight = 460;

    struct Env {
        platform::Platform* platform = nullptr;
        app::Dialogs* dialogs = nullptr;
        yomi::YomiEngine* engine = nullptr;
        yomi::YomiOptions* options = nullptr;  // the program's options, changed live
        std::filesystem::path tableFolder;     // UsrTblFolder
        QRect* position = nullptr;             // remembered within the run; -1 = not yet shown
        LaboFonts fonts;
    };

    // `initialText`: the main window's input area (copied into the Thai field when not empty).
    TLaboFrm(QWidget* parent, Env env, const QString& initialText = QString());

    // --- handlers --------------------------------------------------------------------------
    void SpeedButton1Click();  // clear (F2)
    void SpeedButton2Click();  // paste (F3)
    void SpeedButton3Click();  // convert (F7)
    void SpeedButton4Click();  // reset the options
    void SpeedButton5Click();  // translation page
    void Button2Click();       // COPY of the kana
    void Button3Click();       // pattern lookup
    void Button4Click();       // COPY of the IPA
    // Copies the options into the controls.
    void SetInitOption();

    // Shows the pattern window modally; a test may replace it.
    std::function<void(TPatFrm&)> execPatFrm = [](TPatFrm& f) { f.exec(); };

    // --- controls ----------------------------------------------------------------------------
    QLineEdit* LabeledEdit1() const { return labeledEdit1_; }
    QLineEdit* LabeledEdit2() const { return labeledEdit2_; }
    QPlainTextEdit* Memo1() const { return memo1_; }
    QLineEdit* LabeledEdit3() const { return labeledEdit3_; }
    QLineEdit* LabeledEdit4() const { return labeledEdit4_; }
    QLineEdit* Edit1() const { return edit1_; }
    QLabel* Label2() const { return label2_; }
    TLaboLamp* Shape1() const { return shape1_; }
    QCheckBox* CheckBox(int n) const { return checkBox_.at(n); }  // 1..9 as named
    // Radio group 1..7, item 0 or 1.
    QAbstractButton* RadioItem(int group, int item) const;
    QTabWidget* PageControl1() const { return pageControl1_; }
    QTreeWidget* ToneTree() const { return toneTree_; }
    // The table lines the engine skips: file, line, reason, text; and the sentence above them.
    QTreeWidget* SkippedTree() const { return skippedTree_; }
    QLabel* SkippedNote() const { return skippedNote_; }
    int SkippedPage() const { return skippedPage_; }
    QToolButton* SpeedButton(int n) const { return speedButton_.at(n); }  // 1..5
    QPushButton* Button(int n) const { return button_.at(n); }            // 1..4
    // The syllables of the last conversion with their reasons.
    const std::vector<yomi::SyllableTone>& tones() const { return tones_; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void DefineCompo();
    QWidget* buildOptionPage(int page);
    void bindOption(QCheckBox* box, bool yomi::YomiOptions::*field, bool inverted);
    void bindRadio(int group, bool yomi::YomiOptions::*field, int itemForTrue);
    void ShowTones();
    // Lists the skipped table lines again when the engine took up other lists since the last
    // listing (`force`: in any case).
    void ShowSkipped(bool force);
    void centreVerdict();

    Env env_;
    QString initialText_;
    std::vector<yomi::SyllableTone> tones_;
    bool updating_ = false;
    std::vector<std::function<void()>> syncers_;  // option -> control, one per control

    std::array<QToolButton*, 6> speedButton_{};
    std::array<QPushButton*, 5> button_{};
    std::array<QCheckBox*, 10> checkBox_{};
    std::array<QButtonGroup*, 8> radioGroup_{};
    TLaboLamp* shape1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* labeledEdit1_ = nullptr;
    QLineEdit* labeledEdit2_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QLineEdit* labeledEdit3_ = nullptr;
    QLineEdit* labeledEdit4_ = nullptr;
    QTabWidget* pageControl1_ = nullptr;
    QTreeWidget* toneTree_ = nullptr;
    QTreeWidget* skippedTree_ = nullptr;
    QLabel* skippedNote_ = nullptr;
    int skippedPage_ = -1;
    std::uint64_t skippedGeneration_ = 0;
    bool skippedShown_ = false;
};

}  // namespace quillora::pronun
