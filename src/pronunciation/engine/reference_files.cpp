#include "pronunciation/engine/reference_files.h"

#include "common/text_file.h"
#include "platform/core/folder_watch.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <system_error>

namespace quillora::yomi {

namespace fs = std::filesystem;

YomiVars InitYomiThaiVars(const fs::path& tableFolder) {
    YomiVars v;
    v.options = YomiOptions{};
    v.options.PatNum = -10;
    auto at = [&](const char* name) { return tableFolder / name; };
    YomiPaths& p = v.paths;
    p.precutFile = at("precut.txt");
    p.preCut2File = at("preCut2.txt");
    p.tokuSpecialFile = at("tokuSpecial.txt");
    p.mokuonFile = at("mokuon.txt");
    p.overTwoFile = at("overTwo.txt");
    p.longToShortFile = at("longToShort.txt");
    p.shortToLongFile = at("shortToLong.txt");
    p.doubleReadFile = at("doubleRead.txt");
    p.abbreviationFile = at("abbreviation.txt");
    p.midCutFile = at("midCut.txt");
    p.foreignFile = at("foreign.txt");
    p.extractFile = at("extract.txt");
    p.lastWordFile = at("lastWord.txt");
    p.thaiNumberFile = at("thaiNumber.txt");
    p.refPatternFile = at("refPattern.txt");
    p.kanaRomeFile = at("kana_rome.txt");
    p.romeIpaFile = at("rome_ipa.txt");
    p.ipaThaiFile = at("ipa_thai.txt");
    p.nSpecialFile = at("n_special.txt");
    v.AO_flg = true;
    return v;
}

// ---- reading ------------------------------------------------------------------------------

std::vector<std::u16string> DecodeTableBytes(std::string_view b) {
    return text::DecodeLines(b, text::Unmarked::Utf16IfNulElseUtf8, text::BadUtf8::DropLine);
}

std::optional<std::vector<std::u16string>> ReadTableLines(const fs::path& path) {
    // A read error (a failing disk, a file turned into a folder) is an unreadable file, never
    // an exception out of a conversion.
    const text::FileBytes file = text::ReadFileBytes(path);
    if (!file) return std::nullopt;
    return DecodeTableBytes(file.bytes);
}

namespace {

// SplitCommaList into `fields`, reusing their buffers from line to line.
std::size_t SplitFields(std::u16string_view s, std::vector<std::u16string>& fields) {
    return text::SplitCommaRecordInto(s, text::CommaNul::Blank, fields);
}

}  // namespace

std::vector<std::u16string> SplitCommaList(std::u16string_view s) {
    return text::SplitCommaRecord(s, text::CommaNul::Blank);
}

// ---- trie ---------------------------------------------------------------------------------

int WordTrie::SparseChild(int node, char16_t c) const {
    if (node == 0) {
        auto it = std::lower_bound(rootOther_.begin(), rootOther_.end(), c,
                                   [](const std::pair<char16_t, int>& k, char16_t v) { return k.first < v; });
        return (it != rootOther_.end() && it->first == c) ? it->second : -1;
    }
    const Node& n = nodes_[node];
    if (frozen_) {
        const Node* kids = nodes_.data() + n.firstKid;
        int lo = 0, hi = n.kidCount;
        while (hi - lo > 8) {
            const int mid = (lo + hi) / 2;
            if (kids[mid].c < c) lo = mid + 1;
            else hi = mid + 1;  // kids[mid] may be the one
        }
        for (int k = lo; k < hi; ++k)
            if (kids[k].c == c) return n.firstKid + k;
        return -1;
    }
    for (int k = n.firstKid; k >= 0; k = nodes_[k].next)
        if (nodes_[k].c == c) return k;
    return -1;
}

void WordTrie::Freeze() {
    if (frozen_) return;
    // Breadth first, each node's children in character order, numbered side by side.
    std::vector<int> order;  // new id -> old id
    order.reserve(nodes_.size());
    order.push_back(0);
    std::vector<int> kids;
    for (std::size_t at = 0; at < order.size(); ++at) {
        kids.clear();
        for (int k = nodes_[order[at]].firstKid; k >= 0; k = nodes_[k].next) kids.push_back(k);
        std::sort(kids.begin(), kids.end(), [&](int a, int b) { return nodes_[a].c < nodes_[b].c; });
        order.insert(order.end(), kids.begin(), kids.end());
    }
    std::vector<int> newId(nodes_.size());
    for (std::size_t i = 0; i < order.size(); ++i) newId[order[i]] = static_cast<int>(i);
    std::vector<Node> frozen(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Node& old = nodes_[order[i]];
        Node& n = frozen[i];
        n = old;
        n.kidCount = 0;
        n.firstKid = -1;
        for (int k = old.firstKid; k >= 0; k = nodes_[k].next) {
            const int id = newId[k];
            if (n.firstKid < 0 || id < n.firstKid) n.firstKid = id;
            ++n.kidCount;
        }
    }
    // The chains stay usable: each child links to its right-hand neighbour.
    for (Node& n : frozen)
        for (int k = 0; k < n.kidCount; ++k)
            frozen[n.firstKid + k].next = k + 1 < n.kidCount ? n.firstKid + k + 1 : -1;
    for (int& d : dense_)
        if (d >= 0) d = newId[d];
    for (auto& kv : rootOther_) kv.second = newId[kv.second];
    nodes_ = std::move(frozen);
    frozen_ = true;
}

std::vector<int> WordTrie::Build(const std::vector<std::u16string_view>& input) {
    std::vector<int> ids(input.size(), -1);
    if (nodes_.size() != 1 || wordCount_ != 0) {
        for (std::size_t i = 0; i < input.size(); ++i) ids[i] = Insert(input[i]);
        Freeze();
        return ids;
    }
    // The words side by side in one buffer first: sorting and walking them then stays within a
    // small piece of memory instead of jumping between the strings they came from.
    std::size_t chars = 0;
    for (std::u16string_view w : input) chars += w.size();
    std::u16string pool;
    pool.reserve(chars);
    std::vector<std::u16string_view> words(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        const std::size_t at = pool.size();
        pool.append(input[i]);
        words[i] = std::u16string_view(pool).substr(at, input[i].size());
    }
    // The words in order, equal words by their place in the input. The first four characters,
    // packed into one number (a missing one as 0), decide most comparisons without reading the
    // words.
    struct Key {
        std::uint64_t head;
        int index;
    };
    std::vector<Key> keys;
    keys.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::u16string_view w = words[i];
        if (w.empty()) continue;
        std::uint64_t head = 0;
        for (std::size_t k = 0; k < 4; ++k) head = (head << 16) | (k < w.size() ? w[k] : 0u);
        keys.push_back({head, static_cast<int>(i)});
    }
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.head != b.head) return a.head < b.head;
        const int c = words[a.index].compare(words[b.index]);
        return c != 0 ? c < 0 : a.index < b.index;
    });
    std::vector<int> order(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) order[k] = keys[k].index;
    std::vector<Key>().swap(keys);
    // Ids by first appearance in the input, as Insert gives them.
    std::vector<std::u16string_view> sorted;  // the distinct words in order
    std::vector<int> groupOf(words.size(), -1);
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k == 0 || words[order[k]] != words[order[k - 1]]) sorted.push_back(words[order[k]]);
        groupOf[order[k]] = static_cast<int>(sorted.size()) - 1;
    }
    std::vector<int> groupId(sorted.size(), -1);
    int next = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (groupOf[i] < 0) continue;
        int& g = groupId[groupOf[i]];
        if (g < 0) g = next++;
        ids[i] = g;
    }
    // Level by level: the distinct prefixes of one length, in sorted order, are the nodes of
    // that depth in breadth-first order with each node's children side by side and sorted, the
    // layout Freeze makes.
    std::vector<int> active(sorted.size()), parent(sorted.size(), 0), nextActive;
    for (std::size_t g = 0; g < sorted.size(); ++g) active[g] = static_cast<int>(g);
    std::size_t total = 1;
    for (std::u16string_view w : sorted) total += w.size();
    nodes_.reserve(total);
    for (std::size_t depth = 0; !active.empty(); ++depth) {
        nextActive.clear();
        int lastParent = -1;
        char16_t lastChar = 0;
        int node = -1;
        for (int g : active) {
            const std::u16string_view w = sorted[g];
            const char16_t c = w[depth];
            const int p = parent[g];
            if (p != lastParent || c != lastChar) {
                node = static_cast<int>(nodes_.size());
                Node kid;
                kid.c = c;
                Node& pn = nodes_[p];
                if (pn.kidCount == 0) pn.firstKid = node;
                else nodes_[node - 1].next = node;  // the previous node is its left neighbour
                ++pn.kidCount;
                const unsigned u = static_cast<unsigned>(c) - kDenseBase;
                if (pn.dense >= 0 && u < kDenseSpan) {
                    dense_[static_cast<std::size_t>(pn.dense) * kDenseSpan + u] = node;
                } else if (p == 0) {
                    rootOther_.push_back({c, node});  // sorted: the kids come in order
                }
                if (depth + 1 < static_cast<std::size_t>(kDenseDepth) && u < kDenseSpan && pn.dense >= 0) {
                    kid.dense = static_cast<int>(dense_.size() / kDenseSpan);
                    dense_.resize(dense_.size() + kDenseSpan, -1);
                }
                nodes_.push_back(kid);
                lastParent = p;
                lastChar = c;
            }
            if (w.size() == depth + 1) {
                nodes_[node].word = groupId[g];
                maxLen_ = std::max(maxLen_, static_cast<int>(w.size()));
            } else {
                parent[g] = node;
                nextActive.push_back(g);
            }
        }
        active.swap(nextActive);
    }
    wordCount_ = next;
    frozen_ = true;
    return ids;
}

