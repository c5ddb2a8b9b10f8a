#include "pronunciation/engine/abbreviation.h"

#include "pronunciation/engine/notation.h"

#include <algorithm>

namespace quillora::yomi {

std::u16string AbbreviDecoder(std::u16string s1, const AbbreviationList* list, const YomiOptions& opt,
                              bool& abbreFlg) {
    if (!list || list->entries.empty()) return s1;
    // Only abbreviations that occur are replaced; a replacement writes new text, so the set
    // of occurring abbreviations is taken again after every change.
    // Usually none occurs: then one walk settles it without a table over all abbreviations.
    std::vector<int> found;
    list->trie.CollectOccurring(s1, found);
    if (found.empty()) return s1;
    std::vector<char> present(list->trie.WordCount(), 0);
    for (int id : found) present[id] = 1;
    bool changed = false;
    std::u16string rep, before;
    // Expansions feeding each other could double the line at every entry: an expansion that
    // would take it past this size is left out.
    const std::size_t limit = 8 * s1.size() + 1024;
    for (const AbbreviationEntry& e : list->entries) {
        if (!present[e.wordId]) continue;
        if (opt.AbbreSkipFlg) {
            rep.assign(e.abbr.size(), kAbbreviationMask);
        } else {
            rep = u" " + e.wording + u" ";
            ReplaceStr(rep, u" ", u"\u03A6SP");
        }
        before = s1;
        ReplaceStr(s1, e.abbr, rep);
        if (s1.size() > limit) {
            s1 = std::move(before);
            continue;
        }
        if (s1 != before) {
            changed = true;
            std::fill(present.begin(), present.end(), 0);
            list->trie.MarkOccurring(s1, present);
        }
    }
    if (changed && !opt.AbbreSkipFlg) abbreFlg = true;
    return s1;
}

}  // namespace quillora::yomi
