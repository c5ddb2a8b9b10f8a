#include "thai_input/TKeybdPages.h"

#include <QTabWidget>

void TKeybdPageSet::SetImeIndex(int imeIndex) {
    for (TKeybdPage* p : All()) p->SetImeIndex(imeIndex);
}

void TKeybdPageSet::SetUsrMainFont(const QString& face) {
    for (TKeybdPage* p : All()) p->SetUsrMainFont(face);
}

void TKeybdPageSet::AdjustAll() {
    for (TKeybdPage* p : All()) p->Adjust();
}

TKeybdPageSet CreateKeybdPages(QTabWidget* pageControl, QWidget* inputArea,
                               quillora::platform::Platform* platform) {
    TKeybdPageSet set;
    set.FirstPage = new TFirstPage;
    set.SecondPage = new TSecondPage;
    set.LowerPage = new TLowerPage;
    set.UpperPage = new TUpperPage;
    for (TKeybdPage* p : set.All()) {
        p->SetInputArea(inputArea);
        p->SetPlatform(platform);
    }
    // Every tab sheet of one page control has the same size, so the Latin upper page measures
    // its own sheet: a hidden Latin lower page may not have been laid out yet.
    set.ShiftSwitch = new TKeybdShiftSwitch(pageControl, platform, pageControl);
    set.ShiftSwitch->setObjectName(QStringLiteral("KeybdShiftSwitch"));
    set.ShiftSwitch->AddPair(set.FirstPage, set.SecondPage);
    set.ShiftSwitch->AddPair(set.LowerPage, set.UpperPage);
    set.ShiftSwitch->Attach(inputArea);
    return set;
}
