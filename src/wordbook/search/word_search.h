// Search of one field of every item of every word book in a folder (the search window's
// `SearchMain5`), toolkit-free so the window, the tests and the benchmark share it.
//
// Two things differ from a plain comparison of the stored lines, on purpose:
//  - a hit's `no` is the number the word list shows for the item (lines the list does not show
//    are not counted), so "編集" opens the word that was found;
//  - fields are compared with their double quotes decoded, so a search text holding '"' finds
//    the items that hold it.
// Only the lines the word list shows are searched, for the same reason.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::wordbook {

struct SearchHit {
    std::u16string word;      // field 1
    std::u16string pron;      // field 2 (line breaks still "#$0D")
    std::u16string kana;      // field 3
    std::u16string japanese;  // field 4
    std::u16string notes;     // field 5 (line breaks still "#$0D")
    int no = 0;               // number in the word list of its book
    std::u16string title;     // line 1 of the book
    std::u16string file;      // file name without folder
    bool exact = false;
};

struct SearchResult {
    bool folderExists = true;
    std::vector<SearchHit> hits;  // exact hits first (the latest found on top), then the others in file order
};

// Searches field `k` (0 word, 1 pronunciation, 2 kana, 3 Japanese, 4 notes; anything else is 0)
// of the ".utx" books of `folder` (by file name order) for `text` with its surrounding blanks
// removed. An empty text finds nothing.
SearchResult SearchMain5(const std::filesystem::path& folder, int k, std::u16string_view text);

// The field `k` of a hit, as above.
const std::u16string& HitField(const SearchHit& h, int k);

}  // namespace quillora::wordbook
