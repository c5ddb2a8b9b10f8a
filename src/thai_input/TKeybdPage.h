// Common ground of the four on-screen keyboard pages (frames): the target input area, the
// platform, the selection they follow, the three wide keys, the name label and (lower pages)
// the note field. Each page lays itself out again on every resize.
//
// How the main window drives a page (what the input-method selection does to it):
//   page->SetInputArea(Memo1); page->SetPlatform(&platform);   // once
//   page->SetImeIndex(ImeIndex); page->SetUsrMainFont(UsrMainFont);
//   page->SetDispLang(displayName); page->SetPageColor(colour);
//   lowerPage->SetNote(text); lowerPage->SetNoteVisible(true);
//   page->Adjust();                                   // layout pass, captions, hints
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "thai_input/core/UKeybdLayout.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace quillora::platform {
class Platform;
}

class TKeybdPage : public QWidget {
    Q_OBJECT

public:
    // Target of every key: the main window's input area (QPlainTextEdit, QTextEdit or
    // QLineEdit). Space, BS and Enter are delivered to it as key events.
    void SetInputArea(QWidget* memo) { inputArea_ = memo; }
    QWidget* InputArea() const { return inputArea_; }
    void SetPlatform(quillora::platform::Platform* p) { platform_ = p; }

    // The input-method selection (ImeIndex: 10, 20, 21) and the main font face (UsrMainFont).
    // Neither relays the page out by itself; call Adjust() after.
    void SetImeIndex(int imeIndex) { imeIndex_ = imeIndex; }
    int ImeIndex() const { return imeIndex_; }
    void SetUsrMainFont(const QString& face) { usrMainFont_ = face; }
    QString UsrMainFont() const { return usrMainFont_; }

    // Caption of the name label (display name of the selection).
    void SetDispLang(const QString& text);
    QLabel* DispLangLabel() const { return dispLangLabel_; }
    // Background of the page.
    void SetPageColor(const QColor& colour);

    // Note field (lower pages only; no-ops on the upper pages).
    void SetNote(const QString& text);
    QString Note() const;
    void SetNoteVisible(bool visible);
    QLineEdit* NoteEdit() const { return noteEdit_; }
    // The note as last drawn: one line, or two when one is too short for it.
    QStringList NoteLines() const;

    // The widget whose size is the page's tab sheet (default: the page itself).
    void SetSheet(QWidget* sheet) { sheet_ = sheet; }

    QAbstractButton* SpaceBtn() const { return spaceBtn_; }
    QAbstractButton* BSBtn() const { return bsBtn_; }
    QAbstractButton* ReturnBtn() const { return returnBtn_; }

    // The layout pass of this page (AdjustLowerPage, AdjustUpperPage, ...).
    virtual void Adjust() = 0;
    // Geometry computed by the last layout pass.
    const quillora::thai::KeybdGeometry& Geometry() const { return geometry_; }

    // The wide keys: focus the input area and deliver one key press of Space/Backspace/Return.
    void SpaceBtnClick();
    void BSBtnClick();
    void ReturnBtnClick();

signals:
    // The layout pass of a Thai page sets the shared main character set: 222 for a Thai
    // selection, 0 otherwise. The main window keeps that value.
    void MainCharsetChanged(int charset);

protected:
    TKeybdPage(QWidget* parent, bool thaiPage, bool lowerPage);

    void resizeEvent(QResizeEvent* e) override;
    void FrameResize() { Adjust(); }

    // Replaces the input area's selection with text (inserts at the caret without one).
    void WriteToInputArea(const QString& text);
    void FocusInputArea();
    void DeliverKey(int qtKey, const QString& text);

    QSize SheetSize() const;
    int FramePointSize() const;
    // Places the wide keys, the name label and the note field from geometry_.
    void PlaceCommonParts(int wideKeyPointSize);
    void SetGeometryOf(QWidget* w, const quillora::thai::KeyRect& r);

    QPointer<QWidget> inputArea_;
    quillora::platform::Platform* platform_ = nullptr;
    int imeIndex_ = quillora::thai::kImeKedmanee;
    QString usrMainFont_ = QStringLiteral("Leelawadee UI");
    QPointer<QWidget> sheet_;
    quillora::thai::KeybdGeometry geometry_;

    QAbstractButton* spaceBtn_ = nullptr;
    QAbstractButton* bsBtn_ = nullptr;
    QAbstractButton* returnBtn_ = nullptr;
    QLabel* dispLangLabel_ = nullptr;
    QLabel* noteLabel_ = nullptr;  // "*参考：" above the note field
    QLineEdit* noteEdit_ = nullptr;
    const bool thaiPage_;
    const bool lowerPage_;
};

class TKeybdButton;
class QToolButton;

// The Thai page pair (TLowerPage, TUpperPage): owner-drawn keys with superscripts and hints.
class TThaiKeybdPage : public TKeybdPage {
    Q_OBJECT

public:
    TKeybdButton* Key(int index) const { return keys_[index]; }
    QLabel* HalfFullLabel() const { return halfFullLabel_; }
    void Adjust() override;

protected:
    TThaiKeybdPage(QWidget* parent, bool upper);

    // Caption refresh: captions and hints from the table of the given selection.
    void SetCaption2(int imeIndex);
    // Enabling: a key with a caption is enabled, an empty one disabled (drawn blank).
    void EnableKeys();
    void ApplyKeyLook();
    void KeyClick();

    const bool upper_;
    std::array<TKeybdButton*, quillora::thai::kKeyCount> keys_{};
    QLabel* halfFullLabel_ = nullptr;
};

// The Latin page pair (TFirstPage, TSecondPage): flat speed buttons that take no focus.
class TLatinKeybdPage : public TKeybdPage {
    Q_OBJECT

public:
    QToolButton* Key(int index) const { return keys_[index]; }
    void Adjust() override;
    // The Latin upper page shows the main language's name instead of the display name.
    void SetMainLangName(const QString& name) { mainLangName_ = name; }

protected:
    TLatinKeybdPage(QWidget* parent, bool upper);
    void SetCaption();
    void KeyClick();

    const bool upper_;
    std::array<QToolButton*, quillora::thai::kKeyCount> keys_{};
    QString mainLangName_;
};
