// The four keyboard pages of the main window's page control, made together, plus the Shift
// page switch of the input area. The main window puts the pages into its tabs; the
// input-method selection then drives them through their setters and Adjust().
#pragma once

#include <array>

#include <QString>

#include "thai_input/TFirstPage.h"
#include "thai_input/TKeybdShiftSwitch.h"
#include "thai_input/TLowerPage.h"
#include "thai_input/TSecondPage.h"
#include "thai_input/TUpperPage.h"

class QTabWidget;

struct TKeybdPageSet {
    TFirstPage* FirstPage = nullptr;    // Latin lower, tab "小文字"
    TSecondPage* SecondPage = nullptr;  // Latin upper, tab "大文字"
    TLowerPage* LowerPage = nullptr;    // Thai lower, tab "FirstPage"
    TUpperPage* UpperPage = nullptr;    // Thai upper, tab "ShiftKey+"
    // Child of the page control, object name "KeybdShiftSwitch": other windows' fields
    // (registration, search, exercise answer) Attach() themselves to it.
    TKeybdShiftSwitch* ShiftSwitch = nullptr;

    std::array<TKeybdPage*, 4> All() const { return {FirstPage, SecondPage, LowerPage, UpperPage}; }
    // Selection and main font for every page; AdjustAll() then lays them out again.
    void SetImeIndex(int imeIndex);
    void SetUsrMainFont(const QString& face);
    void AdjustAll();
};

// Makes the pages (without a parent: the caller adds them to `pageControl`'s tabs), points
// them at `inputArea` and `platform`, and makes the Shift switch for the two pairs, watching
// `inputArea`.
TKeybdPageSet CreateKeybdPages(QTabWidget* pageControl, QWidget* inputArea,
                               quillora::platform::Platform* platform);
