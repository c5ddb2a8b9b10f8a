#include "pronunciation/engine/segment.h"

#include "pronunciation/engine/kana.h"
#include "pronunciation/engine/notation.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace quillora::yomi {

namespace {

constexpr char16_t kNoNo = u'\u0E13';    // ณ
constexpr char16_t kBoBai = u'\u0E1A';   // บ
constexpr char16_t kMoMa = u'\u0E21';    // ม
const std::u16string kSP = u"\u03A6SP";  // ΦSP

// The longest text a cut list may make of a text of `n` characters. Lists as written (words
// cut apart by blanks) stay far below it.
std::size_t CutSizeLimit(std::size_t n) { return 8 * n + 1024; }

// The entries of `list` to try, ascending, from entry `from` on: those of the words `ids` and
// those of the words holding a blank (always tried).
void PlanEntries(const CutList& list, const std::vector<int>& ids, int from, std::vector<int>& todo) {
    todo.clear();
    for (int id : ids) {
        list.ForEachEntryOfWord(id, [&](int e) {
            if (e >= from) todo.push_back(e);
        });
    }
    for (int e : list.alwaysEntries)
        if (e >= from) todo.push_back(e);
    std::sort(todo.begin(), todo.end());
    todo.erase(std::unique(todo.begin(), todo.end()), todo.end());
}

// A text as its own characters with blanks added between them: what a run of cut steps that
// only add blanks makes of it, kept without writing the whole text anew at every step (with
// many entries occurring in a long line that made a conversion grow with the square of it).
struct SpacedText {
    std::u16string s;                 // the characters of the text as given
    std::vector<std::uint32_t> gaps;  // blanks added before s[i]; gaps[s.size()]: at the end
    std::size_t size = 0;             // of the text with the blanks

    explicit SpacedText(std::u16string text) : s(std::move(text)), gaps(s.size() + 1, 0), size(s.size()) {}

