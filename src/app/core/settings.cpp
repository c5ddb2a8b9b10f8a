#include "app/core/settings.h"

#include "app/core/folders.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <unordered_map>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace quillora::app {

namespace fs = std::filesystem;

namespace {

// Where each record lives in Settings. Exactly one accessor is set, by type.
struct Binding {
    RngRecord rec;
    int* (*i)(Settings&);
    std::u16string* (*s)(Settings&);
    bool* (*b)(Settings&);
};

#define Q_WIDE(s) u##s
#define Q_INT(key, field, fb) \
    Binding{{Q_WIDE(#key), RngType::Integer, fb}, [](Settings& x) { return &x.field; }, nullptr, nullptr}
#define Q_STR(key, field) \
    Binding{{Q_WIDE(#key), RngType::String, 0}, nullptr, [](Settings& x) { return &x.field; }, nullptr}
#define Q_BOOL(key, field) \
    Binding{{Q_WIDE(#key), RngType::Boolean, 0}, nullptr, nullptr, [](Settings& x) { return &x.field; }}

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

std::array<RngRecord, 47> MakeRecords() {
    std::array<RngRecord, 47> r{};
    for (std::size_t i = 0; i < Bindings.size(); ++i)
        r[i] = Bindings[i].rec;
    return r;
}

// Blanks and control characters (U+0001..U+0020) separate and surround fields.
bool IsBlank(char16_t c) { return c >= 1 && c <= 0x20; }

// Decimal with an optional minus sign, within int range.
bool ParseInt(std::u16string_view v, int& out) {
    std::size_t i = 0;
    bool neg = false;
    if (!v.empty() && v[0] == u'-') {
        neg = true;
        i = 1;
    }
    if (i >= v.size())
        return false;
    long long value = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < u'0' || v[i] > u'9')
            return false;
        value = value * 10 + (v[i] - u'0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (neg)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

std::u16string AsciiToU16(std::string_view s) { return std::u16string(s.begin(), s.end()); }

int CeilDiv(long long num, int den) { return static_cast<int>((num + den - 1) / den); }

}  // namespace

const std::array<RngRecord, 47> RngRecords = MakeRecords();

bool Settings::operator==(const Settings& o) const {
    const auto& a = Yomi;
    const auto& b = o.Yomi;
    const bool yomiSame =
        a.BarUFlg == b.BarUFlg && a.EndOFlg == b.EndOFlg && a.EndIFlg == b.EndIFlg &&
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
           TransMainFontSize == o.TransMainFontSize && ImeIndex == o.ImeIndex &&
           ClassIndex == o.ClassIndex && BookIndex == o.BookIndex &&
           UsrMainFont == o.UsrMainFont && UsrIPAFont == o.UsrIPAFont &&
           OtherJpFlg == o.OtherJpFlg && BoldFlg == o.BoldFlg &&
           NarrowDownFlg == o.NarrowDownFlg && TransRenFlg == o.TransRenFlg &&
           KanaFlg == o.KanaFlg && AutoPasteFlg == o.AutoPasteFlg &&
           TransClearFlg == o.TransClearFlg && EiwaFlg == o.EiwaFlg &&
           EnglishFlg == o.EnglishFlg && ResetInputFlg == o.ResetInputFlg &&
           RegClearFlg == o.RegClearFlg && LastVisibleFlg == o.LastVisibleFlg &&
           HintKanaFlg == o.HintKanaFlg && AO_flg == o.AO_flg;
}

Settings MakeStartSettings(const std::u16string& sysMainFont, int designPConHeight,
                           const std::u16string& defaultIpaFont) {
    Settings s;
    s.UsrMainFont = sysMainFont;
    s.UsrIPAFont = defaultIpaFont;
    s.CurrentPConHeight = designPConHeight;
    s.FirstPConHeight = designPConHeight;
    return s;
}

std::vector<std::u16string> SplitCommaRecord(std::u16string_view line) {
    // A NUL ends the text, as it ends a C string.
    if (const std::size_t nul = line.find(u'\0'); nul != std::u16string_view::npos)
        line = line.substr(0, nul);
    std::vector<std::u16string> fields;
    std::size_t p = 0;
    const std::size_t n = line.size();
    while (p < n && IsBlank(line[p]))
        ++p;
    while (p < n) {
        std::u16string field;
        if (line[p] == u'"') {
            ++p;
            while (p < n) {
                if (line[p] == u'"') {
                    if (p + 1 < n && line[p + 1] == u'"') {
                        field.push_back(u'"');
                        p += 2;
                        continue;
                    }
                    ++p;  // closing quote
                    break;
                }
                field.push_back(line[p++]);
            }
        } else {
            const std::size_t start = p;
            while (p < n && !IsBlank(line[p]) && line[p] != u',')
                ++p;
            field.assign(line.substr(start, p - start));
        }
        fields.push_back(std::move(field));
        while (p < n && IsBlank(line[p]))
            ++p;
        if (p < n && line[p] == u',') {
            if (p + 1 == n)
                fields.emplace_back();  // trailing comma: empty last field
            do {
                ++p;
            } while (p < n && IsBlank(line[p]));
        }
    }
    return fields;
}

std::u16string GetRngInfo(const std::vector<std::u16string>& lines, std::u16string_view KeyStr) {
    for (const std::u16string& line : lines) {
        std::vector<std::u16string> f = SplitCommaRecord(line);
        if (f.size() == 2 && f[0] == KeyStr)
            return f[1];
    }
    return {};
}

std::vector<std::u16string> DecodeRngLines(std::string_view bytes) {
    std::u16string text;
    auto u16 = [&](bool bigEndian) {
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const unsigned char a = static_cast<unsigned char>(bytes[i]);
            const unsigned char b = static_cast<unsigned char>(bytes[i + 1]);
            text.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
        }
    };
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        text = FromUtf8(bytes.substr(3));
    } else if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") {
        bytes.remove_prefix(2);
        u16(false);
    } else if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") {
        bytes.remove_prefix(2);
        u16(true);
    } else {
#ifdef _WIN32
        if (!bytes.empty()) {
            const int len = MultiByteToWideChar(CP_ACP, 0, bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, 0);
            std::wstring w(static_cast<std::size_t>(len > 0 ? len : 0), L'\0');
            if (len > 0)
                MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                    w.data(), len);
            text.assign(w.begin(), w.end());
        }
#else
        text = FromUtf8(bytes);
#endif
    }
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

void ApplyRngLines(const std::vector<std::u16string>& lines, Settings& s, int designPConHeight) {
    // One pass over the lines instead of one per key; the first matching line still wins.
    std::unordered_map<std::u16string, std::u16string> firstValue;
    for (const std::u16string& line : lines) {
        std::vector<std::u16string> f = SplitCommaRecord(line);
        if (f.size() == 2)
            firstValue.try_emplace(std::move(f[0]), std::move(f[1]));
    }
    auto lookup = [&](std::u16string_view key) -> std::u16string {
        auto it = firstValue.find(std::u16string(key));
        return it == firstValue.end() ? std::u16string() : it->second;
    };
    for (const Binding& b : Bindings) {
        const std::u16string v = lookup(b.rec.key);
        switch (b.rec.type) {
        case RngType::Integer:
            if (!v.empty()) {
                int value = 0;
                *b.i(s) = ParseInt(v, value) ? value : b.rec.fallback;
            }
            break;
        case RngType::String:
            if (!v.empty())
                *b.s(s) = v;
            break;
        case RngType::Boolean:
            *b.b(s) = (v == u"True");
            break;
        }
    }
    // A page area of negative height cannot be shown: a missing or unusable record means
    // the design height.
    if (s.CurrentPConHeight < 0)
        s.CurrentPConHeight = designPConHeight;
    s.FirstPConHeight = s.CurrentPConHeight;
}

bool ReadRngFile(const std::u16string& sysFolder, Settings& s, int designPConHeight) {
    const fs::path path = ToFsPath(JoinPath(sysFolder, RngFileName));
    std::error_code ec;
    std::ifstream in;
    if (fs::is_regular_file(path, ec))
        in.open(path, std::ios::binary);
    if (!in.is_open()) {
        s.MainFrmLeft = s.MainFrmTop = s.MainFrmWidth = s.MainFrmHeight = -1;
        s.CurrentPConHeight = s.FirstPConHeight = designPConHeight;
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ApplyRngLines(DecodeRngLines(bytes), s, designPConHeight);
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
        case RngType::Integer:
            line += AsciiToU16(std::to_string(*b.i(s)));
            break;
        case RngType::String:
            line.push_back(u'"');
            for (char16_t c : *b.s(s)) {
                if (c == u'\r' || c == u'\n')
                    continue;  // a line break would split the record
                if (c == u'"')
                    line.push_back(u'"');  // doubled, so the reader gets it back
                line.push_back(c);
            }
            line.push_back(u'"');
            break;
        case RngType::Boolean:
            line += *b.b(s) ? u"True" : u"False";
            break;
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
#ifdef _WIN32
    const std::wstring w(text.begin(), text.end());
    const int len = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr,
                                        0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(len > 0 ? len : 0), '\0');
    if (len > 0)
        WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), len,
                            nullptr, nullptr);
    return out;
#else
    return ToUtf8(text);
#endif
}

bool WriteRngFile(const std::u16string& sysFolder, const Settings& s) {
    const std::string bytes = EncodeRngFile(s);
    const fs::path target = ToFsPath(JoinPath(sysFolder, RngFileName));
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path temp = target;
    temp += ".tmp" + std::to_string(stamp) + "-" + std::to_string(counter++);

    std::FILE* f = nullptr;
#ifdef _WIN32
    f = _wfopen(temp.c_str(), L"wb");
#else
    f = std::fopen(temp.c_str(), "wb");
#endif
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    // On disk before the rename, so a crash leaves the old file or the new one.
#ifdef _WIN32
    ok = _commit(_fileno(f)) == 0 && ok;
#else
    ok = ::fsync(fileno(f)) == 0 && ok;
#endif
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove(temp, ec);
    return ok;
}

int PConHeightToWrite(int currentHeight, int columnHeight, int splitterHeight,
                      int firstPConHeight) {
    return currentHeight == columnHeight - splitterHeight ? firstPConHeight : currentHeight;
}

void ResetToInitialValues(Settings& s, int pixelsPerInch, const std::u16string& sysMainFont,
                          const std::u16string& defaultIpaFont) {
    const int p = pixelsPerInch > 0 ? pixelsPerInch : 96;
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
