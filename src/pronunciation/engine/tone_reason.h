// Why a syllable has its tone: what the engine looked at when it decided (head letter and its
// class, live or dead ending, vowel length, tone mark), recorded where the decision is made, so
// the laboratory can explain a reading without working the rules out a second time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillora::yomi {

// Where a syllable's reading (and so its tone) came from.
enum class ToneSource : std::uint8_t {
    None = 0,    // nothing recorded
    Rules,       // the syllable rules: every field of ToneReason is filled
    NoToneSign,  // a rule that writes no tone (the ShortPlainFlg reading, กร/จร/พร read -ɔɔn)
    FixedWord,  // one of the built-in words (อย่าง อย่า อยาก อยู่ ก็ ไทย), tone built in
    WordList,   // a word list of the table folder: the list's reading, tone included
    Sign,       // ฯ or ๆ
    SingleConsonant,  // a run of one letter
    Number,           // a run of Thai digits
};

// What the tone table was consulted with.
enum class ToneBasis : std::uint8_t {
    Mark,       // a written tone mark: class x mark
    Live,       // no mark, live syllable
    DeadShort,  // dead syllable with a short vowel
    DeadLong,   // dead syllable with a long vowel
};

// How the syllable ends.
enum class ToneEnding : std::uint8_t {
    Open,       // a vowel, nothing after it (live)
    ShortOpen,  // a short vowel with nothing after it: closed by a glottal stop (dead)
    Sonorant,   // a final m n ŋ w y, or ำ ไ ใ เา (live)
    Stop,       // a final k t p (dead)
};

struct ToneReason {
    ToneSource source = ToneSource::None;
    ToneBasis basis = ToneBasis::Live;
    ToneEnding ending = ToneEnding::Open;
    char16_t head[2] = {0, 0};   // the head as written (second 0 for a one-letter head)
    char16_t finalLetter = 0;    // the final consonant as written, 0 when none is written
    std::uint8_t toneClass = 0;  // class of the head's first letter: 1 low, 2 middle, 3 high, 0 none
    std::uint8_t mark = 0;       // 1 ่, 2 ้, 3 ๊, 4 ๋, 0 none
    std::uint8_t mode = 0;       // 0 live, 1 dead short, 2 dead long (as the tone table used it)
    bool longVowel = false;
    std::uint8_t tone = 0;  // 1 mid, 2 low, 3 falling, 4 high, 5 rising, 0 none (read mid)
    std::int8_t list = -1;  // WordList: index of the list in scan order (kScanListPattern)
};

// One syllable of a conversion with its reason.
struct SyllableTone {
    std::u16string thai;  // the syllable as cut
    std::u16string ipa;   // its IPA under the options of the conversion
    std::u16string kana;  // its kana under the options of the conversion
    int pattern = 0;      // pattern number
    ToneReason why;
};

// The reason in Japanese, one text per column of the laboratory's panel.
struct ToneReasonText {
    std::u16string head;    // "ก" / "หม（ห が先導）"
    std::u16string cls;     // "中子音字"
    std::u16string ending;  // "生音節（末子音 ง [ŋ]）"
    std::u16string vowel;   // "長母音" / "短母音"
    std::u16string mark;    // "マイエーク ่" / "なし"
    std::u16string tone;    // "低声 ̀ / _"
    std::u16string rule;    // the rule as a sentence: "中子音字＋マイエーク → 低声"
};

ToneReasonText DescribeToneReason(const ToneReason& r);

// Japanese names: tone 0..5 ("平声" for 0 and 1), class 0..3, mark 0..4, word list 0..8.
std::u16string_view ToneNameJa(int tone);
std::u16string_view ClassNameJa(int cls);
std::u16string_view MarkNameJa(int mark);
std::u16string_view ScanListFileName(int list);

}  // namespace quillora::yomi