int WordTrie::Insert(std::u16string_view word) {
    if (word.empty()) return -1;
    frozen_ = false;  // a new child goes to the front of its chain
    linked_ = false;
    int node = 0;
    int depth = 0;  // of `node`
    for (char16_t c : word) {
        ++depth;
        int next = Child(node, c);
        if (next < 0) {
            next = static_cast<int>(nodes_.size());
            Node kid;
            kid.c = c;
            const unsigned u = static_cast<unsigned>(c) - kDenseBase;
            if (depth < kDenseDepth && u < kDenseSpan && (node == 0 || nodes_[node].dense >= 0)) {
                kid.dense = static_cast<int>(dense_.size() / kDenseSpan);
                dense_.resize(dense_.size() + kDenseSpan, -1);
            }
            kid.next = nodes_[node].firstKid;
            nodes_[node].firstKid = next;
            if (nodes_[node].dense >= 0 && u < kDenseSpan) {
                dense_[static_cast<std::size_t>(nodes_[node].dense) * kDenseSpan + u] = next;
            } else if (node == 0) {
                auto it = std::lower_bound(
                    rootOther_.begin(), rootOther_.end(), c,
                    [](const std::pair<char16_t, int>& k, char16_t v) { return k.first < v; });
                rootOther_.insert(it, {c, next});
            }
            nodes_.push_back(kid);
        }
        node = next;
    }
    if (nodes_[node].word < 0) {
        nodes_[node].word = wordCount_++;
        maxLen_ = std::max(maxLen_, static_cast<int>(word.size()));
    }
    return nodes_[node].word;
}

