#include "wordbook/core/book_tsv.h"

#include "common/utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace quillora::wordbook {

namespace {

std::u16string* FieldOf(BookItem& it, int col) {
    switch (col) {
    case 0: return &it.word;
    case 1: return &it.pron;
    case 2: return &it.kana;
    case 3: return &it.japanese;
    case 4: return &it.notes;
    default: return nullptr;
    }
}

// UTF-16 -> UTF-8 of one code point starting at f[i] into w; returns the units used.
inline std::size_t PutUtf8(char*& w, std::u16string_view f, std::size_t i) {
    char32_t c = f[i];
    std::size_t used = 1;
    if (c < 0x80) {
        *w++ = static_cast<char>(c);
        return 1;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < f.size() && f[i + 1] >= 0xDC00 && f[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (f[i + 1] - 0xDC00);
        used = 2;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
        c = 0xFFFD;
    }
    if (c < 0x800) {
        *w++ = static_cast<char>(0xC0 | (c >> 6));
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *w++ = static_cast<char>(0xE0 | (c >> 12));
        *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *w++ = static_cast<char>(0xF0 | (c >> 18));
        *w++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return used;
}

inline bool IsCrEscape(std::u16string_view f, std::size_t i) {
    return f[i] == u'#' && f.substr(i, 4) == u"#$0D";
}

inline bool IsQuoteEscape(std::u16string_view f, std::size_t i) {
    return f[i] == u'#' && f.substr(i, 4) == u"#$22";
}

// rawQuotes: f is a field as it stands in the book line, where "#$22" is a double quote.
void AppendField(std::string& out, std::u16string_view f, bool firstColumn, bool rawQuotes = false) {
    // "#$0D" is the book's line break; outside the book it is a real one (LF).
    bool quote =
        firstColumn && !f.empty() && f[0] == u'#' && !IsCrEscape(f, 0) && !(rawQuotes && IsQuoteEscape(f, 0));
    for (std::size_t i = 0; i < f.size() && !quote; ++i) {
        const char16_t c = f[i];
        if (c == u'\t' || c == u'\r' || c == u'\n' || c == u'"' ||
            (c == u'#' && (IsCrEscape(f, i) || (rawQuotes && IsQuoteEscape(f, i)))))
            quote = true;
    }
    // At most 3 bytes per unit, 2 for a doubled quote, plus the enclosing quotes.
    const std::size_t at = out.size();
    out.resize(at + 3 * f.size() + 2);
    char* w = out.data() + at;
    if (quote) *w++ = '"';
    for (std::size_t i = 0; i < f.size();) {
        const char16_t c = f[i];
        if (c == u'#' && IsCrEscape(f, i)) {
            *w++ = '\n';
            i += 4;
        } else if (rawQuotes && c == u'#' && IsQuoteEscape(f, i)) {
            *w++ = '"';
            *w++ = '"';
            i += 4;
        } else if (c == u'"') {
            *w++ = '"';
            *w++ = '"';
            ++i;
        } else {
            i += PutUtf8(w, f, i);
        }
    }
    if (quote) *w++ = '"';
    out.resize(static_cast<std::size_t>(w - out.data()));
}

// One character of well-formed UTF-8 of at most three bytes at p[i] (i < n): its unit into c,
// its length returned; 0 for what takes the careful way (four-byte characters, anything
// malformed, an encoded surrogate).
inline std::size_t FastUnit(const unsigned char* p, std::size_t i, std::size_t n, char16_t& c) {
    const unsigned char b = p[i];
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if (b >= 0xE0 && b <= 0xEF && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
        c = static_cast<char16_t>(((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
        return c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) ? 0 : 3;
    }
    if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
        c = static_cast<char16_t>(((b & 0x1F) << 6) | (p[i + 1] & 0x3F));
        return 2;
    }
    return 0;
}

// A TSV field (UTF-8) into the book's form: line breaks as "#$0D". `w` and `scratch` keep their
// storage from field to field, so a big import allocates almost nothing per item.
void FieldTextInto(std::string_view utf8, std::u16string& w, std::u16string& scratch) {
    // Straight decoding of well-formed text; anything odd goes the careful way.
    w.resize(utf8.size());
    std::size_t o = 0;
    char16_t* d = w.data();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    bool odd = false, breaks = false;
    for (std::size_t i = 0; i < n;) {
        char16_t c;
        const std::size_t len = FastUnit(p, i, n, c);
        if (len == 0) {
            odd = true;
            break;
        }
        breaks |= c == u'\r' || c == u'\n';
        d[o++] = c;
        i += len;
    }
    if (odd) {
        w = text::FromUtf8(utf8);
        breaks = w.find_first_of(u"\r\n") != std::u16string::npos;
    } else {
        w.resize(o);
    }
    if (!breaks) return;
    // As LineBreaksToEscape: CR LF, CR and LF each become one "#$0D".
    scratch.clear();
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char16_t c = w[i];
        if (c == u'\r' || c == u'\n') {
            scratch.append(u"#$0D");
            if (c == u'\r' && i + 1 < w.size() && w[i + 1] == u'\n') ++i;
        } else {
            scratch.push_back(c);
        }
    }
    w.swap(scratch);
}

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::string TrimAscii(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

bool IsValidUtf8(std::string_view s, std::size_t* bad) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    auto cont = [&](std::size_t k) { return (p[k] & 0xC0) == 0x80; };
    while (i < n) {
        // Runs of ASCII eight bytes at a time.
        if (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            if ((w & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
        } else if (b >= 0xE0 && b <= 0xEF) {  // Thai and Japanese: the usual case
            if (i + 3 > n || !cont(i + 1) || !cont(i + 2)) break;
            const char32_t c = ((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) break;
            i += 3;
        } else if (b >= 0xC2 && b <= 0xDF) {
            if (i + 2 > n || !cont(i + 1)) break;
            i += 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (i + 4 > n || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) break;
            const char32_t c =
                ((b & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) | ((p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF) break;
            i += 4;
        } else {
            break;
        }
    }
    if (i >= n) return true;
    if (bad) *bad = i;
    return false;
}

// Notes in `badAt` where s[from, to) stops being UTF-8, unless an earlier place is known. The
// pieces of a text cut at ASCII bytes are all UTF-8 exactly when the whole text is, and the first
// bad place of the first bad piece is that of the whole.
void CheckUtf8(std::string_view s, std::size_t from, std::size_t to, std::size_t& badAt) {
    std::size_t bad = 0;
    if (badAt == std::string_view::npos && !IsValidUtf8(s.substr(from, to - from), &bad)) badAt = from + bad;
}

// An unquoted field from s[i] up to a tab or line break: decodes it into *f (when given) as
// FieldTextInto would, and checks it is UTF-8, in one pass over its bytes. `wide` has room for
// any field. Returns where the field ends.
std::size_t ScanPlainField(std::string_view s, std::size_t i, std::u16string* f, char16_t* wide,
                           std::size_t& badAt) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size(), start = i;
    std::size_t o = 0;
    while (i < n && p[i] != '\t' && p[i] != '\r' && p[i] != '\n') {
        const std::size_t len = FastUnit(p, i, n, wide[o]);
        if (len == 0) break;
        ++o;
        i += len;
    }
    if (i < n && p[i] != '\t' && p[i] != '\r' && p[i] != '\n') {
        // Four-byte characters and anything malformed: the careful way.
        while (i < n && p[i] != '\t' && p[i] != '\r' && p[i] != '\n') ++i;
        CheckUtf8(s, start, i, badAt);
        if (f) *f = text::FromUtf8(s.substr(start, i - start));
        return i;
    }
    if (f) f->assign(wide, o);
    return i;
}

// A quoted field from s[i] == '"', read as the careful way below reads it (doubled quotes
// undone, text after the closing quote kept, every line break as "#$0D", the lines counted into
// `line`) but checked and decoded into *f (when given) in one pass. `wide` has room for `room`
// units. False, with nothing changed, for what takes the careful way: a four-byte character,
// anything malformed, no room left.
bool ScanQuotedField(std::string_view s, std::size_t& i, std::size_t& line, std::u16string* f, char16_t* wide,
                     std::size_t room, bool& filled) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t k = i + 1, o = 0, lines = 0;
    bool inQuotes = true;
    while (k < n) {
        const unsigned char b = p[k];
        if (b < 0x80) {
            if (inQuotes && b == '"') {
                if (k + 1 < n && p[k + 1] == '"') {  // doubled: one quote
                    if (o >= room) return false;
                    wide[o++] = u'"';
                    k += 2;
                } else {  // closing
                    inQuotes = false;
                    ++k;
                }
                continue;
            }
            if (b == '\t' || b == '\r' || b == '\n') {
                if (!inQuotes) break;
                if (b != '\t') {
                    if (o + 4 > room) return false;
                    for (char16_t e : u"#$0D")
                        if (e) wide[o++] = e;
                    if (b == '\r' && k + 1 < n && p[k + 1] == '\n') ++k;  // CR LF: one break
                    if (p[k] == '\n') ++lines;
                    ++k;
                    continue;
                }
            }
        }
        if (o >= room) return false;
        const std::size_t len = FastUnit(p, k, n, wide[o]);
        if (len == 0) return false;
        ++o;
        k += len;
    }
    i = k;
    line += lines;
    filled = o > 0;
    if (f) f->assign(wide, o);
    return true;
}

}  // namespace

std::string ItemsToTsv(const std::vector<BookItem>& items) {
    std::string out;
    std::size_t units = 0;
    for (const BookItem& it : items)
        units += it.word.size() + it.pron.size() + it.kana.size() + it.japanese.size() + it.notes.size() + 6;
    out.reserve(3 * units + 128);
    out += "#separator:tab\n#html:false\n#columns:";
    for (int c = 0; c < 6; ++c) {
        if (c) out.push_back('\t');
        out += kTsvColumnNames[c];
    }
    out.push_back('\n');
    for (const BookItem& it : items) {
        AppendField(out, it.word, true);
        for (const std::u16string* f : {&it.pron, &it.kana, &it.japanese, &it.notes}) {
            out.push_back('\t');
            AppendField(out, *f, false);
        }
        out += "\t\n";  // the empty reserve column
    }
    return out;
}

bool BookBytesToTsv(std::string_view bytes, std::string& out, std::size_t* notShown) {
    out.clear();
    out.reserve(bytes.size());
    out += "#separator:tab\n#html:false\n#columns:";
    for (int c = 0; c < 6; ++c) {
        if (c) out.push_back('\t');
        out += kTsvColumnNames[c];
    }
    out.push_back('\n');
    return ForEachItemFields(
        bytes,
        [&](const std::u16string* f) {
            AppendField(out, f[0], true, true);
            for (int k = 1; k < 5; ++k) {
                out.push_back('\t');
                AppendField(out, f[k], false, true);
            }
            out += "\t\n";
        },
        notShown);
}

TsvParse ForEachTsvItem(std::string_view s, const std::function<void(BookItem&)>& onItem) {
    TsvParse res;
    BookItem it;             // reused from record to record, strings and all
    std::string quoted;      // a quoted field with its doubled quotes undone
    std::u16string scratch;  // for FieldTextInto
    // Room for the longest possible field, decoded; only the pages used are ever touched.
    const std::unique_ptr<char16_t[]> wide(new char16_t[s.size() + 1]);
    std::vector<int> columns{0, 1, 2, 3, 4, 5};  // TSV column -> field (-1 ignored)
    std::size_t i = 0, line = 1;
    const std::size_t n = s.size();
    bool inHeader = true;
    bool warnedExtra = false;
    while (i < n) {
        // Header directives only before the first item.
        std::size_t e = inHeader && s[i] == '#' ? s.find_first_of("\r\n", i) : 0;
        if (e == std::string_view::npos) e = n;
        const std::string_view h = e ? s.substr(i + 1, e - i - 1) : std::string_view();
        const std::size_t colon = h.find(':');
        // "#key:value" (no tab in the key): a directive; any other line is an item.
        if (e && colon != std::string_view::npos && h.substr(0, colon).find('\t') == std::string_view::npos) {
            CheckUtf8(s, i, e, res.badUtf8At);
            {
                const std::string key = Lower(TrimAscii(h.substr(0, colon)));
                std::string_view val = h.substr(colon + 1);
                if (key == "separator") {
                    const std::string v = Lower(TrimAscii(val));
                    if (v != "tab" && v != "\t" && !(val == "\t")) {
                        res.error =
                            "区切り文字はタブだけに対応しています (#separator:" + std::string(val) + ")";
                        return res;
                    }
                } else if (key == "columns") {
                    columns.clear();
                    std::size_t p = 0;
                    while (true) {
                        std::size_t t = val.find('\t', p);
                        std::string name = Lower(TrimAscii(
                            val.substr(p, t == std::string_view::npos ? std::string_view::npos : t - p)));
                        int field = -1;
                        for (int c = 0; c < 6; ++c)
                            if (name == kTsvColumnNames[c]) field = c;
                        if (field < 0)
                            res.warnings.push_back("列名「" + name +
                                                   "」は単語帳のどの項目でもないので読み飛ばします");
                        columns.push_back(field);
                        if (t == std::string_view::npos) break;
                        p = t + 1;
                    }
                }
            }
            i = e;
            if (i < n && s[i] == '\r') ++i;
            if (i < n && s[i] == '\n') ++i;
            ++line;
            continue;
        }
        const bool firstRecord = inHeader;
        inHeader = false;
        // One record: fields up to an unquoted line break.
        std::vector<std::string> raw;  // the first record's fields, to spot a line of column names
        it.word.clear();
        it.pron.clear();
        it.kana.clear();
        it.japanese.clear();
        it.notes.clear();
        it.lineNo = line;
        std::size_t col = 0;
        bool any = false;
        while (true) {
            const int target = col < columns.size() ? columns[col] : -1;
            std::u16string* f = target >= 0 ? FieldOf(it, target) : nullptr;
            const std::size_t start = i;
            std::string_view field;  // the field's text (UTF-8), where it is needed
            bool filled = false;     // the field holds text
            if (i < n && s[i] == '"' && !firstRecord &&
                ScanQuotedField(s, i, line, f, wide.get(), s.size() + 1, filled)) {
                // read, checked and decoded in one pass
            } else if (i < n && s[i] == '"') {
                quoted.clear();
                ++i;
                while (i < n) {
                    // Up to the next quote in one piece.
                    std::size_t q = s.find('"', i);
                    if (q == std::string_view::npos) q = n;
                    line += static_cast<std::size_t>(std::count(s.begin() + static_cast<std::ptrdiff_t>(i),
                                                                s.begin() + static_cast<std::ptrdiff_t>(q),
                                                                '\n'));
                    quoted.append(s.substr(i, q - i));
                    i = q;
                    if (i >= n) break;
                    if (i + 1 < n && s[i + 1] == '"') {
                        quoted.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // Text after the closing quote belongs to the same field.
                const std::size_t rest = i;
                while (i < n && s[i] != '\t' && s[i] != '\r' && s[i] != '\n') ++i;
                quoted.append(s.substr(rest, i - rest));
                field = quoted;
                filled = !field.empty();
                CheckUtf8(s, start, i, res.badUtf8At);
                if (f) FieldTextInto(field, *f, scratch);
            } else {
                // Found, checked and decoded in one pass (no line break can be in it).
                i = ScanPlainField(s, i, f, wide.get(), res.badUtf8At);
                field = s.substr(start, i - start);
                filled = !field.empty();
            }
            if (filled) any = true;
            if (firstRecord) raw.emplace_back(field);
            if (col >= columns.size() && filled && !warnedExtra) {
                res.warnings.push_back(std::to_string(line) +
                                       " 行目: 単語帳の 6 項目より多い列は読み飛ばします");
                warnedExtra = true;
            }
            ++col;
            if (i < n && s[i] == '\t') {
                ++i;
                continue;
            }
            break;
        }
        if (i < n && s[i] == '\r') ++i;
        if (i < n && s[i] == '\n') ++i;
        // A first line that names the columns (as spreadsheets write it) is the #columns: line.
        if (firstRecord && raw.size() >= 2) {
            std::vector<int> named;
            for (const std::string& r : raw) {
                const std::string name = Lower(TrimAscii(r));
                int field = -1;
                for (int c = 0; c < 6; ++c)
                    if (name == kTsvColumnNames[c]) field = c;
                if (field < 0 && !name.empty()) {
                    named.clear();
                    break;
                }
                named.push_back(field);
            }
            if (std::count_if(named.begin(), named.end(), [](int f) { return f >= 0; }) >= 2) {
                columns = std::move(named);
                ++line;
                continue;
            }
        }
        if (any) onItem(it);
        ++line;
    }
    return res;
}

TsvParse TsvToItems(std::string_view s) {
    std::vector<BookItem> items;
    items.reserve(static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')) + 1);
    TsvParse res = ForEachTsvItem(s, [&](BookItem& it) { items.push_back(it); });
    res.items = std::move(items);
    return res;
}

std::string_view TextBytesAsUtf8(std::string& bytes) {
    const auto u = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    if (bytes.size() >= 2 && ((u(0) == 0xFF && u(1) == 0xFE) || (u(0) == 0xFE && u(1) == 0xFF))) {
        const bool le = u(0) == 0xFF;
        std::u16string w;
        w.reserve(bytes.size() / 2);
        for (std::size_t k = 2; k + 1 < bytes.size(); k += 2)
            w.push_back(static_cast<char16_t>(le ? (u(k) | (u(k + 1) << 8)) : ((u(k) << 8) | u(k + 1))));
        bytes = text::ToUtf8(w);
        return bytes;
    }
    const std::size_t start = bytes.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF ? 3 : 0;
    return std::string_view(bytes).substr(start);
}

std::size_t FirstNonUtf8(std::string_view text) {
    std::size_t bad = std::string_view::npos;
    CheckUtf8(text, 0, text.size(), bad);
    return bad;
}

}  // namespace quillora::wordbook
