/*
 * Reads and writes the settings file as "key,value" records. One binding table lists each record's
 * key, its type, its integer fallback and an accessor into Settings, in the order the file is
 * written. Reading, applying and writing all walk that table. Loading decodes the bytes into
 * lines, keeps the first value for each key and converts it by type. Saving quotes strings and
 * encodes in the system code page, or in UTF-8 with a byte-order mark when that code page would
 * lose characters. The remaining functions keep window geometry within the desktop, choose the
 * page height to store, and restore the initial values.
 */
#include "app/core/settings.h"

#include "app/core/folders.h"
#include "common/text_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace quillora::app {

namespace {

// Where each record lives in Settings. Exactly one accessor is set, by type.
struct Binding {
    // The record's key, type and fallback, as read and written.
    RngRecord rec;
    // Only the accessor matching rec.type is non-null, and only that one is called; each returns
    // the field's address in the Settings passed in.
    int* (*i)(Settings&);
    std::u16string* (*s)(Settings&);
    bool* (*b)(Settings&);
};

// Pastes u onto the stringized key, so MainFrmLeft becomes the literal u"MainFrmLeft".
#define Q_WIDE(s) u##s
// key is the record name in the file and may differ from the field (IMEIndex to ImeIndex, AO_Flg
// to AO_flg); fb replaces an integer value that does not parse.
#define Q_INT(key, field, fb)                                                                        \
    Binding {                                                                                        \
        {Q_WIDE(#key), RngType::Integer, fb}, [](Settings& x) { return &x.field; }, nullptr, nullptr \
    }
#define Q_STR(key, field)                                                                          \
    Binding {                                                                                      \
        {Q_WIDE(#key), RngType::String, 0}, nullptr, [](Settings& x) { return &x.field; }, nullptr \
    }
#define Q_BOOL(key, field)                                                                          \
    Binding {                                                                                       \
        {Q_WIDE(#key), RngType::Boolean, 0}, nullptr, nullptr, [](Settings& x) { return &x.field; } \
    }

// The written order of the file.
const std::array<Binding, 47> Bindings{{
    Q_INT(MainFrmLeft, MainFrmLeft, -1),
    Q_INT(MainFrmTop, MainFrmTop, -1),
    Q_INT(MainFrmWidth, MainFrmWidth, -1),
    Q_INT(MainFrmHeight, MainFrmHeight, -1),
    Q_INT(CurrentPConHeight, CurrentPConHeight, -1),
    Q_INT(Lv2Column0Wd, Lv2Column0Wd, -1),
    Q_INT(Lv2Column2Wd, Lv2Column2Wd, -1),
    Q_INT(Lv2Column3Wd, Lv2Column3Wd, -1),
    Q_INT(Lv2Column4Wd, Lv2Column4Wd, -1),
    Q_INT(Lv2Column5Wd, Lv2Column5Wd, -1),
    Q_INT(UsrMainFontSize, UsrMainFontSize, 18),
    Q_INT(TransMainFontSize, TransMainFontSize, 18),
    Q_INT(IMEIndex, ImeIndex, 0),
    Q_INT(ClassIndex, ClassIndex, 0),
    Q_INT(BookIndex, BookIndex, 0),
    Q_STR(UsrMainFont, UsrMainFont),
    Q_STR(UsrIPAFont, UsrIPAFont),
    Q_BOOL(OtherJpFlg, OtherJpFlg),
    Q_BOOL(BoldFlg, BoldFlg),
    Q_BOOL(NarrowDownFlg, NarrowDownFlg),
    Q_BOOL(TransRenFlg, TransRenFlg),
    Q_BOOL(KanaFlg, KanaFlg),
    Q_BOOL(AutoPasteFlg, AutoPasteFlg),
    Q_BOOL(TransClearFlg, TransClearFlg),
    Q_BOOL(EiwaFlg, EiwaFlg),
    Q_BOOL(EnglishFlg, EnglishFlg),
    Q_BOOL(ResetInputFlg, ResetInputFlg),
    Q_BOOL(RegClearFlg, RegClearFlg),
    Q_BOOL(LastVisibleFlg, LastVisibleFlg),
    Q_BOOL(HintKanaFlg, HintKanaFlg),
    Q_BOOL(BarUFlg, Yomi.BarUFlg),
    Q_BOOL(EndOFlg, Yomi.EndOFlg),
    Q_BOOL(EndIFlg, Yomi.EndIFlg),
    Q_BOOL(LengthMarkFlg, Yomi.LengthMarkFlg),
    Q_BOOL(KanaDiFlg, Yomi.KanaDiFlg),
    Q_BOOL(KanaHeadNgFlg, Yomi.KanaHeadNgFlg),
    Q_BOOL(KanaEndNgFlg, Yomi.KanaEndNgFlg),
    Q_BOOL(TsuToFlg, Yomi.TsuToFlg),
    Q_BOOL(ArrowFlg, Yomi.ArrowFlg),
    Q_BOOL(RemNakaTenFlg, Yomi.RemNakaTenFlg),
    Q_BOOL(AO_Flg, AO_flg),
    Q_BOOL(DoPreCutFlg, Yomi.DoPreCutFlg),
    Q_BOOL(DoSeqConsFlg, Yomi.DoSeqConsFlg),
    Q_BOOL(DoExtractFlg, Yomi.DoExtractFlg),
    Q_BOOL(DoMidCutFlg, Yomi.DoMidCutFlg),
    Q_BOOL(UseFilesFlg, Yomi.UseFilesFlg),
    Q_BOOL(AbbreSkipFlg, Yomi.AbbreSkipFlg),
}};

#undef Q_WIDE
#undef Q_INT
#undef Q_STR
#undef Q_BOOL

// Copies the records out of Bindings, so RngRecords keeps the written order.
std::array<RngRecord, 47> MakeRecords() {
    std::array<RngRecord, 47> r{};
    for (std::size_t i = 0; i < Bindings.size(); ++i) r[i] = Bindings[i].rec;
    return r;
}

// Decimal with an optional minus sign, within int range.
bool ParseInt(std::u16string_view v, int& out) {
    // Accepts only an optional leading minus and decimal digits; empty text, a lone "-", a plus
    // sign or spaces fail.
    std::size_t i = 0;
    bool neg = false;
    if (!v.empty() && v[0] == u'-') {
        neg = true;
        i = 1;
    }
    if (i >= v.size()) return false;
    long long value = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < u'0' || v[i] > u'9') return false;
        value = value * 10 + (v[i] - u'0');
        // The limit is INT_MAX + 1 so that "-2147483648" still parses, and checking inside the
        // loop stops long inputs before the long long overflows.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (neg) value = -value;
    // Rejects 2147483648 written without a minus sign.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

// Meant for ASCII such as to_string output: each byte becomes one code unit.
std::u16string AsciiToU16(std::string_view s) { return std::u16string(s.begin(), s.end()); }

int CeilDiv(long long num, int den) { return static_cast<int>((num + den - 1) / den); }

}  // namespace

// Built at namespace scope from Bindings, which is defined earlier in this file and is therefore
// initialised first.
const std::array<RngRecord, 47> RngRecords = MakeRecords();

bool Settings::operator==(const Settings& o) const {
    // Also compares fields the file never stores (FirstPConHeight, FinalSmallFlg, ShortPlainFlg,
    // PatNum), so two unequal settings can still write identical files.
    const auto& a = Yomi;
    const auto& b = o.Yomi;
    const bool yomiSame = a.BarUFlg == b.BarUFlg && a.EndOFlg == b.EndOFlg && a.EndIFlg == b.EndIFlg &&
                          a.LengthMarkFlg == b.LengthMarkFlg && a.ArrowFlg == b.ArrowFlg &&
                          a.RemNakaTenFlg == b.RemNakaTenFlg && a.KanaDiFlg == b.KanaDiFlg &&
                          a.KanaHeadNgFlg == b.KanaHeadNgFlg && a.KanaEndNgFlg == b.KanaEndNgFlg &&
                          a.TsuToFlg == b.TsuToFlg && a.FinalSmallFlg == b.FinalSmallFlg &&
                          a.ShortPlainFlg == b.ShortPlainFlg && a.UseFilesFlg == b.UseFilesFlg &&
                          a.DoPreCutFlg == b.DoPreCutFlg && a.DoSeqConsFlg == b.DoSeqConsFlg &&
                          a.DoMidCutFlg == b.DoMidCutFlg && a.DoExtractFlg == b.DoExtractFlg &&
                          a.AbbreSkipFlg == b.AbbreSkipFlg && a.PatNum == b.PatNum;
    return yomiSame && MainFrmLeft == o.MainFrmLeft && MainFrmTop == o.MainFrmTop &&
           MainFrmWidth == o.MainFrmWidth && MainFrmHeight == o.MainFrmHeight &&
           CurrentPConHeight == o.CurrentPConHeight && FirstPConHeight == o.FirstPConHeight &&
           Lv2Column0Wd == o.Lv2Column0Wd && Lv2Column2Wd == o.Lv2Column2Wd &&
           Lv2Column3Wd == o.Lv2Column3Wd && Lv2Column4Wd == o.Lv2Column4Wd &&
           Lv2Column5Wd == o.Lv2Column5Wd && UsrMainFontSize == o.UsrMainFontSize &&
           TransMainFontSize == o.TransMainFontSize && ImeIndex == o.ImeIndex && ClassIndex == o.ClassIndex &&
           BookIndex == o.BookIndex && UsrMainFont == o.UsrMainFont && UsrIPAFont == o.UsrIPAFont &&
           OtherJpFlg == o.OtherJpFlg && BoldFlg == o.BoldFlg && NarrowDownFlg == o.NarrowDownFlg &&
           TransRenFlg == o.TransRenFlg && KanaFlg == o.KanaFlg && AutoPasteFlg == o.AutoPasteFlg &&
           TransClearFlg == o.TransClearFlg && EiwaFlg == o.EiwaFlg && EnglishFlg == o.EnglishFlg &&
           ResetInputFlg == o.ResetInputFlg && RegClearFlg == o.RegClearFlg &&
           LastVisibleFlg == o.LastVisibleFlg && HintKanaFlg == o.HintKanaFlg && AO_flg == o.AO_flg;
}

Settings MakeStartSettings(const std::u16string& sysMainFont, int designPConHeight,
                           const std::u16string& defaultIpaFont) {
    // All other fields keep the member defaults of Settings; both page heights start at the design
    // height.
    Settings s;
    s.UsrMainFont = sysMainFont;
    s.UsrIPAFont = defaultIpaFont;
    s.CurrentPConHeight = designPConHeight;
    s.FirstPConHeight = designPConHeight;
    return s;
}

std::vector<std::u16string> SplitCommaRecord(std::u16string_view line) {
    // A NUL ends the record, as it ends a C string.
    return text::SplitCommaRecord(line, text::CommaNul::EndsRecord);
}

std::u16string GetRngInfo(const std::vector<std::u16string>& lines, std::u16string_view KeyStr) {
    for (const std::u16string& line : lines) {
        std::vector<std::u16string> f = SplitCommaRecord(line);
        // Only records with exactly two fields count; the first match wins, and a missing key
        // gives an empty string.
        if (f.size() == 2 && f[0] == KeyStr) return f[1];
    }
    return {};
}

std::vector<std::u16string> DecodeRngLines(std::string_view bytes) {
    return text::DecodeLines(bytes, text::Unmarked::SystemCodePage);
}

void ApplyRngLines(const std::vector<std::u16string>& lines, Settings& s, int designPConHeight) {
    // One pass over the lines instead of one per key; the first matching line still wins.
    std::unordered_map<std::u16string, std::u16string> firstValue;
    for (const std::u16string& line : lines) {
        std::vector<std::u16string> f = SplitCommaRecord(line);
        // try_emplace keeps the first value of a key that appears more than once.
        if (f.size() == 2) firstValue.try_emplace(std::move(f[0]), std::move(f[1]));
    }
    auto lookup = [&](std::u16string_view key) -> std::u16string {
        auto it = firstValue.find(std::u16string(key));
        return it == firstValue.end() ? std::u16string() : it->second;
    };
    for (const Binding& b : Bindings) {
        const std::u16string v = lookup(b.rec.key);
        switch (b.rec.type) {
        case RngType::Integer:
            // An empty or absent integer leaves the field as it was; a non-empty value that does
            // not parse takes the fallback, so MainFrmLeft,abc gives -1.
            if (!v.empty()) {
                int value = 0;
                *b.i(s) = ParseInt(v, value) ? value : b.rec.fallback;
            }
            break;
        case RngType::String:
            // An empty string value leaves the current string, so a blank font name keeps the
            // start font.
            if (!v.empty()) *b.s(s) = v;
            break;
        // Booleans are always assigned: only the exact text "True" is true, so a missing record or
        // "true" gives false.
        case RngType::Boolean: *b.b(s) = (v == u"True"); break;
        }
    }
    // A page area of negative height cannot be shown: a missing or unusable record means
    // the design height.
    if (s.CurrentPConHeight < 0) s.CurrentPConHeight = designPConHeight;
    // FirstPConHeight always mirrors the height just loaded.
    s.FirstPConHeight = s.CurrentPConHeight;
}

bool ReadRngFile(const std::u16string& sysFolder, Settings& s, int designPConHeight) {
    // A file that is missing or cannot be read (no rights, a failing disk) gives the start values.
    const text::FileBytes file = text::ReadFileBytes(ToFsPath(JoinPath(sysFolder, RngFileName)));
    if (!file) {
        // On a failed read only the window geometry and the page heights are reset; every other
        // field keeps what s held.
        s.MainFrmLeft = s.MainFrmTop = s.MainFrmWidth = s.MainFrmHeight = -1;
        s.CurrentPConHeight = s.FirstPConHeight = designPConHeight;
        return false;
    }
    ApplyRngLines(DecodeRngLines(file.bytes), s, designPConHeight);
    return true;
}

std::vector<std::u16string> RngLines(const Settings& src) {
    Settings s = src;  // the accessors need a mutable object
    std::vector<std::u16string> lines;
    lines.reserve(Bindings.size());
    for (const Binding& b : Bindings) {
        std::u16string line(b.rec.key);
        line.push_back(u',');
        switch (b.rec.type) {
        // Integers are written as plain decimal, the form ParseInt accepts.
        case RngType::Integer: line += AsciiToU16(std::to_string(*b.i(s))); break;
        case RngType::String:
            line.push_back(u'"');
            for (char16_t c : *b.s(s)) {
                if (c == u'\r' || c == u'\n') continue;  // a line break would split the record
                if (c == u'"') line.push_back(u'"');     // doubled, so the reader gets it back
                line.push_back(c);
            }
            line.push_back(u'"');
            break;
        // Written as "True" or "False", so the reader's exact "True" test gets the value back.
        case RngType::Boolean: line += *b.b(s) ? u"True" : u"False"; break;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string EncodeRngFile(const Settings& s) {
    std::u16string text;
    for (const std::u16string& line : RngLines(s)) {
        text += line;
        text += u"\r\n";
    }
    // A name the ANSI code page cannot hold (a Thai font name on a Japanese Windows) would come
    // back as "????": such a file is written in UTF-8 with its byte-order mark, which the reader
    // takes as it is, so nothing is lost.
    bool lossy = false;
    std::string bytes = text::EncodeSystemCodePage(text, &lossy);
    // The UTF-8 form is used only when the code-page form lost characters.
    if (lossy) bytes = "\xEF\xBB\xBF" + ToUtf8(text);
    return bytes;
}

text::FileResult WriteRngFile(const std::u16string& sysFolder, const Settings& s) {
    return text::WriteFileAtomically(ToFsPath(JoinPath(sysFolder, RngFileName)), EncodeRngFile(s));
}

WindowValues SaneWindowValues(const Settings& s, int maxFontSize, int deskLeft, int deskTop, int deskWidth,
                              int deskHeight) {
    WindowValues v{s.MainFrmLeft,   s.MainFrmTop,      s.MainFrmWidth,
                   s.MainFrmHeight, s.UsrMainFontSize, s.TransMainFontSize};
    // The result always fits an int because both bounds come from ints.
    auto clamp = [](long long x, long long lo, long long hi) {
        return static_cast<int>(x < lo ? lo : (x > hi ? hi : x));
    };
    // Font sizes are forced into 1 to maxFontSize, so 0 becomes 1.
    v.fontSize = clamp(v.fontSize, 1, maxFontSize);
    v.transFontSize = clamp(v.transFontSize, 1, maxFontSize);
    // Sizes may reach four desktops, so a 1920-wide desktop allows up to 7680; -1 (no saved size)
    // is left alone.
    const int maxW = std::max(1, deskWidth) * 4, maxH = std::max(1, deskHeight) * 4;
    if (v.width != -1) v.width = clamp(v.width, 1, maxW);
    if (v.height != -1) v.height = clamp(v.height, 1, maxH);
    // The top-left 50 x 50 pixels (the title bar) must meet the desktop on each axis.
    constexpr long long grip = 50;
    // With deskLeft 0 and deskWidth 1920, a left of -49 is kept because -49 + 50 > 0, while -50
    // and 1920 are reset to -1.
    if (v.left != -1 && !(v.left + grip > deskLeft && v.left < static_cast<long long>(deskLeft) + deskWidth))
        v.left = -1;
    if (v.top != -1 && !(v.top + grip > deskTop && v.top < static_cast<long long>(deskTop) + deskHeight))
        v.top = -1;
    return v;
}

int PConHeightToWrite(int currentHeight, int columnHeight, int splitterHeight, int firstPConHeight) {
    // A current height equal to columnHeight - splitterHeight stores firstPConHeight instead: with
    // a 600 column and a 5 splitter, 595 stores the first height, and 594 stores 594.
    return currentHeight == columnHeight - splitterHeight ? firstPConHeight : currentHeight;
}

void ResetToInitialValues(Settings& s, int pixelsPerInch, const std::u16string& sysMainFont,
                          const std::u16string& defaultIpaFont) {
    // A non-positive DPI counts as 96; sizes are scaled from 120 DPI, so 96 DPI gives width 1000,
    // height 775 and page height 312.
    const int p = pixelsPerInch > 0 ? pixelsPerInch : 96;
    // ClassIndex, BookIndex, EiwaFlg, EnglishFlg, AO_flg, FirstPConHeight and the Yomi settings
    // are not touched.
    s.MainFrmLeft = -1;
    s.MainFrmTop = -1;
    s.MainFrmWidth = CeilDiv(800LL * 120, p);
    s.MainFrmHeight = CeilDiv(620LL * 120, p);
    s.CurrentPConHeight = CeilDiv(249LL * 120, p);
    s.Lv2Column0Wd = 150;
    s.Lv2Column2Wd = 100;
    s.Lv2Column3Wd = 100;
    s.Lv2Column4Wd = 150;
    s.Lv2Column5Wd = 250;
    s.ImeIndex = 0;
    s.UsrMainFont = sysMainFont;
    s.UsrIPAFont = defaultIpaFont;
    s.UsrMainFontSize = 18;
    s.TransMainFontSize = 18;
    s.OtherJpFlg = false;
    s.BoldFlg = false;
    s.KanaFlg = false;
    s.NarrowDownFlg = true;
    s.TransRenFlg = true;
    s.AutoPasteFlg = true;
    s.TransClearFlg = true;
    s.ResetInputFlg = true;
    s.RegClearFlg = true;
    s.LastVisibleFlg = true;
    s.HintKanaFlg = true;
}

}  // namespace quillora::app
