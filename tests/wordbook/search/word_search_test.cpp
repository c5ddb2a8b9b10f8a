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
    for (const SearchHit& h : r.hits) out.push_back(h.word + u"/" + h.file + u"#" + std::u16string(1, u'0' + h.no));
    return out;
}

class WordSearch : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBook(dir.path() / "a.utx", {u"Book A", u"g", u"語彙力増強",
                                         Item(u"น้ำ", u"náam", u"ナーム", u"水"),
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
    EXPECT_EQ(Words(r), (std::vector<std::u16string>{u"น้ำ/b.utx#2", u"น้ำ/a.utx#1", u"น้ำแข็ง/a.utx#2",
                                                     u"ดื่มน้ำ/b.utx#1"}));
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

TEST_F(WordSearch, MissingFolderIsSaid) {
    const SearchResult r = SearchMain5(dir.path() / "gone", 3, u"水");
    EXPECT_FALSE(r.folderExists);
    EXPECT_TRUE(r.hits.empty());
}

}  // namespace
}  // namespace quillora::wordbook
