// The word-book file (".utx"): UTF-16 LE with a byte-order mark, CR LF after every line,
// three header lines (title, group, type keyword), then one item per line as six quoted,
// comma-separated fields. Toolkit-free; every reader of word books (word list, catalogue,
// search, exercises, converter, quillora-book) goes through these rules.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::wordbook {

// --- problem types -------------------------------------------------------------------------

enum class ProblemType { Vocabulary = 0, FillIn = 1, Composition = 2 };

inline constexpr std::u16string_view kTypeVocabulary = u"語彙力増強";
inline constexpr std::u16string_view kTypeFillIn = u"空欄補充";
inline constexpr std::u16string_view kTypeComposition = u"作文問題";

// Exact, whole-line comparison with the written keyword, its English synonym and (for
// vocabulary) the older "単語理解"; anything else reads as vocabulary.
ProblemType TypeOfKeyword(std::u16string_view typeLine);
// The keyword written for a type ("語彙力増強", "空欄補充", "作文問題").
std::u16string_view TypeKeyword(ProblemType t);
// The catalogue code ("VB", "FB", "CO").
std::u16string_view TypeCode(ProblemType t);
// The type line as it is kept after a load: always one of the three written keywords.
inline std::u16string NormaliseType(std::u16string_view typeLine) {
    return std::u16string(TypeKeyword(TypeOfKeyword(typeLine)));
}
// Caption of word-list column 2: "発音記号" / "対応英語" (EnglishFlg) / "空欄文" / "指示文".
std::u16string_view Column2Caption(ProblemType t, bool EnglishFlg);
// "VB" -> "語彙力増強", "FB" -> "空欄補充", "CO" -> "作文問題", anything else -> "".
std::u16string_view TypeNameOfCode(std::u16string_view code);

// --- escapes -------------------------------------------------------------------------------

std::u16string QuoteFilter(std::u16string_view s);   // '"' -> "#$22"
std::u16string QuoteDecoder(std::u16string_view s);  // "#$22" -> '"'
std::u16string CRFilter(std::u16string_view s);      // CR -> "#$0D", LF dropped
std::u16string CRDecoder(std::u16string_view s);     // "#$0D" -> CR LF

// Every line break (CR LF, lone CR, lone LF) as "#$0D". Unlike CRFilter, a lone LF is kept as
// a break; for text that comes from outside the program (quillora-book import).
std::u16string LineBreaksToEscape(std::u16string_view s);

// Removes characters with codes 0..32 at both ends (how the windows trim their fields).
std::u16string Trim(std::u16string_view s);

// --- lines ---------------------------------------------------------------------------------

// Splits an item line as comma text: quoted fields with doubled quotes, unquoted fields end at
// a comma or a character of code 1..32, blanks around fields skipped, a trailing comma adds an
// empty field, a character right after a closing quote starts the next field.
std::vector<std::u16string> SplitItemLine(std::u16string_view line);

// A line is an item exactly when it splits into 6 or 7 fields.
inline bool IsItemFieldCount(std::size_t n) { return n == 6 || n == 7; }

// The file's bytes as lines: a leading FF FE is skipped, UTF-16 LE is assumed without it; lines
// end at CR LF, lone CR or lone LF; no empty line is made for a break after the last line. An
// odd last byte is ignored.
std::vector<std::u16string> DecodeUtxLines(std::string_view bytes);

// Number of lines DecodeUtxLines would give, without building them (catalogue counts).
std::size_t CountUtxLines(std::string_view bytes);
// The first `max` lines only (catalogue headers), plus the total line count.
std::vector<std::u16string> DecodeUtxHead(std::string_view bytes, std::size_t max, std::size_t* totalLines);

// Appends one line (UTF-16 LE) and CR LF to `out`.
void AppendUtxLine(std::string& out, std::u16string_view line);
// BOM + every line + CR LF.
std::string EncodeUtxLines(const std::vector<std::u16string>& lines);

// --- items ---------------------------------------------------------------------------------

// The five used fields of an item, in file order, double quotes decoded ("#$22" -> '"'); the
// line-break escape "#$0D" stays.
struct BookItem {
    std::u16string word;      // field 1: main-language word
    std::u16string pron;      // field 2: IPA / corresponding English / blank sentence / instruction
    std::u16string kana;      // field 3
    std::u16string japanese;  // field 4
    std::u16string notes;     // field 5
    std::size_t lineNo = 0;   // 1-based line of the file
};

// An item line the word list does not show, or shows only in part.
struct UnshownLine {
    std::size_t lineNo = 0;    // 1-based line of the file
    std::size_t fields = 0;    // how many fields it split into
    bool blank = false;        // only characters of code 0..32: nothing to lose
    bool reserveLost = false;  // an item whose unused field 6 or 7 holds text (a save drops it)
    std::u16string text;       // the line as it stands
};

// A whole file read by the rules of the format.
struct ParsedBook {
    bool hasHeader = false;                 // at least three lines
    std::u16string title, group, typeLine;  // header lines as they stand
    std::vector<BookItem> items;
    std::vector<UnshownLine> unshown;  // in file order
    std::size_t lineCount = 0;         // all lines of the file
    // Lines after the header, as the catalogue counts them (0 without a header).
    std::size_t CountAfterHeader() const { return hasHeader ? lineCount - 3 : 0; }
    // True when rewriting the file from `items` would lose text the user wrote.
    bool SaveWouldDropText() const;
};

ParsedBook ParseBookLines(const std::vector<std::u16string>& lines);
ParsedBook ParseBookBytes(std::string_view bytes);

// Streams the item lines of a file without building items: onItem gets the five used fields
// as they stand in the line (the "#$22" escape not yet decoded). *notShown counts the lines
// the word list would not show (blank lines left out). False when the file has fewer than
// three lines (no book).
bool ForEachItemFields(std::string_view bytes,
                       const std::function<void(const std::u16string* fields)>& onItem,
                       std::size_t* notShown);

// One item line: each of the five fields through QuoteFilter, in double quotes, joined by
// commas, and the empty reserve field "".
std::u16string ItemLine(const BookItem& it);
// Appends the item line (UTF-16 LE) and CR LF to out.
void AppendItemLine(std::string& out, const BookItem& it);

// A whole file: BOM, title, group, type (a "単語理解" type line is written "語彙力増強"), items.
std::string EncodeBook(std::u16string_view title, std::u16string_view group, std::u16string_view typeLine,
                       const std::vector<BookItem>& items);

}  // namespace quillora::wordbook
