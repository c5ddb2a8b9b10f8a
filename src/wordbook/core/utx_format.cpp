/*
 * Reads and writes word-book files. Raw bytes become UTF-16 text through DecodeBody or the byte
 * walk in DecodeUtxHead, ForEachLine cuts that text into lines, and SplitInto breaks each line
 * after the three header lines into comma fields. BookParser is fed one line at a time in file
 * order and counts the lines itself, so its line numbers and its header handling depend on seeing
 * every line once before Finish. Writing goes the other way: fields are quote-escaped, wrapped in
 * quotes and laid out as little-endian units with CR LF, either through AppendUtxLine or through
 * the sized in-place writer behind AppendItemLine and EncodeBook.
 */
#include "wordbook/core/utx_format.h"

namespace quillora::wordbook {

namespace {

constexpr std::u16string_view kQuoteEsc = u"#$22";
constexpr std::u16string_view kCrEsc = u"#$0D";

// Code 0 is not blank here, so an unquoted field runs on through a NUL, while Trim and HasText do
// treat 0 as blank.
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

// Low byte first: the unit 0x0041 becomes the bytes 41 00.
inline void PutUnit(std::string& out, char16_t c) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
}

// The caller must keep i + 1 inside b.
inline char16_t UnitAt(std::string_view b, std::size_t i) {
    return static_cast<char16_t>(static_cast<unsigned char>(b[i]) |
                                 (static_cast<unsigned char>(b[i + 1]) << 8));
}

// Gives 2 when the bytes open with FF FE, the little-endian byte-order mark, otherwise 0, so a
// file without the mark is still read as UTF-16 LE from its first byte.
std::size_t BodyStart(std::string_view b) {
    return (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF &&
            static_cast<unsigned char>(b[1]) == 0xFE)
               ? 2
               : 0;
}

// True as soon as one unit is above 32; an empty line, or one of only spaces, tabs and NULs, holds
// no text.
bool HasText(std::u16string_view s) {
    for (char16_t c : s)
        if (c > 32) return true;
    return false;
}

}  // namespace

// --- problem types -------------------------------------------------------------------------

ProblemType TypeOfKeyword(std::u16string_view t) {
    // Whole-string comparison: a type line with a trailing space falls through to Vocabulary.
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
    // EnglishFlg only matters for vocabulary books; the other two types ignore it.
    default: return EnglishFlg ? u"対応英語" : u"発音記号";
    }
}

std::u16string_view TypeNameOfCode(std::u16string_view code) {
    if (code == u"VB") return kTypeVocabulary;
    if (code == u"FB") return kTypeFillIn;
    if (code == u"CO") return kTypeComposition;
    // An unknown code gives an empty view rather than a fallback keyword, unlike TypeOfKeyword.
    return u"";
}

// --- escapes -------------------------------------------------------------------------------