void WordTrie::LinkForScanning() {
    Freeze();
    const int n = static_cast<int>(nodes_.size());
    for (Node& node : nodes_) {
        node.fail = 0;
        node.wordLink = -1;
    }
    // Frozen nodes are numbered breadth first, so a node's links are known before its children's.
    for (int u = 0; u < n; ++u) {
        const Node& un = nodes_[u];
        for (int v = un.firstKid; v >= 0 && v < un.firstKid + un.kidCount; ++v) {
            int f = 0;
            if (u != 0) {
                int s = nodes_[u].fail;
                int next = Child(s, nodes_[v].c);
                while (next < 0 && s != 0) {
                    s = nodes_[s].fail;
                    next = Child(s, nodes_[v].c);
                }
                f = next >= 0 ? next : 0;
            }
            nodes_[v].fail = f;
            nodes_[v].wordLink = nodes_[f].word >= 0 ? f : nodes_[f].wordLink;
        }
    }
    linked_ = true;
}

template <class F>
void WordTrie::ForEachOccurrence(std::u16string_view text, F&& f) const {
    if (wordCount_ == 0) return;
    if (!linked_) {
        for (std::size_t pos = 0; pos < text.size(); ++pos)
            ForEachPrefix(text, pos, [&](std::size_t len, int id) { f(id, pos + len); });
        return;
    }
    int state = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        int next = Child(state, c);
        while (next < 0 && state != 0) {
            state = nodes_[state].fail;
            next = Child(state, c);
        }
        state = next >= 0 ? next : 0;
        const Node& at = nodes_[state];
        if (at.word >= 0) f(at.word, i + 1);
        for (int t = at.wordLink; t > 0; t = nodes_[t].wordLink) f(nodes_[t].word, i + 1);
    }
}

