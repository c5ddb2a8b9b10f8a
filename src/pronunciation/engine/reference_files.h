// The engine's reference files in the table folder: their paths, a tolerant reader (UTF-16 LE
// with BOM as written by the program, UTF-16 BE or UTF-8 by BOM, UTF-8 without BOM), the comma
// list rules of their lines, the parsed forms each step of the engine needs, and a cache that
// re-reads a file only when its modification time or size changed.
#pragma once

#include "platform/core/folder_watch.h"
#include "pronunciation/engine/yomi_options.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillora::yomi {

// The fifteen engine files plus the four tables of the hiragana-to-Thai tool.
struct YomiPaths {
    std::filesystem::path precutFile;
    std::filesystem::path preCut2File;
    std::filesystem::path tokuSpecialFile;
    std::filesystem::path mokuonFile;
    std::filesystem::path overTwoFile;
    std::filesystem::path longToShortFile;
    std::filesystem::path shortToLongFile;
    std::filesystem::path doubleReadFile;
    std::filesystem::path abbreviationFile;
    std::filesystem::path midCutFile;
    std::filesystem::path foreignFile;
    std::filesystem::path extractFile;
    std::filesystem::path lastWordFile;
    std::filesystem::path thaiNumberFile;
    std::filesystem::path refPatternFile;
    // Hiragana-to-Thai tool.
    std::filesystem::path kanaRomeFile;
    std::filesystem::path romeIpaFile;
    std::filesystem::path ipaThaiFile;
    std::filesystem::path nSpecialFile;
};

// What start-up sets: the option defaults and the table paths under `tableFolder`.
struct YomiVars {
    YomiOptions options;
    YomiPaths paths;
    bool AO_flg = true;  // option of the hiragana-to-Thai tool, on by default
};

YomiVars InitYomiThaiVars(const std::filesystem::path& tableFolder);

// ---- reading ------------------------------------------------------------------------------

// Decodes a whole table file into lines. The BOM selects the encoding (FF FE: UTF-16 LE,
// FE FF: UTF-16 BE, EF BB BF: UTF-8); without a BOM a file holding NUL bytes is UTF-16, any
// other UTF-8. Lines end at CR LF, LF or CR. A UTF-8 line with an invalid byte sequence is
// dropped (malformed). Returns nothing when the file cannot be opened.
std::optional<std::vector<std::u16string>> ReadTableLines(const std::filesystem::path& path);
std::vector<std::u16string> DecodeTableBytes(std::string_view bytes);

// Comma list rules: fields are separated by commas and by unquoted blanks (characters up to
// U+0020); a field in double quotes may hold commas and blanks ("" inside stands for one
// quote); blanks around fields are ignored; a comma at the very end adds an empty field.
std::vector<std::u16string> SplitCommaList(std::u16string_view line);

// ---- word lookup --------------------------------------------------------------------------

// A trie of distinct words. Each word has an id (its first insertion order among distinct
// words); entries that repeat a word share the id.
class WordTrie {
public:
    // Returns the word id (existing or new). Empty words are refused (-1).
    int Insert(std::u16string_view word);
    // The same as inserting `words` in order into an empty trie and freezing it (the same ids,
    // -1 for an empty word), built in one pass over the sorted words instead of a walk per word.
    // The views must stay valid for the call only. On a trie that is not empty it inserts.
    std::vector<int> Build(const std::vector<std::u16string_view>& words);
    // Lays the nodes out for lookups (the children of a node side by side, by character). Done
    // once after the last Insert; lookups work without it, only slower.
    void Freeze();
    // Adds the links that let CollectOccurring and MarkOccurring find every word in one pass
    // over the text (instead of a walk from every position). Freezes first; an Insert drops them.
    void LinkForScanning();
    int WordCount() const { return wordCount_; }
    int MaxLength() const { return maxLen_; }
    bool Empty() const { return wordCount_ == 0; }

    // Calls f(length, wordId) for every word that starts at text[pos], shortest first.
    template <class F>
    void ForEachPrefix(std::u16string_view text, std::size_t pos, F&& f) const {
        if (wordCount_ == 0 || pos >= text.size()) return;
        // Most starts end at the first letter: that step is a direct lookup.
        int node = Child(0, text[pos]);
        for (std::size_t i = pos;;) {
            if (node < 0) return;
            if (nodes_[node].word >= 0) f(i - pos + 1, nodes_[node].word);
            if (++i >= text.size()) return;
            node = Child(node, text[i]);
        }
    }