    std::u16string Text() const {
        std::u16string out;
        out.reserve(size);
        for (std::size_t i = 0; i <= s.size(); ++i) {
            out.append(gaps[i], u' ');
            if (i < s.size()) out.push_back(s[i]);
        }
        return out;
    }
};

// Occurrences of a list's words in a SpacedText's characters: (word id, start), sorted.
using Occurrences = std::vector<std::pair<int, int>>;

// Applies the entries `todo` of `list` in order to `t` as long as they only add blanks to a word
// without blanks; returns how many it applied (the rest need the text itself). The same result
// as the replace-all of each entry over the whole text: an occurrence of such a word in the text
// is one of its occurrences among the characters with no blank added inside it, taken from the
// left without overlaps; with `checked`, the first one followed by a dependent sign ends the
// entry's replacements.
std::size_t SpaceSteps(SpacedText& t, const CutList& list, const std::vector<int>& todo,
                       const Occurrences& occ, bool checked, std::size_t limit) {
    std::vector<std::size_t> chosen;
    std::vector<std::uint32_t> spacesAt;
    const std::size_t n = t.s.size();
    for (std::size_t k = 0; k < todo.size(); ++k) {
        const CutEntry& e = list.entries[todo[k]];
        if (!e.spaceOnly || e.word.find(u' ') != std::u16string::npos) return k;
        const std::size_t m = e.word.size();
        // Where the replacement's blanks go: spacesAt[j] before the word's character j.
        spacesAt.assign(m + 1, 0);
        std::size_t j = 0;
        for (char16_t c : e.rep) {
            if (c == u' ') ++spacesAt[j];
            else ++j;
        }
        auto it = std::lower_bound(occ.begin(), occ.end(), std::pair<int, int>(e.wordId, 0));
        chosen.clear();
        std::size_t lastEnd = 0;
        for (; it != occ.end() && it->first == e.wordId; ++it) {
            const std::size_t p = static_cast<std::size_t>(it->second);
            if (p < lastEnd) continue;
            bool split = false;
            for (std::size_t q = p + 1; q < p + m && !split; ++q) split = t.gaps[q] != 0;
            if (split) continue;
            if (checked) {
                const std::size_t after = p + m;
                if (t.gaps[after] == 0 && after < n && IsDependent(std::u16string_view(&t.s[after], 1)))
                    break;
            }
            chosen.push_back(p);
            lastEnd = p + m;
        }
        const std::size_t grown = t.size + chosen.size() * (e.rep.size() - m);
        if (grown > limit) continue;  // left out (see ApplyCutList)
        for (std::size_t p : chosen)
            for (std::size_t q = 0; q <= m; ++q) t.gaps[p + q] += spacesAt[q];
        t.size = grown;
    }
    return todo.size();
}

// Applies the entries `todo` from position `k` on to the text itself (see ApplyCutList).
std::u16string CutText(std::u16string s, const CutList& list, bool checked, std::size_t limit,
                       std::vector<int> todo, std::size_t k, const WordList* owner) {
    std::vector<int> ids;
    std::u16string before;
    for (; k < todo.size(); ++k) {
        const int index = todo[k];
        const CutEntry& e = list.entries[index];
        if (!e.spaceOnly) before = s;
        // (A step that only adds blanks is copied beforehand only when it might pass the limit.)
        if (e.spaceOnly && (s.size() / std::max<std::size_t>(1, e.word.size()) + 1) * e.rep.size() > limit)
            before = s;
        if (checked) ReplaceStrChk(s, e.word, e.rep);
        else ReplaceStr(s, e.word, e.rep);
        if (s.size() > limit) {
            s = std::move(before);
            continue;
        }
        if (!e.spaceOnly && s != before) {
            // Other letters were written: the occurring words are found anew.
            ids.clear();
            (owner ? owner->ScanTrie() : list.trie).CollectOccurring(s, ids);
            PlanEntries(list, ids, index + 1, todo);
            k = static_cast<std::size_t>(-1);  // go on with the new plan from its start
        }
    }
    return s;
}

// The occurrences of the words of `list` (found by `trie`, whose ids are the list's) in `s`.
Occurrences FindOccurrences(const std::u16string& s, const CutList& list, const WordTrie& trie,
                            std::vector<int>& ids) {
    std::vector<std::pair<int, int>> found;
    trie.CollectOccurrences(s, found);
    Occurrences occ;
    occ.reserve(found.size());
    ids.clear();
    for (const auto& [id, end] : found) {
        if (id >= static_cast<int>(list.firstEntryOfWord.size()) || list.firstEntryOfWord[id] < 0) continue;
        occ.emplace_back(id, end - static_cast<int>(list.entries[list.firstEntryOfWord[id]].word.size()));
        ids.push_back(id);
    }
    std::sort(occ.begin(), occ.end());
    return occ;
}

// Applies a cut list in file order. Only entries whose word occurs in the text are tried: a
// step that only inserts spaces cannot make another blank-free word appear, so the occurring
// words are found once and found again only after a step that inserted other text. Words
// holding a blank are always tried.
// Entries feeding each other (one writing the word of a later one, twice) could still double
// the text step after step: a step that would take it past `limit` characters is left out.
// The list's own trie finds its words; for the external cut of a word list (`owner`), the scan
// trie of that list.
std::u16string ApplyCutList(std::u16string s, const CutList& list, bool checked, std::size_t limit,
                            const WordList* owner = nullptr) {
    if (list.entries.empty()) return s;
    std::vector<int> ids, todo;
    const Occurrences occ = FindOccurrences(s, list, owner ? owner->ScanTrie() : list.trie, ids);
    PlanEntries(list, ids, 0, todo);
    if (todo.empty()) return s;
    SpacedText t(std::move(s));
    const std::size_t done = SpaceSteps(t, list, todo, occ, checked, limit);
    if (done == todo.size() && t.size == t.s.size()) return std::move(t.s);
    return CutText(t.Text(), list, checked, limit, std::move(todo), done, owner);
}

void TrimBlanks(std::u16string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] <= u' ') ++b;
    while (e > b && s[e - 1] <= u' ') --e;
    if (b != 0 || e != s.size()) s = s.substr(b, e - b);
}

