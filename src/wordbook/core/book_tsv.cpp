#include "wordbook/core/book_tsv.h"

#include "common/utf8.h"

#include <algorithm>
#include <cstddef>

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

bool IsCrEscape(std::u16string_view f, std::size_t i) {
    return f[i] == u'#' && f.substr(i, 4) == u"#$0D";
}

bool IsQuoteEscape(std::u16string_view f, std::size_t i) {
    return f[i] == u'#' && f.substr(i, 4) == u"#$22";
}

// rawQuotes: f is a field as it stands in the book line, where "#$22" is a double quote.
void AppendField(std::string& out, std::u16string_view f, bool firstColumn, bool rawQuotes = false) {
    // "#$0D" is the book's line break; outside the book it is a real one (LF).
    bool quote = firstColumn && !f.empty() && f[0] == u'#' && !IsCrEscape(f, 0) && !(rawQuotes && IsQuoteEscape(f, 0));
    for (std::size_t i = 0; i < f.size() && !quote; ++i) {
        const char16_t c = f[i];
        if (c == u'\t' || c == u'\r' || c == u'\n' || c == u'"' || IsCrEscape(f, i) || (rawQuotes && IsQuoteEscape(f, i)))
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

// A TSV field (UTF-8) into the book's form: line breaks as "#$0D".
std::u16string FieldText(std::string_view utf8) {
    // Straight decoding of well-formed text; anything odd goes the careful way.
    std::u16string w(utf8.size(), u'\0');
    std::size_t o = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    bool odd = false;
    for (std::size_t i = 0; i < n && !odd;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            w[o++] = b;
            ++i;
        } else if (b >= 0xE0 && b <= 0xEF && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
            const char16_t c = static_cast<char16_t>(((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) odd = true;
            w[o++] = c;
            i += 3;
        } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            w[o++] = static_cast<char16_t>(((b & 0x1F) << 6) | (p[i + 1] & 0x3F));
            i += 2;
        } else {
            odd = true;
        }
    }
    if (odd) w = text::FromUtf8(utf8);
    else w.resize(o);
    if (w.find_first_of(u"\r\n") == std::u16string::npos) return w;
    return LineBreaksToEscape(w);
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
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        char32_t c = 0;
        if (b < 0x80) { ++i; continue; }
        if (b >= 0xC2 && b <= 0xDF) { len = 2; c = b & 0x1F; }
        else if (b >= 0xE0 && b <= 0xEF) { len = 3; c = b & 0x0F; }
        else if (b >= 0xF0 && b <= 0xF4) { len = 4; c = b & 0x07; }
        else { if (bad) *bad = i; return false; }
        if (i + len > n) { if (bad) *bad = i; return false; }
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char x = static_cast<unsigned char>(s[i + k]);
            if ((x & 0xC0) != 0x80) { if (bad) *bad = i; return false; }
            c = (c << 6) | (x & 0x3F);
        }
        if ((len == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (len == 4 && (c < 0x10000 || c > 0x10FFFF))) {
            if (bad) *bad = i;
            return false;
        }
        i += len;
    }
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

TsvParse TsvToItems(std::string_view s) {
    TsvParse res;
    res.items.reserve(static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')) + 1);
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
            {
                const std::string key = Lower(TrimAscii(h.substr(0, colon)));
                std::string_view val = h.substr(colon + 1);
                if (key == "separator") {
                    const std::string v = Lower(TrimAscii(val));
                    if (v != "tab" && v != "\t" && !(val == "\t")) {
                        res.error = "区切り文字はタブだけに対応しています (#separator:" + std::string(val) + ")";
                        return res;
                    }
                } else if (key == "columns") {
                    columns.clear();
                    std::size_t p = 0;
                    while (true) {
                        std::size_t t = val.find('\t', p);
                        std::string name = Lower(TrimAscii(val.substr(p, t == std::string_view::npos ? std::string_view::npos : t - p)));
                        int field = -1;
                        for (int c = 0; c < 6; ++c)
                            if (name == kTsvColumnNames[c]) field = c;
                        if (field < 0)
                            res.warnings.push_back("列名「" + name + "」は単語帳のどの項目でもないので読み飛ばします");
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
        BookItem it;
        it.lineNo = line;
        std::size_t col = 0;
        bool any = false;
        while (true) {
            std::string quoted;
            std::string_view field;
            const bool wasQuoted = i < n && s[i] == '"';
            if (wasQuoted) {
                std::string& field = quoted;
                ++i;
                while (i < n) {
                    // Up to the next quote in one piece.
                    std::size_t q = s.find('"', i);
                    if (q == std::string_view::npos) q = n;
                    line += static_cast<std::size_t>(std::count(s.begin() + static_cast<std::ptrdiff_t>(i),
                                                                s.begin() + static_cast<std::ptrdiff_t>(q), '\n'));
                    field.append(s.substr(i, q - i));
                    i = q;
                    if (i >= n) break;
                    if (i + 1 < n && s[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // Text after the closing quote belongs to the same field.
                while (i < n && s[i] != '\t' && s[i] != '\r' && s[i] != '\n') field.push_back(s[i++]);
            }
            if (wasQuoted) {
                field = quoted;
            } else {
                const std::size_t b = i;
                while (i < n && s[i] != '\t' && s[i] != '\r' && s[i] != '\n') ++i;
                field = s.substr(b, i - b);
            }
            if (!field.empty()) any = true;
            if (firstRecord) raw.emplace_back(field);
            const int target = col < columns.size() ? columns[col] : -1;
            if (col >= columns.size() && !field.empty() && !warnedExtra) {
                res.warnings.push_back(std::to_string(line) + " 行目: 単語帳の 6 項目より多い列は読み飛ばします");
                warnedExtra = true;
            }
            if (std::u16string* f = target >= 0 ? FieldOf(it, target) : nullptr)
                *f = FieldText(field);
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
        if (any) res.items.push_back(std::move(it));
        ++line;
    }
    return res;
}

bool TextBytesToUtf8(std::string_view b, std::string& utf8, std::size_t* badOffset) {
    const auto u = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
    if (b.size() >= 2 && ((u(0) == 0xFF && u(1) == 0xFE) || (u(0) == 0xFE && u(1) == 0xFF))) {
        const bool le = u(0) == 0xFF;
        std::u16string w;
        w.reserve(b.size() / 2);
        for (std::size_t k = 2; k + 1 < b.size(); k += 2)
            w.push_back(static_cast<char16_t>(le ? (u(k) | (u(k + 1) << 8)) : ((u(k) << 8) | u(k + 1))));
        utf8 = text::ToUtf8(w);
        return true;
    }
    if (b.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) b.remove_prefix(3);
    if (!IsValidUtf8(b, badOffset)) return false;
    utf8.assign(b);
    return true;
}

}  // namespace quillora::wordbook