void WordTrie::CollectOccurring(std::u16string_view text, std::vector<int>& ids) const {
    ForEachOccurrence(text, [&](int id, std::size_t) { ids.push_back(id); });
}

void WordTrie::CollectOccurrences(std::u16string_view text, std::vector<std::pair<int, int>>& found) const {
    ForEachOccurrence(text, [&](int id, std::size_t end) { found.emplace_back(id, static_cast<int>(end)); });
}

void WordTrie::MarkOccurring(std::u16string_view text, std::vector<char>& present) const {
    ForEachOccurrence(text, [&](int id, std::size_t) { present[id] = 1; });
}

// ---- parsed forms -------------------------------------------------------------------------

std::u16string SkipReasonText(SkipReason r) {
    switch (r) {
    case SkipReason::BlankWord: return u"語が空か空白だけです";
    case SkipReason::CodeWord: return u"語がエンジンの符号文字（Φ ‖ \"）だけです";
    case SkipReason::SelfContaining: return u"置き換えが語そのものを含み、際限なく伸びます";
    case SkipReason::TooLong: return u"1000 文字を超える欄があります";
    }
    return u"";
}

namespace {

bool IsBlank(char16_t c) { return c <= u' '; }

std::u16string WithoutBlanks(std::u16string_view s) {
    std::u16string r;
    for (char16_t c : s)
        if (!IsBlank(c)) r.push_back(c);
    return r;
}

// Whether `a` and `b` are the same once their spaces are taken out.
bool SameWithoutSpaces(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && a[i] == u' ') ++i;
        while (j < b.size() && b[j] == u' ') ++j;
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (a[i++] != b[j++]) return false;
    }
}