struct FixedWord {
    std::u16string_view thai, ipa, kana;
    int rule;
};
// IPA with its tone sign already in place (U+0300 low, U+0302 falling).
const FixedWord kFixedWords[] = {
    {u"\u0E2D\u0E22\u0E48\u0E32\u0E07", u"ya\u0300a\u03A6G", u"ヤー\u03A6ング_", 301},  // อย่าง
    {u"\u0E2D\u0E22\u0E48\u0E32", u"ya\u0300a", u"ヤー_", 302},                         // อย่า
    {u"\u0E2D\u0E22\u0E32\u0E01", u"ya\u0300ak", u"ヤー\u03A6ク_", 303},                // อยาก
    {u"\u0E2D\u0E22\u0E39\u0E48", u"yu\u0300u", u"ユー_", 304},                         // อยู่
    {u"\u0E01\u0E47", u"k\u0254\u0302\u0254", u"ゴー↘", 305},                           // ก็
    {u"\u0E44\u0E17\u0E22", u"tha\u03A6Y", u"タ\u03A6イ", 306},                         // ไทย
};

}  // namespace

namespace {

// The external cut with a size limit (see ApplyCutList).
std::u16string ExternalCut(std::u16string s1, const std::array<const WordList*, 8>& lists,
                           const MergedScan* merged, std::size_t limit) {
    if (!merged) {
        for (const WordList* l : lists)
            if (l) s1 = ApplyCutList(std::move(s1), l->external, true, limit, l);
        return s1;
    }
    // The external cut only puts blanks around words, so a blank-free word occurring after one
    // list's cut occurred before it: the words found once, up front, serve all eight lists, and
    // the blanks of all eight go into one SpacedText while no step needs the text itself.
    std::vector<std::pair<int, int>> found;  // (merged word id, end)
    merged->trie.CollectOccurrences(s1, found);
    std::vector<int> ids, todo;
    Occurrences occ;
    SpacedText t(std::move(s1));
    bool spaced = true;  // the text is `t` (else s1)
    for (const WordList* l : lists) {
        if (!l) continue;
        int k = 0;
        while (k < 9 && merged->lists[k].get() != l) ++k;
        if (k == 9) {  // not a merged list: find its words itself
            if (spaced) s1 = t.Text();
            spaced = false;
            s1 = ApplyCutList(std::move(s1), l->external, true, limit, l);
            continue;
        }
        const CutList& cut = l->external;
        ids.clear();
        occ.clear();
        for (const auto& [m, end] : found)
            for (const auto& [list, ext] : merged->ExternalIds(m))
                if (list == k) {
                    ids.push_back(ext);
                    occ.emplace_back(
                        ext, end - static_cast<int>(cut.entries[cut.firstEntryOfWord[ext]].word.size()));
                }
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        PlanEntries(cut, ids, 0, todo);
        if (todo.empty()) continue;
        if (spaced) {
            // (Occurrences found in the text as given: `t` keeps its characters.)
            std::sort(occ.begin(), occ.end());
            const std::size_t done = SpaceSteps(t, cut, todo, occ, true, limit);
            if (done == todo.size()) continue;
            s1 = CutText(t.Text(), cut, true, limit, todo, done, l);
            spaced = false;
        } else {
            s1 = CutText(std::move(s1), cut, true, limit, todo, 0, l);
        }
    }
    return spaced ? t.Text() : s1;
}

}  // namespace

std::u16string func_PreCut(std::u16string s1, const CutList& list) {
    const std::size_t limit = CutSizeLimit(s1.size());
    return ApplyCutList(std::move(s1), list, false, limit);
}
std::u16string func_PreCut2(std::u16string s1, const CutList& list) {
    const std::size_t limit = CutSizeLimit(s1.size());
    return ApplyCutList(std::move(s1), list, false, limit);
}
std::u16string func_MidCut(std::u16string s1, const CutList& list) {
    const std::size_t limit = CutSizeLimit(s1.size());
    return ApplyCutList(std::move(s1), list, false, limit);
}
std::u16string func_ExCore(const WordList& list, std::u16string s1) {
    const std::size_t limit = CutSizeLimit(s1.size());
    return ApplyCutList(std::move(s1), list.external, true, limit, &list);
}

