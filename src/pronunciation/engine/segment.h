// Reading of one run of Thai letters: the cutters driven by the word lists (pre-cut,
// consonant-sequence cut, mid-cut, external cut), the series collapse, and the scanner
// func_Kiru that reads syllable after syllable (fixed words, the nine word lists, ฯ and ๆ,
// then the syllable matchers).
#pragma once

#include "pronunciation/engine/reference_files.h"
#include "pronunciation/engine/syllable_match.h"
#include "pronunciation/engine/yomi_options.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::yomi {

// The lists one conversion works with; null where a file is missing or not consulted.
struct RunTables {
    const CutList* precut = nullptr;
    const CutList* preCut2 = nullptr;
    const CutList* midCut = nullptr;
    // Scan order: mokuon, shortToLong, foreign, tokuSpecial, overTwo, longToShort, doubleRead,
    // extract, lastWord.
    std::array<const WordList*, 9> scan{};
    // External-cut order: doubleRead, foreign, longToShort, mokuon, overTwo, shortToLong,
    // tokuSpecial, extract.
    std::array<const WordList*, 8> external{};
    // The scan lists above merged (same lists), or null: the scanner then walks them one by one.
    const MergedScan* merged = nullptr;
};

// Pattern numbers of the nine word lists, in scan order.
inline constexpr std::array<int, 9> kScanListPattern{500, 560, 510, 520, 530, 540, 550, 570, 580};
inline constexpr int kExtractScanIndex = 7;

// What a run converter gives back: Thai (syllables separated by one space), kana, pattern
// string, IPA, and two observations for the trust colour.
struct RunResult {
    std::u16string thai, kana, pat, ipa;
    bool unread = false;  // part of the run has no reading although its characters stay
    bool series = false;  // a run of repeated characters was collapsed
};

// Cutters: text in, text with inserted spaces out.
std::u16string func_PreCut(std::u16string s1, const CutList& list);
std::u16string func_PreCut2(std::u16string s1, const CutList& list);
std::u16string func_MidCut(std::u16string s1, const CutList& list);
// The external cut over the eight lists (null lists skipped).
std::u16string func_External(std::u16string s1, const std::array<const WordList*, 8>& lists);
// The same, finding the words of all eight lists in one walk of the merged trie (which must
// have been made from the same lists).
std::u16string func_External(std::u16string s1, const std::array<const WordList*, 8>& lists,
                             const MergedScan& merged);
// One list of the external cut.
std::u16string func_ExCore(const WordList& list, std::u16string s1);
// Collapses runs of three or more equal characters (other than บ and ม).
std::u16string func_Series(std::u16string_view s1, bool& changed);

// Replace-all that stops at the first occurrence followed by a dependent sign.
void ReplaceStrChk(std::u16string& s, std::u16string_view sub, std::u16string_view rep);

// The six fixed words at 1-based position dn.
bool Matching_oy(const std::u16string& s1, int dn, SyllableMatch& out);
// A word list at 1-based position dn: the first line (file order) whose word stands there and
// is not followed by a dependent sign.
bool Matching_Special(const WordList& list, int patnum, const std::u16string& s1, int dn, SyllableMatch& out);

// Appends one syllable to the run's strings.
void addWord(const SyllableMatch& m, RunResult& r, const YomiOptions& opt);

// Reading of a run that is one consonant.
void GetSingleSound(char16_t c, std::u16string& thai, std::u16string& kana, std::u16string& ipa,
                    const YomiOptions& opt);

// The scanner over cut text. With `tones`, each syllable is also appended there with the reason
// of its tone (IPA and kana still in the notations).
void func_Kiru(const std::u16string& s1, RunResult& r, const YomiOptions& opt, const RunTables& t,
               std::vector<SyllableTone>* tones = nullptr);

// One run of Thai letters in, its reading out (decoded and trimmed). With `tones`, its syllables
// are appended there, decoded under the options.
RunResult ConvNormThai(std::u16string_view run, const YomiOptions& opt, const RunTables& t,
                       std::vector<SyllableTone>* tones = nullptr);

}  // namespace quillora::yomi