// Whether a word can work as a list word: not blank, not made only of the characters the engine
// writes as its own codes (the coded space "ΦZ", the abbreviation space "ΦSP", the coded quote
// "‖"; a quote itself never reaches the lists, being coded before). Blanks inside are passed
// over (read in place: every line of every list comes through here).
std::optional<SkipReason> CheckWord(std::u16string_view word) {
    std::size_t i = 0;
    const std::size_t n = word.size();
    auto skipBlanks = [&] {
        while (i < n && IsBlank(word[i])) ++i;
    };
    skipBlanks();
    if (i == n) return SkipReason::BlankWord;
    // The characters after "Φ" ("SP", "Z") count as one code with it, blanks between them not
    // taken into account.
    auto nextIs = [&](char16_t c) {
        skipBlanks();
        if (i < n && word[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    while (i < n) {
        const char16_t c = word[i];
        if (c == u'\u2016' || c == u'"') {
            ++i;
        } else if (c == u'\u03A6') {
            ++i;
            const std::size_t at = i;
            if (nextIs(u'S')) {
                if (!nextIs(u'P')) i = at;  // "ΦS" alone: the S is a letter of its own
            } else {
                i = at;
                nextIs(u'Z');
            }
        } else {
            return std::nullopt;
        }
        skipBlanks();
    }
    return SkipReason::CodeWord;
}

// A replacement that holds its word and more writes the word anew at each step; one that is
// the word with blanks added only inserts blanks.
bool GrowsWithoutBound(std::u16string_view word, std::u16string_view rep) {
    const std::u16string w = WithoutBlanks(word), r = WithoutBlanks(rep);
    return r.size() > w.size() && r.find(w) != std::u16string::npos;
}

// Checks the word and the used fields of a line; records the line as skipped when one fails.
template <class List>
bool Usable(List& list, int lineNo, const std::u16string& line, const std::u16string& word,
            std::initializer_list<const std::u16string*> used, std::u16string_view rep = {}) {
    std::optional<SkipReason> why = CheckWord(word);
    if (!why)
        for (const std::u16string* f : used)
            if (f->size() > kMaxEntryField) why = SkipReason::TooLong;
    if (!why && word.size() > kMaxEntryField) why = SkipReason::TooLong;
    if (!why && !rep.empty() && GrowsWithoutBound(word, rep)) why = SkipReason::SelfContaining;
    if (!why) return true;
    list.skipped.push_back({lineNo, line.substr(0, 200), *why});
    return false;
}

void AddCut(CutList& list, const std::u16string& word, std::u16string rep, int wordId = -1) {
    if (wordId < 0) wordId = list.trie.Insert(word);
    if (wordId >= static_cast<int>(list.alwaysTry.size())) list.alwaysTry.resize(wordId + 1, 0);
    if (wordId >= static_cast<int>(list.firstEntryOfWord.size())) {
        list.firstEntryOfWord.resize(wordId + 1, -1);
        list.lastEntryOfWord.resize(wordId + 1, -1);
    }
    // A repeated entry would only wrap its word in one more pair of blanks at each repetition
    // (a list holding one line a million times would wrap it a million times).
    for (int other = list.firstEntryOfWord[wordId]; other >= 0; other = list.nextEntryOfWord[other])
        if (list.entries[other].rep == rep) return;
    CutEntry e;
    e.word = word;
    e.spaceOnly = SameWithoutSpaces(rep, word);
    e.rep = std::move(rep);
    e.wordId = wordId;
    const int index = static_cast<int>(list.entries.size());
    if (list.lastEntryOfWord[wordId] >= 0) list.nextEntryOfWord[list.lastEntryOfWord[wordId]] = index;
    else list.firstEntryOfWord[wordId] = index;
    list.lastEntryOfWord[wordId] = index;
    list.nextEntryOfWord.push_back(-1);
    if (word.find(u' ') != std::u16string::npos) list.alwaysTry[e.wordId] = 1;
    if (list.alwaysTry[e.wordId]) list.alwaysEntries.push_back(index);
    list.entries.push_back(std::move(e));
}

std::u16string Spaced(const std::u16string& w) { return u" " + w + u" "; }

// Numbers the distinct words of `scan` by first appearance (ids[e] for entry e); returns how
// many there are. One open-addressing table of entry numbers: no allocation per word.
int NumberWords(const std::vector<WordListEntry>& scan, std::vector<int>& ids) {
    ids.assign(scan.size(), -1);
    std::size_t cap = 16;
    while (cap < scan.size() * 2) cap *= 2;
    std::vector<int> table(cap, -1);  // entry number of a word's first appearance
    auto hash = [](std::u16string_view w) {
        std::uint64_t h = 1469598103934665603ull;
        for (char16_t c : w) h = (h ^ c) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    };
    int count = 0;
    for (std::size_t e = 0; e < scan.size(); ++e) {
        const std::u16string_view w = scan[e].word;
        for (std::size_t slot = hash(w) & (cap - 1);; slot = (slot + 1) & (cap - 1)) {
            const int at = table[slot];
            if (at < 0) {
                table[slot] = static_cast<int>(e);
                ids[e] = count++;
                break;
            }
            if (scan[at].word == w) {
                ids[e] = ids[at];
                break;
            }
        }
    }
    return count;
}

}  // namespace

CutList ParsePrecut(const std::vector<std::u16string>& lines) {
    CutList list;
    std::vector<std::u16string> f;
    int lineNo = 0;
    for (const auto& line : lines) {
        ++lineNo;
        const std::size_t n = SplitFields(line, f);
        if (n < 2 || f[0] != u"1") continue;
        if (!Usable(list, lineNo, line, f[1], {})) continue;
        AddCut(list, f[1], Spaced(f[1]));
    }
    list.trie.Freeze();
    return list;
}

CutList ParsePreCut2(const std::vector<std::u16string>& lines) {
    // Lines with flag "1" (cut on both sides) all come before lines with flag "2" (cut before).
    CutList list;
    std::vector<std::u16string> before;
    std::vector<std::u16string> f;
    int lineNo = 0;
    for (const auto& line : lines) {
        ++lineNo;
        const std::size_t n = SplitFields(line, f);
        if (n < 2) continue;
        if (f[0] != u"1" && f[0] != u"2") continue;
        if (!Usable(list, lineNo, line, f[1], {})) continue;
        if (f[0] == u"1") AddCut(list, f[1], Spaced(f[1]));
        else before.push_back(f[1]);
    }
    for (const auto& w : before) AddCut(list, w, u" " + w);
    list.trie.Freeze();
    return list;
}

CutList ParseMidCut(const std::vector<std::u16string>& lines) {
    CutList list;
    std::vector<std::u16string> f;
    int lineNo = 0;
    for (const auto& line : lines) {
        ++lineNo;
        const std::size_t n = SplitFields(line, f);
        if (n < 3 || f[0] != u"1") continue;
        if (!Usable(list, lineNo, line, f[1], {&f[2]}, f[2])) continue;
        AddCut(list, f[1], Spaced(f[2]));
    }
    list.trie.Freeze();
    return list;
}

WordList ParseWordList(const std::vector<std::u16string>& lines) {
    WordList wl;
    std::vector<std::u16string> f;
    std::vector<char> cut;  // per scan entry: flag "1", a word of the external cut
    int lineNo = 0;
    wl.scan.reserve(lines.size());
    for (const auto& line : lines) {
        ++lineNo;
        const std::size_t n = SplitFields(line, f);
        if (n < 4) continue;
        if (!Usable(wl, lineNo, line, f[1], {&f[2], &f[3]})) continue;
        cut.push_back(f[0] == u"1");
        wl.scan.push_back({f[1], f[2], f[3]});
    }
    // Word ids by first appearance, as the trie gives them when it is made.
    const int count = NumberWords(wl.scan, wl.wordIdOfEntry);
    wl.firstScanEntry.assign(static_cast<std::size_t>(count), -1);
    wl.externalIdOfWord.assign(static_cast<std::size_t>(count), -1);
    for (std::size_t e = 0; e < wl.scan.size(); ++e) {
        const int id = wl.wordIdOfEntry[e];
        if (wl.firstScanEntry[id] < 0) wl.firstScanEntry[id] = static_cast<int>(e);
        if (cut[e]) {
            AddCut(wl.external, wl.scan[e].word, Spaced(wl.scan[e].word), id);
            wl.externalIdOfWord[id] = id;
        }
    }
    return wl;
}

const WordTrie& WordList::ScanTrie() const {
    std::call_once(scanTrie_->once, [this] {
        std::vector<std::u16string_view> words;
        words.reserve(scan.size());
        for (const WordListEntry& e : scan) words.push_back(e.word);
        scanTrie_->trie.Build(words);
    });
    return scanTrie_->trie;
}

AbbreviationList ParseAbbreviation(const std::vector<std::u16string>& lines) {
    AbbreviationList list;
    std::vector<std::u16string> f;
    int lineNo = 0;
    for (const auto& line : lines) {
        ++lineNo;
        const std::size_t n = SplitFields(line, f);
        if (n < 3 || f[0] != u"1") continue;
        if (!Usable(list, lineNo, line, f[1], {&f[2]}, f[2])) continue;
        AbbreviationEntry e{f[1], f[2], list.trie.Insert(f[1])};
        list.entries.push_back(std::move(e));
    }
    list.trie.Freeze();
    return list;
}

ThaiNumberList ParseThaiNumber(const std::vector<std::u16string>& lines) {
    ThaiNumberList list;
    std::vector<std::u16string> f;
    for (const auto& line : lines) {
        const std::size_t n = SplitFields(line, f);
        if (n != 6 || f[0] != u"1" || f[1].size() != 1) continue;
        char16_t c = f[1][0];
        if (c < 0x0E50 || c > 0x0E59) continue;  // only digits are ever looked up
        // A digit's reading is written once per digit of the input: keep it of a sane length.
        if (f[2].size() > kMaxEntryField || f[3].size() > kMaxEntryField || f[4].size() > kMaxEntryField) {
            list.skipped.push_back(
                {static_cast<int>(&line - lines.data()) + 1, line.substr(0, 200), SkipReason::TooLong});
            continue;
        }
        list.byDigit[c - 0x0E50].push_back({f[2], f[3], f[4]});
    }
    return list;
}

// ---- cache ----------------------------------------------------------------------------------

struct TableCache::Folder {
    fs::path path;
    int watch = -1;         // number with the watcher; -1: never watched (a relative folder)
    bool fresh = true;      // not polled yet
    std::uint64_t gen = 1;  // counts the changes seen; a slot checked at this count is current
};

TableCache::TableCache() : TableCache(platform::MakeFolderWatcher()) {}

TableCache::TableCache(std::unique_ptr<platform::FolderWatcher> watcher) : watcher_(std::move(watcher)) {
    if (!watcher_) watcher_ = platform::MakeNullFolderWatcher();
}

TableCache::~TableCache() = default;

TableCache::Folder* TableCache::FolderOf(const fs::path& file) {
    fs::path dir = file.parent_path();
    auto& f = folders_[dir.native()];
    if (!f) {
        f = std::make_unique<Folder>();
#ifdef _WIN32
        // "\work\Tbl" names a folder of the current drive, which this program never changes:
        // watched as the full path it is now.
        if (!dir.is_absolute() && dir.has_root_directory()) {
            std::error_code ec;
            fs::path full = fs::absolute(dir, ec);
            if (!ec) dir = std::move(full);
        }
#endif
        // A relative folder's meaning follows the working folder: never watched.
        if (dir.is_absolute()) {
            f->watch = watcher_->Add(dir);
            if (f->watch >= static_cast<int>(byWatch_.size())) byWatch_.resize(f->watch + 1, nullptr);
            byWatch_[f->watch] = f.get();
        }
        f->path = std::move(dir);
    }
    return f.get();
}

std::uint64_t TableCache::Poll() {
    std::lock_guard<std::mutex> lock(mu_);
    PollLocked();
    return epoch_;
}

std::uint64_t TableCache::Epoch() {
    std::lock_guard<std::mutex> lock(mu_);
    return epoch_;
}

void TableCache::Changed(Folder& f) {
    ++f.gen;
    ++epoch_;
}

void TableCache::PollLocked() {
    for (auto& [key, f] : folders_) f->fresh = false;
    watcher_->Poll([this](int n) {
        if (n >= 0 && n < static_cast<int>(byWatch_.size()) && byWatch_[n]) Changed(*byWatch_[n]);
    });
}

platform::FolderWatcher::State TableCache::StateOf(const Folder& f) const {
    return f.watch >= 0 ? watcher_->StateOf(f.watch) : platform::FolderWatcher::State::Unwatched;
}

namespace {

// A file that turns into a folder, vanishes or fails while it is read counts as unreadable:
// nothing thrown by the reading may reach a conversion.
template <class T>
std::shared_ptr<const T> ReadAndParse(const fs::path& p, T (*parse)(const std::vector<std::u16string>&)) {
    try {
        auto lines = ReadTableLines(p);
        if (!lines) return nullptr;
        return std::make_shared<const T>(parse(*lines));
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

template <class T>
std::shared_ptr<const T> TableCache::Get(const fs::path& p, int kind,
                                         T (*parse)(const std::vector<std::u16string>&), bool polled) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = slots_.find(SlotLess::View(p.native(), kind));
    if (it == slots_.end()) it = slots_.emplace(SlotKey(p.native(), kind), Slot{}).first;
    Slot& slot = it->second;
    if (!slot.folder) slot.folder = FolderOf(p);
    // A folder seen for the first time is watched before its first file is read: watched only
    // afterwards, every file read so far would have to be read again (a change in between would
    // go unseen otherwise).
    if (!polled || slot.folder->fresh) PollLocked();
    const Folder& folder = *slot.folder;
    using State = platform::FolderWatcher::State;
    const State state = StateOf(folder);
    // Reported changes count while the watch settles; only a quiet watch vouches for the files.
    const bool watched = state == State::Watched || state == State::Settling;
    const bool quiet = state == State::Watched || state == State::Absent;
    const bool vouched = quiet && !slot.linked;
    if (slot.valid && vouched && slot.checkedGen == folder.gen)
        return std::static_pointer_cast<const T>(slot.data);

    platform::FileStamp stamp;
    const bool exists = platform::StampFile(p, stamp);
    const std::int64_t mtime = stamp.mtime;
    const std::uintmax_t size = stamp.size;
    const std::uint64_t id = stamp.id;
    const bool linked = stamp.linked;  // also for a link leading nowhere (yet)
    // A rewrite in place can keep time (in clock ticks), size and identity: a change the folder
    // watch reported since the last check is read again whatever they say.
    const bool reported = watched && slot.valid && slot.checkedGen != folder.gen;
    slot.checkedGen = folder.gen;
    slot.linked = linked;
    // A file checked each time may change without any event: lists looked up earlier may be stale.
    if (!(quiet && !linked)) ++epoch_;
    if (!exists) {
        slot.valid = true;
        slot.missing = true;
        slot.data = nullptr;
        return nullptr;
    }
    if (slot.valid && !slot.missing && !reported && slot.mtime == mtime && slot.size == size && slot.id == id)
        return std::static_pointer_cast<const T>(slot.data);
    slot.valid = true;
    slot.missing = false;
    slot.mtime = mtime;
    slot.size = size;
    slot.id = id;
    slot.data = ReadAndParse<T>(p, parse);
    return std::static_pointer_cast<const T>(slot.data);
}

std::shared_ptr<const CutList> TableCache::Precut(const fs::path& p, bool polled) {
    return Get<CutList>(p, 0, &ParsePrecut, polled);
}
std::shared_ptr<const CutList> TableCache::PreCut2(const fs::path& p, bool polled) {
    return Get<CutList>(p, 1, &ParsePreCut2, polled);
}
std::shared_ptr<const CutList> TableCache::MidCut(const fs::path& p, bool polled) {
    return Get<CutList>(p, 2, &ParseMidCut, polled);
}
std::shared_ptr<const WordList> TableCache::Words(const fs::path& p, bool polled) {
    return Get<WordList>(p, 3, &ParseWordList, polled);
}
std::shared_ptr<const AbbreviationList> TableCache::Abbreviation(const fs::path& p, bool polled) {
    return Get<AbbreviationList>(p, 4, &ParseAbbreviation, polled);
}
std::shared_ptr<const ThaiNumberList> TableCache::ThaiNumber(const fs::path& p, bool polled) {
    return Get<ThaiNumberList>(p, 5, &ParseThaiNumber, polled);
}

std::shared_ptr<const MergedScan> TableCache::Merged(
    const std::array<std::shared_ptr<const WordList>, 9>& lists) {
    std::lock_guard<std::mutex> lock(mu_);
    if (merged_ && merged_->lists == lists) return merged_;
    auto m = std::make_shared<MergedScan>();
    m->lists = lists;
    // All the words in scan order, then the trie from them at once.
    std::vector<std::u16string_view> words;
    std::vector<std::pair<int, int>> from;  // (list, scan entry) of each word
    for (int k = 0; k < 9; ++k) {
        if (!lists[k]) continue;
        for (int e = 0; e < static_cast<int>(lists[k]->scan.size()); ++e) {
            words.push_back(lists[k]->scan[e].word);
            from.emplace_back(k, e);
        }
    }
    const std::vector<int> ids = m->trie.Build(words);
    const int count = m->trie.WordCount();
    // Per word, the first entry of each list that holds it (and its external-cut id): counted,
    // then laid out side by side.
    std::vector<int> lastList(static_cast<std::size_t>(count), -1);
    std::vector<char> first(words.size(), 0);
    m->hitStart.assign(static_cast<std::size_t>(count) + 1, 0);
    m->externalStart.assign(static_cast<std::size_t>(count) + 1, 0);
    auto externalId = [&](std::size_t i) {
        const WordList& l = *lists[from[i].first];
        return l.externalIdOfWord[l.wordIdOfEntry[from[i].second]];
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int id = ids[i];
        if (id < 0 || lastList[id] == from[i].first) continue;
        lastList[id] = from[i].first;
        first[i] = 1;
        ++m->hitStart[id + 1];
        if (externalId(i) >= 0) ++m->externalStart[id + 1];
    }
    for (int id = 0; id < count; ++id) {
        m->hitStart[id + 1] += m->hitStart[id];
        m->externalStart[id + 1] += m->externalStart[id];
    }
    m->hits.resize(static_cast<std::size_t>(m->hitStart[count]));
    m->externalIds.resize(static_cast<std::size_t>(m->externalStart[count]));
    std::vector<int> hitAt(m->hitStart.begin(), m->hitStart.end() - 1);
    std::vector<int> externalAt(m->externalStart.begin(), m->externalStart.end() - 1);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!first[i]) continue;
        const int id = ids[i];
        m->hits[hitAt[id]++] = from[i];
        const int ext = externalId(i);
        if (ext >= 0) m->externalIds[externalAt[id]++] = {from[i].first, ext};
    }
    m->trie.LinkForScanning();
    merged_ = std::move(m);
    return merged_;
}

void TableCache::Clear() {
    std::lock_guard<std::mutex> lock(mu_);
    slots_.clear();
    merged_.reset();
    ++epoch_;
}

}  // namespace quillora::yomi