std::u16string func_External(std::u16string s1, const std::array<const WordList*, 8>& lists) {
    const std::size_t limit = CutSizeLimit(s1.size());
    return ExternalCut(std::move(s1), lists, nullptr, limit);
}

std::u16string func_External(std::u16string s1, const std::array<const WordList*, 8>& lists,
                             const MergedScan& merged) {
    const std::size_t limit = CutSizeLimit(s1.size());
    return ExternalCut(std::move(s1), lists, &merged, limit);
}

void ReplaceStrChk(std::u16string& s, std::u16string_view sub, std::u16string_view rep) {
    if (sub.empty()) return;
#ifndef __MINGW32__
    // The buffer of the text replaced last time serves the next result (no allocation per step).
    static thread_local std::u16string out;
#else
    // Not with the mingw-w64 runtime: it can free a thread-local object's storage before the
    // object's destructor runs when a thread ends (quillora-yomi's second thread faulted in the
    // heap under Wine).
    std::u16string out;
#endif
    out.clear();
    std::size_t pos = 0;
    bool any = false;
    const std::u16string_view sv(s);
    for (;;) {
        std::size_t f = sv.find(sub, pos);
        if (f == std::u16string_view::npos) break;
        std::size_t after = f + sub.size();
        if (IsDependent(sv.substr(after, after < sv.size() ? 1 : 0))) break;
        out.append(sv.substr(pos, f - pos));
        out.append(rep);
        pos = after;
        any = true;
    }
    if (!any) return;
    out.append(sv.substr(pos));
    s.swap(out);
}

std::u16string func_Series(std::u16string_view s1, bool& changed) {
    std::u16string out;
    out.reserve(s1.size());
    int cnt = 0;
    for (std::size_t i = 0; i < s1.size(); ++i) {
        char16_t c = s1[i];
        if (i > 0 && c == s1[i - 1] && c != kBoBai && c != kMoMa) ++cnt;
        else cnt = 0;
        if (cnt < 2) {
            out.push_back(c);
        } else {
            out.back() = u' ';
            out.push_back(u' ');
        }
    }
    if (out != s1) changed = true;
    return out;
}

bool Matching_oy(const std::u16string& s1, int dn, SyllableMatch& out) {
    if (dn < 1 || static_cast<std::size_t>(dn) > s1.size()) return false;
    const std::u16string_view rest = std::u16string_view(s1).substr(dn - 1);
    if (rest.empty()) return false;
    for (const FixedWord& w : kFixedWords) {
        if (rest[0] == w.thai[0] && rest.substr(0, w.thai.size()) == w.thai) {
            out.thai = w.thai;
            out.ipa = w.ipa;
            out.kana = w.kana;
            out.rule = w.rule;
            out.cnt = static_cast<int>(w.thai.size());
            return true;
        }
    }
    return false;
}

bool Matching_Special(const WordList& list, int patnum, const std::u16string& s1, int dn,
                      SyllableMatch& out) {
    if (dn < 1 || list.scan.empty()) return false;
    const std::size_t pos = static_cast<std::size_t>(dn - 1);
    if (pos + 2 > s1.size()) return false;  // needs at least two characters from here
    const std::u16string_view sv(s1);
    int best = -1;
    std::size_t bestLen = 0;
    list.ScanTrie().ForEachPrefix(sv, pos, [&](std::size_t len, int id) {
        int entry = list.firstScanEntry[id];
        if (best >= 0 && entry > best) return;
        std::size_t after = pos + len;
        if (IsDependent(sv.substr(after, after < sv.size() ? 1 : 0))) return;
        best = entry;
        bestLen = len;
    });
    if (best < 0) return false;
    const WordListEntry& e = list.scan[best];
    out.thai = e.word;
    out.ipa = e.ipa;
    out.kana = e.kana;
    out.rule = patnum;
    out.cnt = static_cast<int>(bestLen);
    return true;
}

