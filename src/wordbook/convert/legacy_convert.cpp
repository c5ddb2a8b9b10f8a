/*
 * Turns the older products' text word books, four lines per item, into .utx lines and files, with
 * ICU doing all code-page work. ConvertLegacyFile reads the bytes and takes the main word's code
 * page from the extension through GetCodePage. ConvertLegacyBytes then splits byte lines, decodes
 * each with the matching converter and quotes the fields into item lines. The result's status
 * decides whether a file is written and how DescribeConvertResult words it. ListLegacyFiles and
 * MatchesFileMask serve the search step before conversion.
 */
#include "wordbook/convert/legacy_convert.h"

#include "platform/core/code_page.h"
#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>
#include <system_error>

namespace quillora::wordbook {

namespace {

// Only 'A' to 'Z' are folded; every other unit, full-width letters included, compares as it is.
char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// Lets ConverterPtr close the ICU converter on every return path, including the early failures in
// the callers.
struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// ICU knows the Windows code pages as "windows-N"; a few system code pages only by other names.
ConverterPtr OpenConverter(int codePage) {
    // 0 means the system's ANSI code page, resolved before the names are built, so ".tud" books
    // open the same converter as the header lines.
    if (codePage == 0) codePage = SystemAnsiCodePage();
    std::vector<std::string> names;
    if (codePage == 65001) names.push_back("UTF-8");
    names.push_back("windows-" + std::to_string(codePage));
    names.push_back("cp" + std::to_string(codePage));
    names.push_back("ibm-" + std::to_string(codePage));
    // Names are tried in order and the first that ICU opens wins; 65001 tries "UTF-8" first, and a
    // converter returned together with an error code is closed before the next try.
    for (const std::string& n : names) {
        UErrorCode err = U_ZERO_ERROR;
        UConverter* c = ucnv_open(n.c_str(), &err);
        if (U_SUCCESS(err) && c) return ConverterPtr(c);
        if (c) ucnv_close(c);
    }
    return nullptr;
}

// Splits bytes into lines at CR LF, a lone CR or a lone LF. Legacy double-byte code pages
// never use CR or LF as a trail byte, so splitting before decoding is safe, and it keeps one
// undecodable byte from shifting the lines of the two decodings against each other.
std::vector<std::string_view> SplitByteLines(std::string_view bytes) {
    // "a\r\nb\rc\n" gives "a", "b", "c": CR LF counts as one break, and a final break adds no
    // empty line. "a\n\nb" keeps the empty middle line.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.push_back(bytes.substr(start, i - start));
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// The field text goes through QuoteFilter and is then wrapped in double quotes, the form each item
// field takes in the written book.
std::u16string QuoteField(std::u16string_view s) {
    std::u16string out(1, u'"');
    out.append(QuoteFilter(s));
    out.push_back(u'"');
    return out;
}

// The count line read as a decimal number; 0 when it is not one.
int ParseCount(std::u16string_view s) {
    while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
    while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
    // Whitespace and control units at both ends are dropped first, so " 12\r" reads as 12; an
    // empty or sign-only line reads as 0.
    if (s.empty()) return 0;
    bool neg = false;
    if (s.front() == u'+' || s.front() == u'-') {
        neg = s.front() == u'-';
        s.remove_prefix(1);
    }
    if (s.empty()) return 0;
    long long v = 0;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9') return 0;
        v = v * 10 + (c - u'0');
        // Stopping here also keeps v far inside int; a longer digit string returns 0 instead of
        // overflowing.
        if (v > 100000000) return 0;  // not a count a word book can have
    }
    // A minus sign is accepted while parsing but gives 0, so "-5" promises no items.
    return neg ? 0 : static_cast<int>(v);
}

std::u16string Decode(std::string_view bytes, UConverter* conv) {
    std::u16string out;
    if (bytes.empty() || !conv) return out;
    // The converter is reset before each pass so state left from an earlier line cannot affect
    // this one.
    ucnv_reset(conv);
    UErrorCode err = U_ZERO_ERROR;
    // A first call with no buffer only measures; ICU reports the needed length with
    // U_BUFFER_OVERFLOW_ERROR, which is the expected outcome here.
    const int32_t need =
        ucnv_toUChars(conv, nullptr, 0, bytes.data(), static_cast<int32_t>(bytes.size()), &err);
    if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) return out;
    out.resize(static_cast<std::size_t>(need));
    err = U_ZERO_ERROR;
    ucnv_reset(conv);
    ucnv_toUChars(conv, out.data(), need, bytes.data(), static_cast<int32_t>(bytes.size()), &err);
    // The buffer has exactly the needed size and no room for a terminator, so this warning is
    // normal and cleared; any real failure empties the result.
    if (err == U_STRING_NOT_TERMINATED_WARNING) err = U_ZERO_ERROR;
    if (U_FAILURE(err)) out.clear();
    return out;
}

}  // namespace

