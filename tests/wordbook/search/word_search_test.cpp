// The search of a folder of word books: field choice, exact hits first, the word-list number
// of a hit, double quotes in the search text.
#include "wordbook/search/word_search.h"

#include "temp_books.h"

#include <gtest/gtest.h>

namespace quillora::wordbook {
namespace {

using quillora::testing::Item;
using quillora::testing::TempFolder;
using quillora::testing::WriteBook;

std::vector<std::u16string> Words(const SearchResult& r) {
    std::vector<std::u16string> out;
    for (const SearchHit& h : r.hits)
        out.push_back(h.word + u"/" + h.file + u"#" + std::u16string(1, u'0' + h.no));
    return out;
}

class WordSearch : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBook(dir.path() / "a.utx",
                  {u"Book A", u"g", u"語彙力増強", Item(u"น้ำ", u"náam", u"ナーム", u"水"),
                   Item(u"น้ำแข็ง", u"nám khɛ̌ŋ", u"ナムケン", u"氷（水が固まったもの）"),
                   Item(u"ไฟ", u"fay", u"ファイ", u"火", u"#$22熱い#$22 もの")});
        // A malformed line before the items: the word list does not show it, so it has no number.
        WriteBook(dir.path() / "b.utx", {u"Book B", u"g", u"語彙力増強", u"only,five,fields,in,it",
                                         Item(u"ดื่มน้ำ", u"dɯ̀ɯm náam", u"ドゥーム ナーム", u"水を飲む"),
                                         Item(u"น้ำ", u"náam", u"ナーム", u"水", u"b の水")});
        WriteBook(dir.path() / "short.utx", {u"only", u"two"});
        WriteBook(dir.path() / "c.txt", {u"T", u"g", u"語彙力増強", Item(u"น้ำ", u"", u"", u"水")});
    }
    TempFolder dir;
};

TEST_F(WordSearch, ExactHitsFirstLatestOnTopThenSubstringsInFileOrder) {
    const SearchResult r = SearchMain5(dir.path(), 3, u"  水 ");
    EXPECT_EQ(Words(r),
              (std::vector<std::u16string>{u"น้ำ/b.utx#2", u"น้ำ/a.utx#1", u"น้ำแข็ง/a.utx#2", u"ดื่มน้ำ/b.utx#1"}));
    EXPECT_TRUE(r.hits[0].exact);
    EXPECT_FALSE(r.hits[2].exact);
    EXPECT_EQ(r.hits[0].title, u"Book B");
    EXPECT_EQ(r.hits[0].notes, u"b の水");
}

TEST_F(WordSearch, EachFieldIsSearchedCaseSensitively) {
    const struct {
        int k;
        std::u16string text;
        std::vector<std::u16string> want;
    } cases[] = {
        {0, u"น้ำแข็ง", {u"น้ำแข็ง/a.utx#2"}},
        {1, u"fay", {u"ไฟ/a.utx#3"}},
        {1, u"FAY", {}},
        {2, u"ケン", {u"น้ำแข็ง/a.utx#2"}},
        {4, u"b の", {u"น้ำ/b.utx#2"}},
        {9, u"ไฟ", {u"ไฟ/a.utx#3"}},  // an unknown field counts as the word
        {3, u"   ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Words(SearchMain5(dir.path(), c.k, c.text)), c.want) << c.k;
}

TEST_F(WordSearch, DoubleQuoteInTheTextFindsItemsHoldingIt) {
    const SearchResult r = SearchMain5(dir.path(), 4, u"\"熱い\"");
    ASSERT_EQ(r.hits.size(), 1u);
    EXPECT_EQ(r.hits[0].notes, u"\"熱い\" もの");
}

// Every kind of line the format's reader accepts or passes over: the hits, their numbers and
// fields are those of the word list (ParseBookBytes) whatever shape the line has.
TEST(WordSearchLines, SameItemsAsTheWordList) {
    TempFolder dir;
    const std::vector<std::u16string> lines = {
        u"T",
        u"G",
        u"語彙力増強",
        Item(u"aa", u"p", u"k", u"j", u"n"),
        u"\"a,b\" , \"x\"\"y\",\"k\",\"j\",\"n\",\"\",\"seven\"",  // blanks, doubled quote, 7 fields
        u"plain words here and there x",                           // unquoted: 6 fields by blanks
        u"\"only\",\"five\",\"f\",\"i\",\"v\"",                    // 5 fields: not an item
        u"",
        u"\"#$22q#$22\",\"\",\"\",\"j\",\"#$0Dn\",\"\"",
        u"\"a\",\"b\",\"c\",\"d\",\"e\",\"\",\"g\",\"h\"",  // 8 fields: not an item
        u"\"trail\",\"b\",\"c\",\"d\",\"e\",",              // a trailing comma: 6 fields
        Item(u"a", u"b\"", u"c", u"d", u"e"),               // a stray quote
    };
    WriteBook(dir.path() / "x.utx", lines);
    const ParsedBook book = ParseBookLines(lines);
    ASSERT_EQ(book.items.size(), 6u);
    std::size_t total = 0;
    for (int k = 0; k < 5; ++k) {
        for (const std::u16string text : {u"a", u"\"", u"j", u"e", u"n", u"x\"y", u"#$0D", u"q"}) {
            std::vector<std::u16string> want;
            int no = 0;
            for (const BookItem& it : book.items) {
                ++no;
                const std::u16string f[] = {it.word, it.pron, it.kana, it.japanese, it.notes};
                if (f[k].find(text) != std::u16string::npos)
                    want.push_back(f[0] + u"|" + f[1] + u"|" + f[2] + u"|" + f[3] + u"|" + f[4] + u"#" +
                                   std::u16string(1, u'0' + no) + (f[k] == text ? u"=" : u""));
            }
            std::vector<std::u16string> exact, other;
            for (const std::u16string& w : want) (w.back() == u'=' ? exact : other).push_back(w);
            want.assign(exact.rbegin(), exact.rend());
            want.insert(want.end(), other.begin(), other.end());
            std::vector<std::u16string> got;
            for (const SearchHit& h : SearchMain5(dir.path(), k, text).hits)
                got.push_back(h.word + u"|" + h.pron + u"|" + h.kana + u"|" + h.japanese + u"|" + h.notes +
                              u"#" + std::u16string(1, u'0' + h.no) + (h.exact ? u"=" : u""));
            EXPECT_EQ(got, want) << k;
            total += got.size();
        }
    }
    EXPECT_GT(total, 20u);
}

TEST_F(WordSearch, MissingFolderIsSaid) {
    const SearchResult r = SearchMain5(dir.path() / "gone", 3, u"水");
    EXPECT_FALSE(r.folderExists);
    EXPECT_TRUE(r.hits.empty());
}

}  // namespace
}  // namespace quillora::wordbook