std::u16string QuoteFilter(std::u16string_view s) {
    // Each quote grows by three units, so a field of n units with k quotes becomes n + 3k units;
    // ItemLineBytes counts the same way.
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
    // LF is dropped and only CR writes the escape, so CR LF and a lone CR each give one escape
    // while a lone LF leaves no break at all.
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
            // CR LF is consumed as one break: a, CR, LF, b gives a, one escape, b, not two
            // escapes.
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

namespace {

// Splits into fields[0..count); the strings of `fields` are reused from line to line.
std::size_t SplitInto(std::u16string_view s, std::vector<std::u16string>& fields) {
    // count is the number of fields in use; entries past it keep strings from longer earlier lines
    // and must not be read.
    std::size_t count = 0;
    auto next = [&]() -> std::u16string& {
        if (count == fields.size()) fields.emplace_back();
        std::u16string& f = fields[count++];
        // Cleared because the string may still hold an earlier line's field, or may have been
        // moved from by TakeDecoded.
        f.clear();
        return f;
    };
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n && IsBlank(s[i])) ++i;
    while (i < n) {
        std::u16string& f = next();
        // Traced on the line "x""y", z, the quoted part yields x"y, then z follows, and the
        // trailing comma yields a third, empty field.
        if (s[i] == u'"') {
            ++i;
            while (i < n) {
                std::size_t q = i;
                while (q < n && s[q] != u'"') ++q;
                f.append(s.substr(i, q - i));
                i = q;
                // A quote that is never closed ends the field at the end of the line, keeping what
                // was read.
                if (i >= n) break;
                if (i + 1 < n && s[i + 1] == u'"') {  // doubled: one quote
                    f.push_back(u'"');
                    i += 2;
                    continue;
                }
                ++i;  // closing quote
                break;
            }
        } else {
            const std::size_t b = i;
            while (i < n && !IsBlank(s[i]) && s[i] != u',') ++i;
            f.assign(s.substr(b, i - b));
        }
        while (i < n && IsBlank(s[i])) ++i;
        // Without a comma here the loop starts a new field at the next character, which is how
        // text right after a closing quote becomes its own field.
        if (i < n && s[i] == u',') {
            // A comma that ends the line would otherwise leave the loop with no field after it;
            // this adds the empty last field.
            if (i + 1 == n) next();
            ++i;
            while (i < n && IsBlank(s[i])) ++i;
        }
    }
    return count;
}

// QuoteDecoder that moves the field when it holds no escape (the usual case).
std::u16string TakeDecoded(std::u16string& f) {
    // Moving leaves f moved-from; SplitInto clears each string before reusing it.
    if (f.find(kQuoteEsc) == std::u16string::npos) return std::move(f);
    return QuoteDecoder(f);
}

}  // namespace

std::vector<std::u16string> SplitItemLine(std::u16string_view s) {
    std::vector<std::u16string> fields;
    // The vector is new here, so the resize just trims it to the fields found.
    fields.resize(SplitInto(s, fields));
    return fields;
}

// The body (after a byte-order mark) as UTF-16 in one piece.
std::u16string DecodeBody(std::string_view b) {
    const std::size_t start = BodyStart(b);
    const std::size_t units = (b.size() - start) / 2;
    std::u16string all(units, u'\0');
    const unsigned char* p = reinterpret_cast<const unsigned char*>(b.data()) + start;
    for (std::size_t k = 0; k < units; ++k) all[k] = static_cast<char16_t>(p[2 * k] | (p[2 * k + 1] << 8));
    return all;
}

// Calls f(line) for every line of text (breaks: CR LF, CR, LF; none made after a last break).
template <class F>
void ForEachLine(std::u16string_view text, F&& f) {
    std::size_t b = 0;
    const std::size_t n = text.size();
    while (b < n) {
        std::size_t e = b;
        while (e < n && text[e] != u'\r' && text[e] != u'\n') ++e;
        f(text.substr(b, e - b));
        // A CR followed by LF counts as one break; any other CR or LF ends the line alone, so a,
        // LF, LF, b gives a, an empty line, and b.
        if (e < n && text[e] == u'\r' && e + 1 < n && text[e + 1] == u'\n') ++e;
        // Stepping past the break before testing b < n means a break at the very end makes no
        // empty last line.
        b = e + 1;
    }
}

std::vector<std::u16string> DecodeUtxLines(std::string_view b) {
    std::vector<std::u16string> lines;
    ForEachLine(DecodeBody(b), [&](std::u16string_view l) { lines.emplace_back(l); });
    return lines;
}