int GetCodePage(std::u16string_view ext) {
    static const struct {
        const char16_t* ext;
        int cp;
    } table[] = {
        {u".twd", 874},  {u".kwd", 949},  {u".rwd", 1251}, {u".vwd", 1258}, {u".ewd", 1252}, {u".cvd", 936},
        {u".gwd", 1253}, {u".uwd", 1254}, {u".awd", 1256}, {u".tud", 0},    {u".pwd", 1252},
    };
    for (const auto& e : table)
        if (EqualsIgnoreAsciiCase(ext, e.ext)) return e.cp;
    // The comparison ignores ASCII case, so ".TWD" finds 874; any extension not in the table, or
    // none at all, gets 932.
    return 932;
}

int SystemAnsiCodePage() {
    const int cp = platform::AnsiCodePage();
    // 0 from the platform means no ANSI code page is known there; 932 is used instead.
    return cp != 0 ? cp : 932;
}

bool DecodeCodePage(std::string_view bytes, int codePage, std::u16string& out) {
    ConverterPtr conv = OpenConverter(codePage);
    if (!conv) return false;
    // Decode empties its result on an ICU failure, yet true is still returned once a converter
    // exists.
    out = Decode(bytes, conv.get());
    return true;
}

bool EncodeCodePage(std::u16string_view text, int codePage, std::string& out) {
    ConverterPtr conv = OpenConverter(codePage);
    if (!conv) return false;
    UErrorCode err = U_ZERO_ERROR;
    // The substitute is set before measuring, so the measured length already counts one '?' for
    // each unmappable character.
    ucnv_setSubstChars(conv.get(), "?", 1, &err);
    err = U_ZERO_ERROR;
    const auto* src = reinterpret_cast<const UChar*>(text.data());
    const int32_t need =
        ucnv_fromUChars(conv.get(), nullptr, 0, src, static_cast<int32_t>(text.size()), &err);
    if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) return false;
    out.assign(static_cast<std::size_t>(need), '\0');
    err = U_ZERO_ERROR;
    ucnv_reset(conv.get());
    ucnv_fromUChars(conv.get(), out.data(), need, src, static_cast<int32_t>(text.size()), &err);
    if (err == U_STRING_NOT_TERMINATED_WARNING) err = U_ZERO_ERROR;
    return U_SUCCESS(err);
}

std::u16string MakeWriteFname(std::u16string_view name) {
    const std::size_t dot = name.rfind(u'.');
    const std::size_t slash = name.find_last_of(u"/\\");
    std::u16string base(name);
    // A dot counts only after the last '/' or '\\': "dir.v1/book" becomes "dir.v1/book.utx", and
    // "a.b.twd" becomes "a.b.utx".
    if (dot != std::u16string_view::npos && (slash == std::u16string_view::npos || dot > slash))
        base.resize(dot);
    return base + u".utx";
}

