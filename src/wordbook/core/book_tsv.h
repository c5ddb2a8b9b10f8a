// Word-book items as tab-separated text (UTF-8), the form flashcard programs and spreadsheets
// read and write: optional "#key:value" header lines at the top (#separator:tab, #html:false,
// #columns:...), then one item per line. A field holding a tab, a line break or a double quote
// is written in double quotes with inner quotes doubled, so it reads back the same.
#pragma once

#include "wordbook/core/utx_format.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::wordbook {

// Names of the six columns, in file order (also accepted by #columns: on reading).
inline constexpr std::string_view kTsvColumnNames[6] = {"word",     "pronunciation", "kana",
                                                        "japanese", "notes",         "reserve"};

// The header lines and every item. In the book a line break inside a field is "#$0D"; in the
// TSV it is a real line break (LF), so notes keep their lines in other programs.
std::string ItemsToTsv(const std::vector<BookItem>& items);

// The same TSV straight from a book file's bytes (no items built: the fast way for big books).
// False when the bytes hold no book (fewer than three lines); *notShown as ForEachItemFields.
bool BookBytesToTsv(std::string_view bytes, std::string& tsv, std::size_t* notShown);

struct TsvParse {
    std::vector<BookItem> items;        // line breaks inside fields turned into "#$0D"; lineNo = TSV line
    std::vector<std::string> warnings;  // e.g. unknown column names, extra columns
    std::string error;                  // non-empty: the input cannot be taken (bad separator ...)
    // Where the text read stops being UTF-8 (npos: it all is). Malformed bytes are read as U+FFFD;
    // a reading that stops at `error` has not looked at the rest.
    std::size_t badUtf8At = std::string_view::npos;
};

// Reads TSV text (already UTF-8, without a byte-order mark). Lines of only tabs are skipped.
TsvParse TsvToItems(std::string_view text);

// TsvToItems item by item, for big inputs: onItem gets each item as it is read, always the same
// BookItem with its strings reused (copy or move out what you keep). The result holds the
// warnings and the error, no items.
TsvParse ForEachTsvItem(std::string_view text, const std::function<void(BookItem&)>& onItem);

// Text bytes of a file as UTF-8 text, without a copy where they already are: UTF-16 LE/BE with
// a byte-order mark is converted into `bytes`; a UTF-8 byte-order mark is left out of the view.
// Not checked here: ForEachTsvItem says where the text stops being UTF-8.
std::string_view TextBytesAsUtf8(std::string& bytes);

// Where text stops being UTF-8 (the offset of the first malformed sequence), npos when it is.
std::size_t FirstNonUtf8(std::string_view text);

}  // namespace quillora::wordbook