void addWord(const SyllableMatch& m, RunResult& r, const YomiOptions& opt) {
    r.ipa += u' ';
    r.ipa += m.ipa;
    r.thai += u' ';
    r.thai += m.thai;
    r.pat += u' ';
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, m.rule).ptr;
    for (const char* d = digits; d != end; ++d) r.pat.push_back(static_cast<char16_t>(*d));
    if (opt.RemNakaTenFlg) {
        if (!r.kana.empty()) r.kana += u' ';
        for (char16_t c : m.kana)
            if (c != u'・') r.kana.push_back(c);
    } else {
        if (!r.kana.empty()) r.kana += u'・';
        r.kana += m.kana;
    }
}

void GetSingleSound(char16_t c, std::u16string& thai, std::u16string& kana, std::u16string& ipa,
                    const YomiOptions& opt) {
    thai.assign(1, c);
    if (c == kNoNo) {
        ipa = u"na\u0301\u03A6?";
        kana = GetNormalKana(u"n", u"a", u"\u03A6?", u"¯", opt);
    } else {
        ipa.clear();
        kana.clear();
    }
}

namespace {

// The nine Matching_Special calls of one position in one walk: per list the first entry (file
// order) among the words that stand at `pos` and are not followed by a dependent sign; the
// first list in scan order that has one gives the syllable.
bool MatchScanLists(const MergedScan& merged, const std::u16string& s1, std::size_t pos,
                    const YomiOptions& opt, SyllableMatch& out) {
    if (pos + 2 > s1.size()) return false;  // needs at least two characters from here
    const std::u16string_view sv(s1);
    int best[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::size_t bestLen[9] = {};
    merged.trie.ForEachPrefix(sv, pos, [&](std::size_t len, int id) {
        const std::size_t after = pos + len;
        if (IsDependent(sv.substr(after, after < sv.size() ? 1 : 0))) return;
        for (const auto& [k, entry] : merged.Hits(id)) {
            if (best[k] >= 0 && entry > best[k]) continue;
            best[k] = entry;
            bestLen[k] = len;
        }
    });
    for (std::size_t k = 0; k < 9; ++k) {
        if (k == kExtractScanIndex && !opt.DoExtractFlg) continue;
        if (best[k] < 0) continue;
        const WordListEntry& e = merged.lists[k]->scan[best[k]];
        out.thai = e.word;
        out.ipa = e.ipa;
        out.kana = e.kana;
        out.rule = kScanListPattern[k];
        out.cnt = static_cast<int>(bestLen[k]);
        return true;
    }
    return false;
}

// A syllable read from a word list: which list (by its pattern number).
void MarkListSource(SyllableMatch& m) {
    m.why.source = ToneSource::WordList;
    for (std::size_t k = 0; k < kScanListPattern.size(); ++k)
        if (kScanListPattern[k] == m.rule) m.why.list = static_cast<std::int8_t>(k);
}

}  // namespace

void func_Kiru(const std::u16string& s1, RunResult& r, const YomiOptions& opt, const RunTables& t,
               std::vector<SyllableTone>* tones) {
    const std::size_t n = s1.size();
    std::size_t i = 0;
    SyllableMatch m;
    auto take = [&]() {
        addWord(m, r, opt);
        if (tones) tones->push_back({m.thai, m.ipa, m.kana, m.rule, m.why});
        // A matcher always consumes at least the character it stands on.
        i += m.cnt > 0 ? static_cast<std::size_t>(m.cnt) : 1;
    };
    while (i < n) {
        const int dn = static_cast<int>(i) + 1;
        // Emptied, not replaced: its strings keep their buffers from one syllable to the next.
        m.thai.clear();
        m.ipa.clear();
        m.kana.clear();
        m.cnt = 0;
        m.rule = 0;
        m.why = ToneReason{};
        if (Matching_oy(s1, dn, m)) {
            m.why.source = ToneSource::FixedWord;
            take();
            continue;
        }
        if (opt.UseFilesFlg && t.merged) {
            if (MatchScanLists(*t.merged, s1, i, opt, m)) {
                if (tones) MarkListSource(m);
                take();
                continue;
            }
        } else if (opt.UseFilesFlg) {
            bool hit = false;
            for (std::size_t k = 0; k < t.scan.size() && !hit; ++k) {
                if (k == kExtractScanIndex && !opt.DoExtractFlg) continue;
                if (t.scan[k] && Matching_Special(*t.scan[k], kScanListPattern[k], s1, dn, m)) hit = true;
            }
            if (hit) {
                if (tones) MarkListSource(m);
                take();
                continue;
            }
        }
        const char16_t c = s1[i];
        bool ok = false;
        switch (c) {
        case u'\u0E2F':  // ฯ
            m = SyllableMatch{u"\u0E2F", 1, 700, u"(ellipsis)", u"(省略)", {}};
            m.why.source = ToneSource::Sign;
            ok = true;
            break;
        case u'\u0E46':  // ๆ
            m = SyllableMatch{u"\u0E46", 1, 700, u"(rep)", u"(反復)", {}};
            m.why.source = ToneSource::Sign;
            ok = true;
            break;
        case u'\u0E40': ok = Matching_1ee(s1, dn, m, opt); break;
        case u'\u0E41': ok = Matching_2ee(s1, dn, m, opt); break;
        case u'\u0E42': ok = Matching_oo(s1, dn, m, opt); break;
        case u'\u0E43':
        case u'\u0E44': ok = Matching_ai(s1, dn, m, opt); break;
        default:
            if (IsConsonant(c)) ok = Matching_hcon(s1, dn, m, opt);
            break;
        }
        if (ok) take();
        else ++i;
    }
}

RunResult ConvNormThai(std::u16string_view run, const YomiOptions& opt, const RunTables& t,
                       std::vector<SyllableTone>* tones) {
    RunResult r;
    const std::size_t firstTone = tones ? tones->size() : 0;
    if (run.size() == 1 && IsConsonant(run[0])) {
        GetSingleSound(run[0], r.thai, r.kana, r.ipa, opt);
        if (tones) {
            SyllableTone st{r.thai, r.ipa, r.kana, 600, {}};
            st.why.source = ToneSource::SingleConsonant;
            tones->push_back(std::move(st));
        }
        r.pat = u"600";
        // A lone consonant other than ณ has no reading: the colour must not claim it was read.
        r.unread = run[0] != kNoNo;
    } else {
        std::u16string s(run);
        s += u' ';
        // One size limit for all four cuts, so that together they keep to it.
        const std::size_t limit = CutSizeLimit(s.size());
        if (opt.DoPreCutFlg && t.precut) s = ApplyCutList(std::move(s), *t.precut, false, limit);
        if (opt.DoSeqConsFlg && t.preCut2) s = ApplyCutList(std::move(s), *t.preCut2, false, limit);
        if (opt.DoMidCutFlg && t.midCut) s = ApplyCutList(std::move(s), *t.midCut, false, limit);
        if (opt.UseFilesFlg) s = ExternalCut(std::move(s), t.external, t.merged, limit);
        s = func_Series(s, r.series);
        // Room for the usual syllable count, so that the strings grow without reallocating.
        r.thai.reserve(2 * s.size());
        r.ipa.reserve(3 * s.size());
        r.kana.reserve(3 * s.size());
        r.pat.reserve(2 * s.size());
        func_Kiru(s, r, opt, t, tones);
    }
    if (tones) {
        for (std::size_t k = firstTone; k < tones->size(); ++k) {
            SyllableTone& st = (*tones)[k];
            st.ipa = DecodeIpa(st.ipa, opt);
            st.kana = DecodeKana(st.kana, opt);
            ReplaceStr(st.thai, kSP, u"");
            ReplaceStr(st.kana, kSP, u"");
            ReplaceStr(st.ipa, kSP, u"");
        }
    }
    r.ipa = DecodeIpa(r.ipa, opt);
    r.kana = DecodeKana(r.kana, opt);
    ReplaceStr(r.thai, kSP, u" ");
    ReplaceStr(r.kana, kSP, u" ");
    ReplaceStr(r.ipa, kSP, u" ");
    TrimBlanks(r.thai);
    TrimBlanks(r.kana);
    TrimBlanks(r.pat);
    TrimBlanks(r.ipa);
    return r;
}

}  // namespace quillora::yomi