bool MatchesFileMask(std::u16string_view name, std::u16string_view mask) {
    // Iterative wildcard match with backtracking to the last '*'.
    std::size_t n = 0, m = 0, starM = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        // '?' takes any one unit; other mask units must equal the name unit, ignoring ASCII case.
        if (m < mask.size() && (mask[m] == u'?' || AsciiLower(mask[m]) == AsciiLower(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == u'*') {
            // Records where the '*' is and how much of the name it has taken so far; at first it
            // takes nothing.
            starM = m++;
            starN = n;
        } else if (starM != std::u16string_view::npos) {
            // On a mismatch after a '*', that star takes one more unit and matching resumes after
            // it. For "a.TWD" against "*.twd", '.' fails on 'a', the star takes "a", and the rest
            // matches.
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*') ++m;
    // Trailing stars match the empty rest; any other mask text left over means no match.
    return m == mask.size();
}

LegacyListing ListLegacyFiles(const std::filesystem::path& folder, std::u16string_view mask) {
    LegacyListing out;
    std::error_code ec;
    // A missing folder is reported through folderExists instead of being searched, leaving names
    // empty.
    if (!std::filesystem::is_directory(folder, ec)) {
        out.folderExists = false;
        return out;
    }
    // An error while iterating ends the listing quietly with the names gathered so far; entries
    // whose type cannot be read are not skipped as folders.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (it->is_directory(fec)) continue;
        std::u16string name = it->path().filename().u16string();
        if (MatchesFileMask(name, mask)) out.names.push_back(std::move(name));
    }
    // The sort follows UTF-16 unit order, so upper-case names come before lower-case ones.
    std::sort(out.names.begin(), out.names.end());
    return out;
}

ConvertResult ConvertLegacyBytes(std::string_view bytes, int wordCodePage) {
    ConvertResult r;
    const std::vector<std::string_view> raw = SplitByteLines(bytes);
    // Fewer than two lines means there is no title plus count line, so nothing is decoded and
    // lines stay empty.
    if (raw.size() < 2) {
        r.status = ConvertStatus::NotWordBook;
        return r;
    }
    ConverterPtr ansi = OpenConverter(0);
    ConverterPtr word = OpenConverter(wordCodePage);
    // Either converter missing ends with ReadFailed before any line is produced.
    if (!ansi || !word) {
        r.status = ConvertStatus::ReadFailed;
        return r;
    }
    r.lines.push_back(Decode(raw[0], ansi.get()));
    // The second and third lines of the new book are fixed: the marker "変換File" and the type
    // "TYPE_A_J".
    r.lines.push_back(u"変換File");
    r.lines.push_back(u"TYPE_A_J");
    r.promised = ParseCount(Decode(raw[1], ansi.get()));
    // Items are whole groups of four lines; an item cut short by the end of the file is left out.
    const std::size_t available = (raw.size() - 2) / 4;
    // Only complete groups count, and never more than promised. With 11 raw lines and a count of
    // 3, (11-2)/4 = 2 items are written and the status is Truncated; with a count of 1 only one
    // item is written.
    const std::size_t count = std::min<std::size_t>(available, static_cast<std::size_t>(r.promised));
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t base = 2 + 4 * j;
        const std::u16string japanese = Decode(raw[base], ansi.get());
        const std::u16string kana = Decode(raw[base + 1], ansi.get());
        const std::u16string notes = Decode(raw[base + 2], ansi.get());
        // The fourth line of each group is the main-language word, the only one decoded in the
        // extension's code page.
        const std::u16string mainWord = Decode(raw[base + 3], word.get());
        // The item line's fields are ordered main word, an empty field, kana, Japanese, notes,
        // then a final empty "", not the order the four source lines have.
        std::u16string line = QuoteField(mainWord);
        line += u',';
        line += QuoteField(u"");
        line += u',';
        line += QuoteField(kana);
        line += u',';
        line += QuoteField(japanese);
        line += u',';
        line += QuoteField(notes);
        line += u",\"\"";
        r.lines.push_back(std::move(line));
    }
    r.items = static_cast<int>(count);
    // A count line that is not a number promises 0, so such a file becomes a header-only book with
    // status Ok.
    r.status = count < static_cast<std::size_t>(r.promised) ? ConvertStatus::Truncated : ConvertStatus::Ok;
    return r;
}

ConvertResult ConvertLegacyFile(const std::filesystem::path& source,
                                const std::filesystem::path& destFolder) {
    const std::u16string name = source.filename().u16string();
    std::string bytes;
    ConvertResult r;
    if (!ReadWholeFile(source, bytes).ok) {
        r.status = ConvertStatus::ReadFailed;
    } else {
        r = ConvertLegacyBytes(bytes, GetCodePage(source.extension().u16string()));
    }
    // The output name is set for every status, so a read failure can still be reported with the
    // name it would have had.
    r.outputName = MakeWriteFname(name);
    // Only Ok and Truncated results are written; the whole book goes through a replace, and a
    // write failure resets items to 0 so the report does not count words that were never stored.
    if (r.status == ConvertStatus::Ok || r.status == ConvertStatus::Truncated) {
        const FileResult w =
            ReplaceFileAtomically(destFolder / std::filesystem::path(r.outputName), EncodeUtxLines(r.lines));
        if (!w.ok) {
            r.status = ConvertStatus::WriteFailed;
            r.items = 0;
        }
    }
    return r;
}

std::u16string DescribeConvertResult(const std::u16string& sourceName, const ConvertResult& r) {
    // The digits of std::to_string are ASCII, so widening each byte to a UTF-16 unit is exact.
    auto num = [](int v) {
        const std::string n = std::to_string(v);
        return std::u16string(n.begin(), n.end());
    };
    std::u16string out = sourceName;
    switch (r.status) {
    case ConvertStatus::Ok:
    case ConvertStatus::Truncated:
    // The arrow and output name appear for the three statuses that reached the writing step; the
    // others show only the source name.
    case ConvertStatus::WriteFailed: out.append(u" → ").append(r.outputName).append(u": "); break;
    default: out.append(u": "); break;
    }
    switch (r.status) {
    case ConvertStatus::Ok: out.append(num(r.items)).append(u"語"); break;
    case ConvertStatus::Truncated:
        out.append(num(r.items)).append(u"語（").append(num(r.promised));
        out.append(u"語とありますが、ファイルにはそれだけしかありません）");
        break;
    case ConvertStatus::NotWordBook: out.append(u"単語帳ではありません（語数の行がありません）"); break;
    case ConvertStatus::ReadFailed: out.append(u"ファイルを読めませんでした"); break;
    case ConvertStatus::WriteFailed: out.append(u"書き込めませんでした"); break;
    }
    return out;
}

}  // namespace quillora::wordbook
