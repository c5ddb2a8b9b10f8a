// The IPA candidate window: nine boxes with the candidates of the last trigger key, a highlight
// moved by the keyboard, the highlighted symbol's code and Japanese name, and insertion of the
// chosen symbol at the caret of the field that asked. Opened modally by ShowIPAFrm.
#pragma once

#include "ipa_input/core/ipa_symbols.h"

#include <QColor>
#include <QDialog>
#include <QPointer>

class QLabel;

namespace quillora::ipa {

class TIPACandStrip;

class TIPAFrm : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 300;
    static constexpr int ClientHeight = 72;
    static constexpr int TopStripHeight = 24;

    // `target` is the field that receives the chosen symbol (QLineEdit, QPlainTextEdit or
    // QTextEdit); `callerWindow` the window it lives in (placement follows CallNumber).
    TIPAFrm(IpaCandidateState& state, QWidget* target, QWidget* callerWindow);

    // Redraws the boxes and the information strip after a highlight move.
    void DrawCandidate();

    QLabel* FrontLabel() const { return frontLabel_; }
    QLabel* BackLabel() const { return backLabel_; }
    QWidget* CandidateStrip() const;
    // Geometry of box i inside the candidate strip.
    QRect boxRect(int i) const;
    // The box's fill: aqua highlighted, white offered, silver beyond the list.
    QColor boxColor(int i) const;
    // The text drawn in box i (combining marks on a dotted circle); empty beyond the list.
    QString boxText(int i) const;

    // Where the window goes for the current CallNumber (top-left, global coordinates).
    QPoint placement() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void choose(int k);
    void moveHighlight(int delta);

    IpaCandidateState& st_;
    QPointer<QWidget> target_;
    QPointer<QWidget> caller_;
    QLabel* frontLabel_ = nullptr;
    QLabel* backLabel_ = nullptr;
    TIPACandStrip* strip_ = nullptr;
};

// Inserts `text` into `field` at its caret, replacing the selection; the caret ends after it.
// False when the field is of a kind that takes no text.
bool InsertAtCaret(QWidget* field, const QString& text);

// ShowIPAFrm: opens the candidate window modally for the field `target` with the current
// candidate state (CandAr, CandCnt, CallNumber set by the caller) and returns when it closes.
void ShowIPAFrm(QWidget* target);

// The family the candidates are drawn in (UsrIPAFont); set by the main window's wiring.
void SetIpaFontFamily(const QString& family);
QString IpaFontFamily();
// The family of Japanese captions ("Yu Gothic UI" on Windows).
void SetCaptionFontFamily(const QString& family);
QString CaptionFontFamily();

}  // namespace quillora::ipa