std::vector<std::u16string> DecodeUtxHead(std::string_view b, std::size_t max, std::size_t* totalLines) {
    std::vector<std::u16string> lines;
    const std::size_t start = BodyStart(b);
    // Rounded down to an even byte count so UnitAt never reads past the data.
    const std::size_t end = start + ((b.size() - start) & ~std::size_t(1));
    std::u16string cur;
    bool pending = false;
    std::size_t count = 0;
    for (std::size_t i = start; i < end; i += 2) {
        const char16_t c = UnitAt(b, i);
        if (c == u'\r' || c == u'\n') {
            // Lines beyond max are still counted but not stored, so a call with max 0 only counts.
            if (count < max) lines.push_back(std::move(cur));
            cur.clear();
            ++count;
            pending = false;
            // Skips the LF of CR LF so it is not taken as a second break.
            if (c == u'\r' && i + 2 < end && UnitAt(b, i + 2) == u'\n') i += 2;
        } else {
            if (count < max) cur.push_back(c);
            pending = true;
        }
    }
    // pending is set only by a non-break unit after the last break, so text without a final break
    // still forms a line while a trailing break adds none: a, CR, LF, CR, LF, b gives a, an empty
    // line and b, total 3.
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
    // Two bytes for the mark plus, per line, two bytes a unit and four for CR LF; an empty vector
    // gives just the mark.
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
    // Blank non-item lines do not count; item lines whose reserve fields hold text are recorded
    // with blank left false, so they do.
    for (const UnshownLine& u : unshown)
        if (!u.blank) return true;
    return false;
}

namespace {

// Holds parse state across lines: fields is reused for every line's split, and lineNo is the
// 1-based number of the line being handled.
struct BookParser {
    ParsedBook p;
    std::vector<std::u16string> fields;
    std::size_t lineNo = 0;

    void Line(std::u16string_view line) {
        ++lineNo;
        // The first three lines are header text taken as they stand, never split; an item-shaped
        // first line is still the title.
        if (lineNo == 1) {
            p.title.assign(line);
            return;
        }
        if (lineNo == 2) {
            p.group.assign(line);
            return;
        }
        if (lineNo == 3) {
            p.typeLine.assign(line);
            return;
        }
        const std::size_t n = SplitInto(line, fields);
        // Lines that split into other than 6 or 7 fields, blank ones included, are kept verbatim
        // so the save path can tell whether text would be lost.
        if (!IsItemFieldCount(n)) {
            UnshownLine u;
            u.lineNo = lineNo;
            u.fields = n;
            u.blank = !HasText(line);
            u.text.assign(line);
            p.unshown.push_back(std::move(u));
            return;
        }
        // fields[5] is the sixth field; the seventh is checked only when present, since entries
        // past n may hold stale text.
        const bool reserveText = !fields[5].empty() || (n == 7 && !fields[6].empty());
        BookItem& it = p.items.emplace_back();
        // The five used fields are moved out of the shared vector with the quote escape decoded;
        // the line-break escape stays.
        it.word = TakeDecoded(fields[0]);
        it.pron = TakeDecoded(fields[1]);
        it.kana = TakeDecoded(fields[2]);
        it.japanese = TakeDecoded(fields[3]);
        it.notes = TakeDecoded(fields[4]);
        it.lineNo = lineNo;
        if (reserveText) {
            UnshownLine u;
            u.lineNo = lineNo;
            u.fields = n;
            u.reserveLost = true;
            u.text.assign(line);
            p.unshown.push_back(std::move(u));
        }
    }
    ParsedBook Finish() {
        p.lineCount = lineNo;
        p.hasHeader = lineNo >= 3;
        // With fewer than three lines any header text read so far is cleared, so a one-line file
        // yields an empty title.
        if (!p.hasHeader) {
            p.title.clear();
            p.group.clear();
            p.typeLine.clear();
        }
        return std::move(p);
    }
};

}  // namespace

ParsedBook ParseBookLines(const std::vector<std::u16string>& lines) {
    BookParser bp;
    if (lines.size() > 3) bp.p.items.reserve(lines.size() - 3);
    for (const std::u16string& l : lines) bp.Line(l);
    return bp.Finish();
}

ParsedBook ParseBookBytes(std::string_view bytes) {
    BookParser bp;
    const std::u16string body = DecodeBody(bytes);
    ForEachLine(body, [&](std::u16string_view l) { bp.Line(l); });
    return bp.Finish();
}

