#include "wordbook/core/utx_format.h"

namespace quillora::wordbook {

namespace {

constexpr std::u16string_view kQuoteEsc = u"#$22";
constexpr std::u16string_view kCrEsc = u"#$0D";

inline bool IsBlank(char16_t c) { return c >= 1 && c <= 32; }

// Replaces every occurrence of `pat` by `rep` in one pass; the replacement can never form a
// new occurrence with its neighbours, so this equals replacing the first occurrence again and
// again from the start.
std::u16string ReplaceAll(std::u16string_view s, std::u16string_view pat, std::u16string_view rep) {
    std::size_t pos = s.find(pat);
    if (pos == std::u16string_view::npos) return std::u16string(s);
    std::u16string out;
    out.reserve(s.size());
    std::size_t from = 0;
    while (pos != std::u16string_view::npos) {
        out.append(s.substr(from, pos - from));
        out.append(rep);
        from = pos + pat.size();
        pos = s.find(pat, from);
    }
    out.append(s.substr(from));
    return out;
}

inline void PutUnit(std::string& out, char16_t c) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
}

inline char16_t UnitAt(std::string_view b, std::size_t i) {
    return static_cast<char16_t>(static_cast<unsigned char>(b[i]) |
                                 (static_cast<unsigned char>(b[i + 1]) << 8));
}

std::size_t BodyStart(std::string_view b) {
    return (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF &&
            static_cast<unsigned char>(b[1]) == 0xFE) ? 2 : 0;
}

bool HasText(std::u16string_view s) {
    for (char16_t c : s)
        if (c > 32) return true;
    return false;
}

}  // namespace

// --- problem types -------------------------------------------------------------------------

ProblemType TypeOfKeyword(std::u16string_view t) {
    if (t == kTypeFillIn || t == u"Fill_in_the_Blank") return ProblemType::FillIn;
    if (t == kTypeComposition || t == u"Composition") return ProblemType::Composition;
    return ProblemType::Vocabulary;  // "語彙力増強", "Vocabulary_Building", "単語理解" and anything else
}

std::u16string_view TypeKeyword(ProblemType t) {
    switch (t) {
    case ProblemType::FillIn: return kTypeFillIn;
    case ProblemType::Composition: return kTypeComposition;
    default: return kTypeVocabulary;
    }
}

std::u16string_view TypeCode(ProblemType t) {
    switch (t) {
    case ProblemType::FillIn: return u"FB";
    case ProblemType::Composition: return u"CO";
    default: return u"VB";
    }
}

std::u16string_view Column2Caption(ProblemType t, bool EnglishFlg) {
    switch (t) {
    case ProblemType::FillIn: return u"空欄文";
    case ProblemType::Composition: return u"指示文";
    default: return EnglishFlg ? u"対応英語" : u"発音記号";
    }
}

std::u16string_view TypeNameOfCode(std::u16string_view code) {
    if (code == u"VB") return kTypeVocabulary;
    if (code == u"FB") return kTypeFillIn;
    if (code == u"CO") return kTypeComposition;
    return u"";
}

// --- escapes -------------------------------------------------------------------------------

std::u16string QuoteFilter(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (char16_t c : s) {
        if (c == u'"') out.append(kQuoteEsc);
        else out.push_back(c);
    }
    return out;
}

std::u16string QuoteDecoder(std::u16string_view s) { return ReplaceAll(s, kQuoteEsc, u"\""); }

std::u16string CRFilter(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (char16_t c : s) {
        if (c == u'\r') out.append(kCrEsc);
        else if (c != u'\n') out.push_back(c);
    }
    return out;
}

std::u16string CRDecoder(std::u16string_view s) { return ReplaceAll(s, kCrEsc, u"\r\n"); }

std::u16string LineBreaksToEscape(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'\r') {
            out.append(kCrEsc);
            if (i + 1 < s.size() && s[i + 1] == u'\n') ++i;
        } else if (c == u'\n') {
            out.append(kCrEsc);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::u16string Trim(std::u16string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] <= 32) ++b;
    while (e > b && s[e - 1] <= 32) --e;
    return std::u16string(s.substr(b, e - b));
}

// --- lines ---------------------------------------------------------------------------------

std::vector<std::u16string> SplitItemLine(std::u16string_view s) {
    std::vector<std::u16string> fields;
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n && IsBlank(s[i])) ++i;
    while (i < n) {
        std::u16string f;
        if (s[i] == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == u'"') {
                    if (i + 1 < n && s[i + 1] == u'"') {
                        f.push_back(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;  // closing quote
                    break;
                }
                f.push_back(s[i++]);
            }
        } else {
            const std::size_t b = i;
            while (i < n && !IsBlank(s[i]) && s[i] != u',') ++i;
            f.assign(s.substr(b, i - b));
        }
        fields.push_back(std::move(f));
        while (i < n && IsBlank(s[i])) ++i;
        if (i < n && s[i] == u',') {
            if (i + 1 == n) fields.emplace_back();
            ++i;
            while (i < n && IsBlank(s[i])) ++i;
        }
    }
    return fields;
}

std::vector<std::u16string> DecodeUtxLines(std::string_view b) {
    std::vector<std::u16string> lines;
    const std::size_t start = BodyStart(b);
    const std::size_t end = start + ((b.size() - start) & ~std::size_t(1));
    std::u16string cur;
    bool pending = false;  // characters (or nothing) since the last break form a line
    for (std::size_t i = start; i < end; i += 2) {
        const char16_t c = UnitAt(b, i);
        if (c == u'\r' || c == u'\n') {
            lines.push_back(std::move(cur));
            cur.clear();
            pending = false;
            if (c == u'\r' && i + 2 < end && UnitAt(b, i + 2) == u'\n') i += 2;
        } else {
            cur.push_back(c);
            pending = true;
        }
    }
    if (pending) lines.push_back(std::move(cur));
    return lines;
}

