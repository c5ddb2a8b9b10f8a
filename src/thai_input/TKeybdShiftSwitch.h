// The Shift page switch: while Shift is held in a text field, the upper page of the visible
// keyboard pair replaces the lower one; releasing Shift brings the lower page back. With
// Caps Lock on nothing switches. Used by the input area and by the fields of other windows
// that follow the main window's keyboard pages.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QTabWidget;
class QWidget;

namespace quillora::platform {
class Platform;
}

class TKeybdShiftSwitch : public QObject {
    Q_OBJECT

public:
    TKeybdShiftSwitch(QTabWidget* pageControl, quillora::platform::Platform* platform,
                      QObject* parent = nullptr);

    // A lower page and its upper partner (Thai pair, Latin pair).
    void AddPair(QWidget* lowerPage, QWidget* upperPage);
    // Watches a field's Shift presses and releases.
    void Attach(QWidget* field);

    // The rule itself, for callers that see the key events themselves (virtual key codes).
    void KeyDown(int virtualKey);
    void KeyUp(int virtualKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pair {
        QPointer<QWidget> lower;
        QPointer<QWidget> upper;
    };
    bool CapsLockOn() const;

    QPointer<QTabWidget> pageControl_;
    quillora::platform::Platform* platform_;
    QVector<Pair> pairs_;
};