    // The id of exactly `word`, or -1.
    int Find(std::u16string_view word) const {
        int found = -1;
        ForEachPrefix(word, 0, [&](std::size_t len, int id) {
            if (len == word.size()) found = id;
        });
        return found;
    }

    // Marks present[id] for every word occurring anywhere in `text`.
    void MarkOccurring(std::u16string_view text, std::vector<char>& present) const;
    // Appends the id of every word occurring anywhere in `text` (repeats possible).
    void CollectOccurring(std::u16string_view text, std::vector<int>& ids) const;
    // Appends (word id, position just after it) for every occurrence of a word in `text`.
    void CollectOccurrences(std::u16string_view text, std::vector<std::pair<int, int>>& found) const;

private:
    // One node per character of the distinct words (no allocation of its own, so that loading
    // a list costs little and memory stays a small multiple of the words): the children of a
    // node form a chain through `next`.
    struct Node {
        int firstKid = -1;
        int next = -1;
        int word = -1;
        int dense = -1;    // block of `dense_` for Thai-block kids (near the root only)
        int kidCount = 0;  // frozen: the children are nodes firstKid .. firstKid + kidCount - 1
        // With LinkForScanning: the node of the longest proper suffix that is a path of the
        // trie, and the nearest node on that suffix chain that ends a word (-1: none). Kept in
        // the node, so that a step of the scan reads one place in memory.
        int fail = 0;
        int wordLink = -1;
        char16_t c = 0;
    };
    static Node Root() {
        Node n;
        n.dense = 0;
        return n;
    }
    // Most walks end within the first two letters, so those steps are direct lookups: nodes
    // above this depth reached by Thai letters have a block of `dense_`.
    static constexpr unsigned kDenseBase = 0x0E00, kDenseSpan = 0x80;  // the Thai block
    static constexpr int kDenseDepth = 2;
#if defined(__GNUC__)
    [[gnu::always_inline]]
#elif defined(_MSC_VER)
    __forceinline
#endif
    int
    Child(int node, char16_t c) const {
        const Node& n = nodes_[node];
        const unsigned u = static_cast<unsigned>(c) - kDenseBase;
        if (n.dense >= 0 && u < kDenseSpan) return dense_[static_cast<std::size_t>(n.dense) * kDenseSpan + u];
        if (frozen_ && node != 0 && n.kidCount <= 8) {
            // The usual case deeper down: a few children side by side.
            const Node* kids = nodes_.data() + n.firstKid;
            for (int k = 0; k < n.kidCount; ++k)
                if (kids[k].c == c) return n.firstKid + k;
            return -1;
        }
        return SparseChild(node, c);
    }
    int SparseChild(int node, char16_t c) const;
    template <class F>
    void ForEachOccurrence(std::u16string_view text, F&& f) const;
    std::vector<Node> nodes_{Root()};
    bool frozen_ = false;
    bool linked_ = false;  // LinkForScanning made the links and no Insert came after
    std::vector<int> dense_ = std::vector<int>(kDenseSpan, -1);
    // The root's children outside the Thai block, sorted: a list of words with many different
    // first characters must not make every step at the root a long search.
    std::vector<std::pair<char16_t, int>> rootOther_;
    int wordCount_ = 0;
    int maxLen_ = 0;
};

// ---- unusable entries -----------------------------------------------------------------------

// Why a line of a list was left out. Such lines cannot work, and some would make a conversion
// grow without bound (a blank word matches between every two characters; a word made of the
// engine's own codes matches the codes it writes; a replacement holding its own word doubles
// the text at each step).
enum class SkipReason {
    BlankWord,       // the word is empty or only blanks
    CodeWord,        // the word is made only of the engine's code characters ("\u03A6", "\u2016", '"')
    SelfContaining,  // the replacement holds the word itself (and more): it would grow without bound
    TooLong,         // a field is longer than kMaxEntryField characters
};
inline constexpr std::size_t kMaxEntryField = 1000;

// One skipped line: its 1-based number in the file, its text (cut to 200 characters) and why.
struct SkippedLine {
    int line = 0;
    std::u16string text;
    SkipReason reason = SkipReason::BlankWord;
};

// The reason in Japanese, for the laboratory and the command-line tool.
std::u16string SkipReasonText(SkipReason r);

// ---- parsed forms -------------------------------------------------------------------------

// A replacement applied in file order: every occurrence of `word` becomes `rep`.
struct CutEntry {
    std::u16string word;
    std::u16string rep;
    int wordId = -1;
    // True when `rep` is `word` with blanks added: such a step can only insert spaces, so it
    // never creates an occurrence of another (blank-free) word.
    bool spaceOnly = true;
};