std::vector<std::u16string> DecodeUtxHead(std::string_view b, std::size_t max, std::size_t* totalLines) {
    std::vector<std::u16string> lines;
    const std::size_t start = BodyStart(b);
    const std::size_t end = start + ((b.size() - start) & ~std::size_t(1));
    std::u16string cur;
    bool pending = false;
    std::size_t count = 0;
    for (std::size_t i = start; i < end; i += 2) {
        const char16_t c = UnitAt(b, i);
        if (c == u'\r' || c == u'\n') {
            if (count < max) lines.push_back(std::move(cur));
            cur.clear();
            ++count;
            pending = false;
            if (c == u'\r' && i + 2 < end && UnitAt(b, i + 2) == u'\n') i += 2;
        } else {
            if (count < max) cur.push_back(c);
            pending = true;
        }
    }
    if (pending) {
        if (count < max) lines.push_back(std::move(cur));
        ++count;
    }
    if (totalLines) *totalLines = count;
    return lines;
}

std::size_t CountUtxLines(std::string_view b) {
    std::size_t n = 0;
    DecodeUtxHead(b, 0, &n);
    return n;
}

void AppendUtxLine(std::string& out, std::u16string_view line) {
    for (char16_t c : line) PutUnit(out, c);
    PutUnit(out, u'\r');
    PutUnit(out, u'\n');
}

std::string EncodeUtxLines(const std::vector<std::u16string>& lines) {
    std::size_t size = 2;
    for (const auto& l : lines) size += 2 * l.size() + 4;
    std::string out;
    out.reserve(size);
    out.push_back(static_cast<char>(0xFF));
    out.push_back(static_cast<char>(0xFE));
    for (const auto& l : lines) AppendUtxLine(out, l);
    return out;
}

// --- items ---------------------------------------------------------------------------------

bool ParsedBook::SaveWouldDropText() const {
    for (const UnshownLine& u : unshown)
        if (!u.blank) return true;
    return false;
}

ParsedBook ParseBookLines(const std::vector<std::u16string>& lines) {
    ParsedBook p;
    p.lineCount = lines.size();
    if (lines.size() < 3) return p;
    p.hasHeader = true;
    p.title = lines[0];
    p.group = lines[1];
    p.typeLine = lines[2];
    p.items.reserve(lines.size() - 3);
    for (std::size_t i = 3; i < lines.size(); ++i) {
        std::vector<std::u16string> f = SplitItemLine(lines[i]);
        if (!IsItemFieldCount(f.size())) {
            UnshownLine u;
            u.lineNo = i + 1;
            u.fields = f.size();
            u.blank = !HasText(lines[i]);
            u.text = lines[i];
            p.unshown.push_back(std::move(u));
            continue;
        }
        BookItem it;
        it.word = QuoteDecoder(f[0]);
        it.pron = QuoteDecoder(f[1]);
        it.kana = QuoteDecoder(f[2]);
        it.japanese = QuoteDecoder(f[3]);
        it.notes = QuoteDecoder(f[4]);
        it.lineNo = i + 1;
        p.items.push_back(std::move(it));
        if (!f[5].empty() || (f.size() == 7 && !f[6].empty())) {
            UnshownLine u;
            u.lineNo = i + 1;
            u.fields = f.size();
            u.reserveLost = true;
            u.text = lines[i];
            p.unshown.push_back(std::move(u));
        }
    }
    return p;
}

std::u16string ItemLine(const BookItem& it) {
    std::u16string out;
    for (const std::u16string* f : {&it.word, &it.pron, &it.kana, &it.japanese, &it.notes}) {
        out.push_back(u'"');
        out.append(QuoteFilter(*f));
        out.append(u"\",");
    }
    out.append(u"\"\"");
    return out;
}

void AppendItemLine(std::string& out, const BookItem& it) {
    for (const std::u16string* f : {&it.word, &it.pron, &it.kana, &it.japanese, &it.notes}) {
        PutUnit(out, u'"');
        for (char16_t c : *f) {
            if (c == u'"') {
                for (char16_t e : kQuoteEsc) PutUnit(out, e);
            } else {
                PutUnit(out, c);
            }
        }
        PutUnit(out, u'"');
        PutUnit(out, u',');
    }
    PutUnit(out, u'"');
    PutUnit(out, u'"');
    PutUnit(out, u'\r');
    PutUnit(out, u'\n');
}

std::string EncodeBook(std::u16string_view title, std::u16string_view group,
                       std::u16string_view typeLine, const std::vector<BookItem>& items) {
    std::size_t size = 2 + 2 * (title.size() + group.size() + typeLine.size() + 12);
    for (const BookItem& it : items)
        size += 2 * (it.word.size() + it.pron.size() + it.kana.size() + it.japanese.size() +
                     it.notes.size() + 20);
    std::string out;
    out.reserve(size);
    out.push_back(static_cast<char>(0xFF));
    out.push_back(static_cast<char>(0xFE));
    AppendUtxLine(out, title);
    AppendUtxLine(out, group);
    AppendUtxLine(out, typeLine == u"単語理解" ? kTypeVocabulary : typeLine);
    for (const BookItem& it : items) AppendItemLine(out, it);
    return out;
}

}  // namespace quillora::wordbook
