/*
 * A fixed three-row table maps each selection number to its foreign layout, language name, charset
 * and font, and ImeSwitch turns field entries and the F3 key into platform layout loads by
 * comparing the layout names the platform reports with those constants. The switch keeps keybdStr
 * (set by SetImeProperty2), InitImeStr (set by RecordInitIme) and a held layout for plain fields.
 * Until SetImeProperty2 picks a known selection, LoadGaIme loads the Japanese layout, and
 * LoadInitIme does nothing until RecordInitIme has run. The free functions forward to the one
 * instance installed by SetCurrentImeSwitch and do nothing while none is installed.
 */
#include "thai_input/core/ime_switch.h"

#include <array>

namespace quillora::thai {

namespace {

// Rows are in menu order: ImeSelectionAt indexes them by position, while FindImeSelection scans
// them by ImeIndex.
constexpr std::array<ImeSelection, kImeSelectionCount> kSelections{{
    {10, u"英語　日本語Microsoft IMEの半角英数", u"英語 Microsoft IME 日本語 (半角英数)", kLayoutJapanese,
     u"英語", -1, u"Segoe UI", false},
    {20, u"タイ語　Kedmaneeキーボード　（推奨）", u"タイ語 Kedmaneeキーボード", kLayoutKedmanee, u"タイ語",
     222, u"Leelawadee UI", true},
    {21, u"タイ語　Pattachoteキーボード", u"タイ語 Pattachoteキーボード", kLayoutPattachote, u"タイ語", 222,
     u"Leelawadee UI", true},
}};

// Not owned here; it keeps pointing at the installed switch until SetCurrentImeSwitch is called
// again, for example with nullptr.
ImeSwitch* g_current = nullptr;

}  // namespace

// std::array::at throws std::out_of_range for any position outside 0..2.
const ImeSelection& ImeSelectionAt(int menuPosition) { return kSelections.at(menuPosition); }

const ImeSelection* FindImeSelection(int imeIndex) {
    for (const auto& s : kSelections) {
        if (s.index == imeIndex) return &s;
    }
    return nullptr;
}

bool IsThaiLayoutName(std::u16string_view name) {
    return name == kLayoutKedmanee || name == kLayoutPattachote;
}

ImeSwitch::ImeSwitch(platform::Platform& platform) : platform_(platform) {}

// From now on the accessors read and write the caller's variables, so those variables must outlive
// every later use of the switch.
void ImeSwitch::bindSettings(int& imeIndex, bool& otherJpFlg, std::u16string& usrMainFont) {
    imeIndex_ = &imeIndex;
    otherJpFlg_ = &otherJpFlg;
    usrMainFont_ = &usrMainFont;
}

std::u16string ImeSwitch::GetCurrentKLName() { return platform_.currentKeyboardLayoutName(); }

// A failed load is deliberately not reported: the platform keeps its layout and typing goes
// on with it, while the on-screen keyboards still write Thai.
void ImeSwitch::load(std::u16string_view name) { platform_.loadKeyboardLayout(std::u16string(name)); }

void ImeSwitch::LoadGaIme() {
    // Compares before loading, so repeated entries into Thai fields cost only the query.
    if (GetCurrentKLName() != keybdStr) load(keybdStr);
}

void ImeSwitch::LoadMsJpIme() {
    // With OtherJpFlg set but nothing recorded yet, this falls back to the Japanese layout.
    if (OtherJpFlg() && !InitImeStr.empty()) {
        load(InitImeStr);
    } else {
        load(kLayoutJapanese);
    }
}

void ImeSwitch::LoadIPAIme() { load(kLayoutJapanese); }

void ImeSwitch::LoadInitIme() {
    if (!InitImeStr.empty()) load(InitImeStr);
}

bool ImeSwitch::GetKeyLock(int virtualKey) { return platform_.isKeyToggled(virtualKey); }

// Any layout that is not Thai, including the Japanese one, switches to keybdStr; under the English
// selection that is the Japanese layout, so F3 then never leaves it.
void ImeSwitch::ToggleIme() {
    if (IsThaiLayoutName(GetCurrentKLName())) {
        LoadMsJpIme();
    } else {
        LoadGaIme();
    }
}

void ImeSwitch::EnterPlainField() {
    // Only the first entry records a layout; a second entry before leaving keeps it, so leaving
    // returns to the layout from before the first entry.
    if (heldLayout_.empty()) heldLayout_ = GetCurrentKLName();
    LoadMsJpIme();
}

void ImeSwitch::LeavePlainField() {
    if (heldLayout_.empty()) return;
    // The explicit clear is needed because a moved-from string is only valid, not guaranteed
    // empty, and an empty heldLayout_ is what marks "nothing held" for the next entry.
    const std::u16string back = std::move(heldLayout_);
    heldLayout_.clear();
    if (GetCurrentKLName() != back) load(back);
}

void ImeSwitch::RecordInitIme() { InitImeStr = GetCurrentKLName(); }

ImeAppearance ImeSwitch::SetImeProperty2(int imeIdx) {
    ImeAppearance a;  // display name and notes start empty
    const ImeSelection* sel = FindImeSelection(imeIdx);
    // The returned appearance keeps pair Unchanged, and MainLangName, MainCharset and UsrMainFont
    // keep their values.
    if (!sel) {
        // An unknown selection (0 after a reset, or anything from the file) keeps the pages
        // as they are and only makes the Japanese layout the foreign one.
        keybdStr = std::u16string(kLayoutJapanese);
        return a;
    }
    a.displayName = std::u16string(sel->displayName);
    MainLangName = std::u16string(sel->mainLangName);
    // The English row carries -1 and keeps the current charset; both Thai rows set 222.
    if (sel->mainCharset >= 0) MainCharset = sel->mainCharset;
    UsrMainFont() = sel->thaiFont ? thaiMainFont : latinMainFont;
    keybdStr = std::u16string(sel->keybdStr);
    // Shown for both known selections; latinNote stays empty.
    a.thaiNoteVisible = true;
    if (sel->thaiFont) {
        a.pair = KeyboardPair::Thai;
        a.pageColour = kThaiPageColour;
        a.langPairCaption = u"タイ日";
        a.thaiNote = std::u16string(kThaiNoteText);
    } else {
        a.pair = KeyboardPair::Latin;
        a.pageColour = kLatinPageColour;
        a.langPairCaption = u"英和";
    }
    return a;
}

void SetCurrentImeSwitch(ImeSwitch* ime) { g_current = ime; }
ImeSwitch* CurrentImeSwitch() { return g_current; }

void LoadGaIme() {
    if (g_current) g_current->LoadGaIme();
}
void LoadMsJpIme() {
    if (g_current) g_current->LoadMsJpIme();
}
void LoadIPAIme() {
    if (g_current) g_current->LoadIPAIme();
}
void LoadInitIme() {
    if (g_current) g_current->LoadInitIme();
}
void ToggleIme() {
    if (g_current) g_current->ToggleIme();
}
bool GetKeyLock(int virtualKey) { return g_current ? g_current->GetKeyLock(virtualKey) : false; }
void EnterPlainField() {
    if (g_current) g_current->EnterPlainField();
}
void LeavePlainField() {
    if (g_current) g_current->LeavePlainField();
}

}  // namespace quillora::thai