// "precut.txt", "preCut2.txt", "midCut.txt": the replacements of a cut list.
struct CutList {
    std::vector<CutEntry> entries;
    WordTrie trie;
    std::vector<char> alwaysTry;  // per word id: the word holds a blank, so it may appear anew
    // The entries of a word in file order, as a chain (one small vector per word would cost an
    // allocation per word when a list loads): per word id its first and last entry, per entry
    // the next one of the same word; -1 ends.
    std::vector<int> firstEntryOfWord, lastEntryOfWord, nextEntryOfWord;
    std::vector<int> alwaysEntries;    // entries of the alwaysTry words, in order
    std::vector<SkippedLine> skipped;  // lines left out, in file order

    // Calls f(entry index) for every entry of word `id`, in file order.
    template <class F>
    void ForEachEntryOfWord(int id, F&& f) const {
        if (id < 0 || id >= static_cast<int>(firstEntryOfWord.size())) return;
        for (int e = firstEntryOfWord[id]; e >= 0; e = nextEntryOfWord[e]) f(e);
    }
};

// One of the nine word lists.
struct WordListEntry {
    std::u16string word, ipa, kana;
};
struct WordList {
    // Lines used by the scanner (at least 4 fields, flag not looked at), in file order.
    std::vector<WordListEntry> scan;
    // The trie of the scan words, with the word ids below. Made on first use: conversions walk
    // the merged trie of all nine lists instead, so a list's own trie serves only lookups off
    // that path, and loading the tables does not pay for it.
    const WordTrie& ScanTrie() const;
    std::vector<int> firstScanEntry;  // per scan word id: first line with that word
    // Words used by the external cut (at least 4 fields, flag "1"), in file order. Its word ids
    // are those of ScanTrie() (its own trie stays empty: the scan trie holds its words).
    CutList external;
    std::vector<int> externalIdOfWord;  // per scan word id: its word id in `external`, or -1
    std::vector<int> wordIdOfEntry;     // per scan entry: its word id (first appearance order)
    std::vector<SkippedLine> skipped;   // lines left out, in file order

private:
    struct LazyTrie {
        std::once_flag once;
        WordTrie trie;
    };
    std::unique_ptr<LazyTrie> scanTrie_ = std::make_unique<LazyTrie>();
};

// The nine word lists of the scanner merged into one trie, so that a position is walked once
// instead of once per list. It keeps the lists it was made from alive (and so recognisable).
struct MergedScan {
    std::array<std::shared_ptr<const WordList>, 9> lists;
    WordTrie trie;
    // Per merged word id: (list index, first scan entry of the word in that list), by list.
    std::span<const std::pair<int, int>> Hits(int id) const { return Range(hits, hitStart, id); }
    // Per merged word id: (list index, word id in that list's external cut), by list.
    std::span<const std::pair<int, int>> ExternalIds(int id) const {
        return Range(externalIds, externalStart, id);
    }

    // Both as one array each, the pairs of word id i at [start[i], start[i + 1]).
    std::vector<std::pair<int, int>> hits, externalIds;
    std::vector<int> hitStart, externalStart;

private:
    static std::span<const std::pair<int, int>> Range(const std::vector<std::pair<int, int>>& v,
                                                      const std::vector<int>& start, int id) {
        if (id < 0 || id + 1 >= static_cast<int>(start.size())) return {};
        return {v.data() + start[id], static_cast<std::size_t>(start[id + 1] - start[id])};
    }
};

// "abbreviation.txt".
struct AbbreviationEntry {
    std::u16string abbr, wording;
    int wordId = -1;
};
struct AbbreviationList {
    std::vector<AbbreviationEntry> entries;
    WordTrie trie;
    std::vector<SkippedLine> skipped;
};

// "thaiNumber.txt".
struct ThaiNumberEntry {
    std::u16string thai, ipa, kana;
};
struct ThaiNumberList {
    // Per digit U+0E50..U+0E59: the used lines whose field 1 is that digit, in file order.
    std::vector<ThaiNumberEntry> byDigit[10];
    std::vector<SkippedLine> skipped;
};

CutList ParsePrecut(const std::vector<std::u16string>& lines);
CutList ParsePreCut2(const std::vector<std::u16string>& lines);
CutList ParseMidCut(const std::vector<std::u16string>& lines);
WordList ParseWordList(const std::vector<std::u16string>& lines);
AbbreviationList ParseAbbreviation(const std::vector<std::u16string>& lines);
ThaiNumberList ParseThaiNumber(const std::vector<std::u16string>& lines);

