// Input-method switching: which system keyboard layout each field wants, the selection
// (ImeIndex 10 / 20 / 21) and what it changes, the F3 toggle, and giving the user back the
// layout that was active before the program started.
//
// Toolkit-free: everything the system does goes through quillora::platform::Platform.
// The windows call the routines on field entry (LoadGaIme for Thai fields, LoadMsJpIme for
// Japanese/kana fields, LoadIPAIme for IPA fields) through the process-wide instance.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quillora::thai {

// Layout identifiers: the eight-hex-digit names the platform reports.
inline constexpr std::u16string_view kLayoutJapanese = u"00000411";
inline constexpr std::u16string_view kLayoutKedmanee = u"0000041E";
inline constexpr std::u16string_view kLayoutPattachote = u"0001041E";
inline constexpr std::u16string_view kLayoutUsEnglish = u"00000409";

// One row of the selection table.
struct ImeSelection {
    int index;                         // ImeIndex
    std::u16string_view menuCaption;   // item of the menu "IME選択(&I)" (ideographic spaces)
    std::u16string_view displayName;   // shown on the keyboard pages (ASCII spaces)
    std::u16string_view keybdStr;      // the foreign-language layout
    std::u16string_view mainLangName;  // "英語" / "タイ語"
    int mainCharset;                   // -1: leave MainCharset unchanged
    std::u16string_view mainFont;      // the Windows face of the main language
    bool thaiFont;                     // mainFont is the Thai face (else the Latin one)
};

// The three selections in menu order (10, 20, 21).
inline constexpr int kImeSelectionCount = 3;
const ImeSelection& ImeSelectionAt(int menuPosition);
// The row of an ImeIndex, or nullptr for any other value.
const ImeSelection* FindImeSelection(int imeIndex);

// True for "0000041E" and "0001041E": a Thai layout is active.
bool IsThaiLayoutName(std::u16string_view name);

// Which keyboard page pair a selection shows.
enum class KeyboardPair { Unchanged, Latin, Thai };

// What SetImeProperty2 asks of the main window (its pages, labels and captions).
struct ImeAppearance {
    KeyboardPair pair = KeyboardPair::Unchanged;
    // Colour of the shown pair as a BGR value (red in the low byte), as the pages store it.
    std::uint32_t pageColour = 0;
    std::u16string displayName;      // name label of both pages of the shown pair
    std::u16string langPairCaption;  // caption of the word list's language-pair box
    std::u16string thaiNote;         // note field of the Thai lower page
    std::u16string latinNote;        // note field of the Latin lower page
    bool thaiNoteVisible = false;
};

inline constexpr std::uint32_t kLatinPageColour = 14277119;  // 0x00D9D9FF: red 255, green 217, blue 217
inline constexpr std::uint32_t kThaiPageColour = 6862079;    // 0x0068B4FF: red 255, green 180, blue 104
inline constexpr std::u16string_view kThaiNoteText = u"半角/全角キーにも文字が設定されています。";

class ImeSwitch {
public:
    explicit ImeSwitch(platform::Platform& platform);

    // The stored preferences live in the settings; bind them so both sides see one value.
    // Until bound the switch keeps its own copies (start values 20, false, empty).
    void bindSettings(int& imeIndex, bool& otherJpFlg, std::u16string& usrMainFont);

    int& ImeIndex() { return *imeIndex_; }
    bool& OtherJpFlg() { return *otherJpFlg_; }
    std::u16string& UsrMainFont() { return *usrMainFont_; }

    // Values of the selection (shared with the other windows).
    std::u16string keybdStr = std::u16string(kLayoutJapanese);
    std::u16string InitImeStr;
    std::u16string MainLangName;
    int MainCharset = 0;

    // The faces SetImeProperty2 assigns to UsrMainFont. Windows keeps "Segoe UI" and
    // "Leelawadee UI"; elsewhere the caller puts in the installed families of those roles.
    std::u16string latinMainFont = u"Segoe UI";
    std::u16string thaiMainFont = u"Leelawadee UI";

    platform::Platform& platform() { return platform_; }

    // --- layout routines -------------------------------------------------------------
    std::u16string GetCurrentKLName();
    // Foreign-language layout; no platform call beyond the query when already active.
    void LoadGaIme();
    // Japanese layout (or, with OtherJpFlg, the layout from before the start).
    void LoadMsJpIme();
    // Pronunciation (IPA) fields: always the Japanese layout.
    void LoadIPAIme();
    // Gives back the layout that was active before the start.
    void LoadInitIme();
    // Toggle bit of a lock key (vk::Capital for Caps Lock).
    bool GetKeyLock(int virtualKey);

    // F3: Thai layout active -> LoadMsJpIme, otherwise -> LoadGaIme.
    void ToggleIme();

    // A field that takes digits or file names (a size box, a file dialog): the Japanese layout
    // (LoadMsJpIme) while it is in use, then the layout that was active before it. Entering
    // again before leaving keeps the first layout to give back.
    void EnterPlainField();
    void LeavePlainField();

    // Creation of the main window: InitImeStr := the layout active now.
    void RecordInitIme();

    // Applies a selection: the values of the table; returns what the window must show.
    ImeAppearance SetImeProperty2(int imeIdx);

private:
    void load(std::u16string_view name);

    platform::Platform& platform_;
    std::u16string heldLayout_;  // given back by LeavePlainField
    int ownImeIndex_ = 20;
    bool ownOtherJpFlg_ = false;
    std::u16string ownUsrMainFont_;
    int* imeIndex_ = &ownImeIndex_;
    bool* otherJpFlg_ = &ownOtherJpFlg_;
    std::u16string* usrMainFont_ = &ownUsrMainFont_;
};

// The process-wide instance (owned by the main window). Field-entry code of every window goes
// through these; with no instance installed they do nothing.
void SetCurrentImeSwitch(ImeSwitch* ime);
ImeSwitch* CurrentImeSwitch();
void LoadGaIme();
void LoadMsJpIme();
void LoadIPAIme();
void LoadInitIme();
void ToggleIme();
bool GetKeyLock(int virtualKey);
void EnterPlainField();
void LeavePlainField();

}  // namespace quillora::thai
