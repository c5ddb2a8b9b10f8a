// The settings file "Quillora.rng" in SysFolder: every stored preference, its start value,
// the lookup rule, reading, writing and the reset "すべてを初期値にする".
//
// The file is lines of key, comma, value. The writer always writes the same 47 records in a
// fixed order; the reader takes them in any order and ignores what it does not know.
#pragma once

#include "common/text_file.h"
#include "pronunciation/engine/yomi_options.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::app {

inline constexpr std::u16string_view RngFileName = u"Quillora.rng";

// Every stored preference. Member initialisers are the start values of a first run, except
// UsrMainFont (the caller's SysMainFont) and the page-area heights (the caller's design
// height): use MakeStartSettings to get those right.
struct Settings {
    // main window geometry; -1 = centre / design size
    int MainFrmLeft = -1;
    int MainFrmTop = -1;
    int MainFrmWidth = -1;
    int MainFrmHeight = -1;
    // height of the lower page area (word list / exercises); FirstPConHeight is the height
    // read at start (not stored on its own, see PConHeightToWrite)
    int CurrentPConHeight = -1;
    int FirstPConHeight = -1;
    // word-list column widths; -1 = size to contents
    int Lv2Column0Wd = 150;
    int Lv2Column2Wd = 100;
    int Lv2Column3Wd = 100;
    int Lv2Column4Wd = 150;
    int Lv2Column5Wd = 250;
    int UsrMainFontSize = 26;
    int TransMainFontSize = 26;
    int ImeIndex = 20;           // key "IMEIndex": 10, 20 or 21
    int ClassIndex = 0;          // 0..5 (stored as read)
    int BookIndex = 0;           // 0..2
    std::u16string UsrMainFont;  // start value: SysMainFont
    std::u16string UsrIPAFont = u"Segoe UI";
    bool OtherJpFlg = false;
    bool BoldFlg = false;
    bool NarrowDownFlg = true;
    bool TransRenFlg = true;
    bool KanaFlg = false;
    bool AutoPasteFlg = true;
    bool TransClearFlg = true;
    bool EiwaFlg = true;
    bool EnglishFlg = false;
    bool ResetInputFlg = true;
    bool RegClearFlg = true;
    bool LastVisibleFlg = true;
    bool HintKanaFlg = true;
    bool AO_flg = true;  // key "AO_Flg": hiragana tool option
    // keys 31-40 and 42-47; the other fields of YomiOptions are not stored
    quillora::yomi::YomiOptions Yomi;

    // Every member, the whole of Yomi included.
    bool operator==(const Settings& o) const;
};

// Start values of a run without a settings file.
Settings MakeStartSettings(const std::u16string& sysMainFont, int designPConHeight,
                           const std::u16string& defaultIpaFont = u"Segoe UI");

// --- the record table --------------------------------------------------------------------

enum class RngType { Integer, String, Boolean };

struct RngRecord {
    std::u16string_view key;
    RngType type;
    int fallback;  // integer keys: value stored for a non-empty value that is no integer
};

// The 47 records in the order they are written.
extern const std::array<RngRecord, 47> RngRecords;

// --- lookup, reading, writing --------------------------------------------------------------

// Splits one line the way a comma record is split: commas separate fields; runs of blanks
// and control characters around fields are skipped and also separate fields; a field that
// starts with a double quote runs to the closing quote ("" inside = one quote); a trailing
// comma gives an empty last field.
std::vector<std::u16string> SplitCommaRecord(std::u16string_view line);

// The value of the first line that splits into exactly two fields whose first is KeyStr
// (case-sensitive); empty when none does.
std::u16string GetRngInfo(const std::vector<std::u16string>& lines, std::u16string_view KeyStr);

// Decodes a file's bytes into lines. A byte-order mark selects UTF-8, UTF-16 LE or BE;
// without one the system ANSI code page is used (UTF-8 on Linux). Lines end in CR LF, LF
// or CR.
std::vector<std::u16string> DecodeRngLines(std::string_view bytes);

// Applies loaded lines to s by the reading rules: integer keys with a non-empty value take
// the value or the key's fallback, empty values keep s's value; string keys take a
// non-empty value; boolean keys become true exactly for "True" (missing or anything else:
// false). CurrentPConHeight is copied to FirstPConHeight; a missing or negative height
// becomes designPConHeight.
void ApplyRngLines(const std::vector<std::u16string>& lines, Settings& s, int designPConHeight);

// ReadRngFile: reads sysFolder\Quillora.rng into s. When the file does not exist, the four
// window values become -1 and both heights designPConHeight, the rest keeps s's values, and
// false is returned. An existing but unreadable file is treated like a missing one.
bool ReadRngFile(const std::u16string& sysFolder, Settings& s, int designPConHeight);

// The 47 lines of the file, in order (no line ends).
std::vector<std::u16string> RngLines(const Settings& s);

// The whole file as bytes: the lines, each ended by CR LF, in the system ANSI code page
// (UTF-8 on Linux), without a byte-order mark; when the code page cannot hold a character of
// them (a Thai font name under code page 932), in UTF-8 with its byte-order mark instead.
std::string EncodeRngFile(const Settings& s);

// WriteRngFile: writes the file whole to a temporary file in sysFolder and renames it over
// Quillora.rng, so a failed write never leaves half a file. The result is false, with the
// reason, when the file could not be written (the old file, if any, is then unchanged).
text::FileResult WriteRngFile(const std::u16string& sysFolder, const Settings& s);

// Height of the lower page area to store at shut-down: the current height, except while
// that area fills the whole left column (current == columnHeight - splitterHeight, as while
// an exercise runs), when the height read at start (firstPConHeight) is stored instead.
int PConHeightToWrite(int currentHeight, int columnHeight, int splitterHeight, int firstPConHeight);

// What the window takes from the read values, within sane ranges: a font size outside
// 1..maxFontSize becomes the nearer end; a size (not -1) is held to 1..4 times the desktop's
// size; a left or top edge (not -1) that would leave the window's top-left 50 x 50 pixels off
// the desktop on that axis becomes -1 (centred). The file later stores what the window has.
// `desk*` describe the desktop (all screens) in pixels.
struct WindowValues {
    int left, top, width, height, fontSize, transFontSize;
};
WindowValues SaneWindowValues(const Settings& s, int maxFontSize, int deskLeft, int deskTop, int deskWidth,
                              int deskHeight);

// "すべてを初期値にする": sets the window, layout, font and option variables to their reset
// values for a window of `pixelsPerInch` (96 -> 1000 x 775, page area 312). Engine options,
// AO_flg, EiwaFlg, EnglishFlg, ClassIndex, BookIndex and FirstPConHeight are left as they
// are. The caller then re-applies the window's initial values (SetInitValue).
void ResetToInitialValues(Settings& s, int pixelsPerInch, const std::u16string& sysMainFont,
                          const std::u16string& defaultIpaFont = u"Segoe UI");

}  // namespace quillora::app