// ---- cache --------------------------------------------------------------------------------

// Parsed files keyed by path and form. An edited file takes effect at the next conversion; a
// missing file gives null. Safe to share between threads.
//
// Whether a file changed is learnt from its modification time, size and identity. The table
// folders are watched as well (through a platform::FolderWatcher, the system's change reports):
// while a watched folder reports no change, the files in it need no check at all, so a
// conversion costs one non-blocking poll instead of a dozen file checks; after a reported change
// its files are read again even when time, size and identity look the same (a rewrite within
// one clock tick). Files that a folder watch cannot vouch for (symbolic or hard links, network
// folders, other systems) are checked at every lookup as before.
class TableCache {
public:
    // With the system's folder watcher.
    TableCache();
    // With this watcher (a null one: every file is checked at every lookup).
    explicit TableCache(std::unique_ptr<platform::FolderWatcher> watcher);
    ~TableCache();
    TableCache(const TableCache&) = delete;
    TableCache& operator=(const TableCache&) = delete;

    // Takes in what changed in the watched folders. A conversion calls it once and then looks its
    // lists up with `polled` = true; a lookup without it polls by itself.
    //
    // Returns the cache's epoch, which moves on whenever a lookup might give other lists than
    // before: a change seen in a watched folder, a lookup of a file that the watch cannot vouch
    // for (checked each time), Clear(). So lists looked up after a poll stay what a new lookup
    // would give for as long as later polls return that poll's epoch and the epoch did not move
    // during the lookups themselves.
    std::uint64_t Poll();
    // The epoch without polling.
    std::uint64_t Epoch();

    std::shared_ptr<const CutList> Precut(const std::filesystem::path& p, bool polled = false);
    std::shared_ptr<const CutList> PreCut2(const std::filesystem::path& p, bool polled = false);
    std::shared_ptr<const CutList> MidCut(const std::filesystem::path& p, bool polled = false);
    std::shared_ptr<const WordList> Words(const std::filesystem::path& p, bool polled = false);
    std::shared_ptr<const AbbreviationList> Abbreviation(const std::filesystem::path& p, bool polled = false);
    std::shared_ptr<const ThaiNumberList> ThaiNumber(const std::filesystem::path& p, bool polled = false);

    // The merged scanner trie of these lists (null entries allowed), made once per set.
    std::shared_ptr<const MergedScan> Merged(const std::array<std::shared_ptr<const WordList>, 9>& lists);

    // Drops everything (the next lookups read the files again).
    void Clear();

private:
    struct Folder;  // watch state of one table folder
    struct Slot {
        bool valid = false;
        bool missing = false;  // checked and found missing or unreadable as a file
        bool linked = false;   // a symbolic or hard link: the folder watch cannot vouch for it
        std::int64_t mtime = 0;
        std::uintmax_t size = 0;
        std::uint64_t id = 0;              // file identity (inode), where the system has one
        std::shared_ptr<const void> data;  // null: file missing or unreadable
        Folder* folder = nullptr;
        std::uint64_t checkedGen = 0;  // the folder's change count at the last check
    };
    template <class T>
    std::shared_ptr<const T> Get(const std::filesystem::path& p, int kind,
                                 T (*parse)(const std::vector<std::u16string>&), bool polled);
    void PollLocked();
    void Changed(Folder& f);  // counts a change of the folder (and so of the cache)
    Folder* FolderOf(const std::filesystem::path& file);
    platform::FolderWatcher::State StateOf(const Folder& f) const;

    std::mutex mu_;
    // Keyed by path and form; looked up without copying the path.
    using SlotKey = std::pair<std::filesystem::path::string_type, int>;
    struct SlotLess {
        using is_transparent = void;
        using View = std::pair<std::basic_string_view<std::filesystem::path::value_type>, int>;
        static View V(const SlotKey& k) { return {k.first, k.second}; }
        static const View& V(const View& v) { return v; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return V(a) < V(b);
        }
    };
    std::map<SlotKey, Slot, SlotLess> slots_;
    std::map<std::filesystem::path::string_type, std::unique_ptr<Folder>> folders_;
    std::shared_ptr<const MergedScan> merged_;
    std::uint64_t epoch_ = 1;
    std::unique_ptr<platform::FolderWatcher> watcher_;
    std::vector<Folder*> byWatch_;  // per watcher number
};

}  // namespace quillora::yomi
