// The two contents the save-loop helper writes in turn; the crash test checks that the book on
// disk is always exactly one of them.
#pragma once

#include "wordbook/core/word_book.h"

#include <string>

namespace quillora::wordbook::testing {

inline OpenBook SaveLoopBook(int which) {
    OpenBook b{u"loop.utx", which ? u"新しい" : u"古い", u"G", u"語彙力増強", {}, {}};
    const int n = which ? 3000 : 2000;  // big enough that a write takes a while
    for (int i = 0; i < n; ++i) {
        std::u16string w = u"คำ";
        for (char c : std::to_string(i)) w.push_back(static_cast<char16_t>(c));
        b.rows.push_back(BuildRow(w, u"kham", u"カム", which ? u"新\"語\"" : u"古語", u"one\r\ntwo", true));
    }
    RenBan(b.rows);
    return b;
}

inline std::string SaveLoopBytes(int which) {
    OpenBook b = SaveLoopBook(which);
    std::vector<BookItem> items;
    for (const Row& r : b.rows) items.push_back(ItemFromRow(r, true));
    return EncodeBook(b.TC_Title, b.TC_Group, b.TC_Type, items);
}

}  // namespace quillora::wordbook::testing
