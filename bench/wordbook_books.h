// Word books for the benchmarks, made the same on every run so that figures compare: items from
// a seed, and folders of 1,000 books as the catalogue and the search meet them.
#pragma once

#include "common/utf8.h"
#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"
#include "wordbook/core/word_book.h"

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::bench {

inline std::u16string Num(std::size_t n) { return text::FromUtf8(std::to_string(n)); }

inline const char16_t* const kThai[] = {u"ผู้ใหญ่",  u"น้ำแข็ง",   u"ไก่",      u"สวัสดี",
                                        u"ขอบคุณ", u"ภาษาไทย", u"โรงเรียน", u"กิน"};

// n items: one of eight Thai words with a number, one reading, "大人<number>" and `notes`.
inline std::vector<wordbook::BookItem> Items(std::size_t n, unsigned seed,
                                             std::u16string_view notes = u"例文 \"一\"#$0D二行目") {
    std::mt19937 rng(seed);
    std::vector<wordbook::BookItem> items(n);
    for (std::size_t i = 0; i < n; ++i) {
        wordbook::BookItem& it = items[i];
        it.word = std::u16string(kThai[rng() % 8]) + Num(rng() % 100000);
        it.pron = u"pʰûː jàj";
        it.kana = u"プー↓ ヤイ↓";
        it.japanese = u"大人" + Num(rng() % 1000);
        it.notes = notes;
    }
    return items;
}

// n items whose five fields all carry one tag 0..99, so that a tagged text is in about one item
// in a hundred (the search's figures).
inline std::vector<wordbook::BookItem> TaggedItems(std::size_t n, unsigned seed) {
    static const char16_t* const kIpa[] = {u"pʰûː jàj",   u"nám kʰɛ̌ŋ",      u"kàj",       u"sà wàt diː",
                                           u"kʰɔ̀ɔp kʰun", u"pʰaa sǎa tʰaj", u"rooŋ rian", u"kin"};
    static const char16_t* const kKana[] = {u"プー↓ ヤイ↓",   u"ナム ケン",  u"カイ↓",
                                            u"サワッディー",  u"コープクン", u"パーサー タイ",
                                            u"ローン リアン", u"キン"};
    std::mt19937 rng(seed);
    std::vector<wordbook::BookItem> items(n);
    for (std::size_t i = 0; i < n; ++i) {
        wordbook::BookItem& it = items[i];
        const unsigned k = rng() % 8;
        const std::u16string tag = Num(rng() % 100);
        it.word = std::u16string(kThai[k]) + tag;
        it.pron = std::u16string(kIpa[k]) + u" " + tag;
        it.kana = std::u16string(kKana[k]) + tag;
        it.japanese = u"大人" + tag + u"番";
        it.notes = u"例文 \"一\"#$0D二行目 備考" + tag + u"号";
    }
    return items;
}

// `count` vocabulary books "book<b>.utx" in folder, titled "タイトル<b>", in group group(b),
// holding items(b).
inline void WriteBooks(const std::u16string& folder, int count,
                       const std::function<std::u16string(int)>& group,
                       const std::function<std::vector<wordbook::BookItem>(int)>& items) {
    for (int b = 0; b < count; ++b)
        wordbook::ReplaceFileAtomically(
            wordbook::BookPath(folder, u"book" + Num(b) + u".utx"),
            wordbook::EncodeBook(u"タイトル" + Num(b), group(b), u"語彙力増強", items(b)));
}

// The catalogue's figures: 1,000 books of 100 items in 37 groups.
inline void WriteCatalogueBooks(const std::u16string& folder,
                                std::u16string_view notes = u"例文 \"一\"#$0D二行目") {
    const std::u16string n(notes);
    WriteBooks(
        folder, 1000, [](int b) { return u"グループ" + Num(b % 37); },
        [&n](int b) { return Items(100, static_cast<unsigned>(b), n); });
}

}  // namespace quillora::bench
