/*
 * Swaps the page control between a lower page and its upper partner while Shift is held in a
 * watched field. Attach() makes this object the field's event filter. eventFilter() turns each
 * Shift press or release that is not an auto-repeat into KeyDown() or KeyUp(). Those look for the
 * pair whose lower (or upper) page is current and switch it only while the platform reports Caps
 * Lock off. Pairs are registered with AddPair(), and key events always pass on to the field.
 */
#include "thai_input/TKeybdShiftSwitch.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTabWidget>

#include "platform/platform.h"

namespace vk = quillora::platform::vk;

TKeybdShiftSwitch::TKeybdShiftSwitch(QTabWidget* pageControl, quillora::platform::Platform* platform,
                                     QObject* parent)
    : QObject(parent), pageControl_(pageControl), platform_(platform) {}

void TKeybdShiftSwitch::AddPair(QWidget* lowerPage, QWidget* upperPage) {
    pairs_.push_back({lowerPage, upperPage});
}

void TKeybdShiftSwitch::Attach(QWidget* field) {
    // A null field is ignored.
    if (field) field->installEventFilter(this);
}

// With no platform, Caps Lock counts as off, so Shift always switches.
bool TKeybdShiftSwitch::CapsLockOn() const { return platform_ && platform_->isKeyToggled(vk::Capital); }

void TKeybdShiftSwitch::KeyDown(int virtualKey) {
    if (virtualKey != vk::Shift || !pageControl_) return;
    QWidget* current = pageControl_->currentWidget();
    // The first pair whose lower page is current decides, even when Caps Lock stops the switch.
    // Pairs with a destroyed page are skipped because their QPointer reads null.
    for (const Pair& p : pairs_) {
        if (p.lower && p.upper && current == p.lower) {
            if (!CapsLockOn()) pageControl_->setCurrentWidget(p.upper);
            return;
        }
    }
}

void TKeybdShiftSwitch::KeyUp(int virtualKey) {
    if (virtualKey != vk::Shift || !pageControl_) return;
    QWidget* current = pageControl_->currentWidget();
    for (const Pair& p : pairs_) {
        // Mirrors KeyDown(): releasing Shift only acts when an upper page is current.
        if (p.lower && p.upper && current == p.upper) {
            if (!CapsLockOn()) pageControl_->setCurrentWidget(p.lower);
            return;
        }
    }
}

bool TKeybdShiftSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // X11 repeats a held key as release/press pairs; only a real release returns.
        if (ke->key() == Qt::Key_Shift && !ke->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) KeyDown(vk::Shift);
            else KeyUp(vk::Shift);
        }
    }
    // The base class returns false here, so the field still receives every Shift event.
    return QObject::eventFilter(watched, event);
}