bool ForEachItemFields(std::string_view bytes,
                       const std::function<void(const std::u16string* fields)>& onItem,
                       std::size_t* notShown) {
    const std::u16string body = DecodeBody(bytes);
    std::vector<std::u16string> fields;
    std::size_t lineNo = 0, skipped = 0;
    ForEachLine(body, [&](std::u16string_view l) {
        // The three header lines are counted but neither split nor reported.
        if (++lineNo <= 3) return;
        const std::size_t n = SplitInto(l, fields);
        // onItem gets a pointer into the reused vector, good only during the call; the next line
        // overwrites those strings.
        if (IsItemFieldCount(n)) onItem(fields.data());
        else if (HasText(l)) ++skipped;
    });
    if (notShown) *notShown = skipped;
    // A file of exactly three lines and no items also returns true.
    return lineNo >= 3;
}

std::u16string ItemLine(const BookItem& it) {
    std::u16string out;
    // Each field becomes quote, escaped text, quote, comma.
    for (const std::u16string* f : {&it.word, &it.pron, &it.kana, &it.japanese, &it.notes}) {
        out.push_back(u'"');
        out.append(QuoteFilter(*f));
        out.append(u"\",");
    }
    // The sixth field is always written empty, so reserve text read from a file is not written
    // back.
    out.append(u"\"\"");
    return out;
}

namespace {

// Bytes of one item line with its CR LF.
std::size_t ItemLineBytes(const BookItem& it) {
    // Per field, two quotes and a comma make 15 units; then two for the empty sixth field and two
    // for CR LF. An item with word a"b and the other fields empty needs 19 + 3 + 3 = 25 units, 50
    // bytes.
    std::size_t units = 5 * 3 + 2 + 2;  // quotes and commas, the empty reserve, CR LF
    for (const std::u16string* f : {&it.word, &it.pron, &it.kana, &it.japanese, &it.notes}) {
        units += f->size();
        for (char16_t c : *f)
            if (c == u'"') units += 3;
    }
    return 2 * units;
}

// Same little-endian layout as PutUnit, but writes into memory already sized and returns the next
// write position.
inline char* Put(char* w, char16_t c) {
    w[0] = static_cast<char>(c & 0xFF);
    w[1] = static_cast<char>(c >> 8);
    return w + 2;
}

// Writes the same units as ItemLine plus CR LF, in the order ItemLineBytes counts them; the two
// must stay in step with each other.
char* WriteItemLine(char* w, const BookItem& it) {
    for (const std::u16string* f : {&it.word, &it.pron, &it.kana, &it.japanese, &it.notes}) {
        w = Put(w, u'"');
        for (char16_t c : *f) {
            if (c == u'"') {
                for (char16_t e : kQuoteEsc) w = Put(w, e);
            } else {
                w = Put(w, c);
            }
        }
        w = Put(w, u'"');
        w = Put(w, u',');
    }
    w = Put(w, u'"');
    w = Put(w, u'"');
    w = Put(w, u'\r');
    return Put(w, u'\n');
}

}  // namespace

void AppendItemLine(std::string& out, const BookItem& it) {
    const std::size_t at = out.size();
    // The string is grown first so that WriteItemLine can write through a raw pointer.
    out.resize(at + ItemLineBytes(it));
    WriteItemLine(out.data() + at, it);
}

std::string EncodeBook(std::u16string_view title, std::u16string_view group, std::u16string_view typeLine,
                       const std::vector<BookItem>& items) {
    // Two bytes of mark, each header line's units plus six units for their three CR LF pairs, then
    // each item line's bytes.
    std::size_t size = 2 + 2 * (title.size() + group.size() + typeLine.size() + 6);
    for (const BookItem& it : items) size += ItemLineBytes(it);
    std::string out;
    out.reserve(size);
    out.push_back(static_cast<char>(0xFF));
    out.push_back(static_cast<char>(0xFE));
    AppendUtxLine(out, title);
    AppendUtxLine(out, group);
    // The older type keyword is written as the current vocabulary keyword; any other type line is
    // written as given.
    AppendUtxLine(out, typeLine == u"単語理解" ? kTypeVocabulary : typeLine);
    const std::size_t at = out.size();
    // The string is grown to the computed total and the items are written in place after the
    // header.
    out.resize(size);
    char* w = out.data() + at;
    for (const BookItem& it : items) w = WriteItemLine(w, it);
    return out;
}

}  // namespace quillora::wordbook
