#include "pronunciation/engine/notation.h"

#include <array>
#include <vector>

namespace quillora::yomi {

namespace {

struct ConsoEntry {
    const char16_t* head;
    const char16_t* fin;
    int cls;
};

// U+0E01..U+0E2E in code order: head sound, final sound, tone class.
constexpr std::array<ConsoEntry, 46> kConso = {{
    {u"k", u"k", 2},    // ก
    {u"kh", u"k", 3},   // ข
    {u"", u"", 0},      // ฃ (obsolete, not read)
    {u"kh", u"k", 1},   // ค
    {u"", u"", 0},      // ฅ (obsolete, not read)
    {u"kh", u"k", 1},   // ฆ
    {u"ΦG", u"ΦG", 1},  // ง
    {u"c", u"t", 2},    // จ
    {u"ch", u"t", 3},   // ฉ
    {u"ch", u"t", 1},   // ช
    {u"s", u"t", 1},    // ซ
    {u"ch", u"t", 1},   // ฌ
    {u"y", u"n", 1},    // ญ
    {u"d", u"t", 2},    // ฎ
    {u"t", u"t", 2},    // ฏ
    {u"th", u"t", 3},   // ฐ
    {u"th", u"t", 1},   // ฑ
    {u"th", u"t", 1},   // ฒ
    {u"n", u"n", 1},    // ณ
    {u"d", u"t", 2},    // ด
    {u"t", u"t", 2},    // ต
    {u"th", u"t", 3},   // ถ
    {u"th", u"t", 1},   // ท
    {u"th", u"t", 1},   // ธ
    {u"n", u"n", 1},    // น
    {u"b", u"p", 2},    // บ
    {u"p", u"p", 2},    // ป
    {u"ph", u"", 3},    // ผ
    {u"f", u"", 3},     // ฝ
    {u"ph", u"p", 1},   // พ
    {u"f", u"p", 1},    // ฟ
    {u"ph", u"p", 1},   // ภ
    {u"m", u"m", 1},    // ม
    {u"y", u"ΦY", 1},   // ย
    {u"r", u"n", 1},    // ร
    {u"r", u"", 0},     // ฤ
    {u"l", u"n", 1},    // ล
    {u"l", u"", 0},     // ฦ
    {u"w", u"ΦW", 1},   // ว
    {u"s", u"t", 3},    // ศ
    {u"s", u"t", 3},    // ษ
    {u"s", u"t", 3},    // ส
    {u"h", u"", 3},     // ห
    {u"l", u"n", 1},    // ฬ
    {u"Φ?", u"", 2},    // อ
    {u"h", u"", 1},     // ฮ
}};

struct PairEntry {
    char16_t first;
    char16_t second;
    const char16_t* head;
};

constexpr std::array<PairEntry, 23> kPairs = {{
    {u'ก', u'ร', u"kr"},  {u'ก', u'ล', u"kl"},  {u'ต', u'ร', u"tr"},  {u'ป', u'ร', u"pr"},
    {u'ป', u'ล', u"pl"},  {u'ก', u'ว', u"kw"},  {u'ข', u'ร', u"khr"}, {u'ข', u'ล', u"khl"},
    {u'ข', u'ว', u"khw"}, {u'ค', u'ร', u"khr"}, {u'ค', u'ล', u"khl"}, {u'พ', u'ร', u"phr"},
    {u'พ', u'ล', u"phl"}, {u'ค', u'ว', u"khw"}, {u'ผ', u'ล', u"phl"}, {u'ห', u'ง', u"ΦG"},
    {u'ห', u'ญ', u"y"},   {u'ห', u'น', u"n"},   {u'ห', u'ม', u"m"},   {u'ห', u'ย', u"y"},
    {u'ห', u'ร', u"r"},   {u'ห', u'ล', u"l"},   {u'ห', u'ว', u"w"},
}};

const PairEntry* FindPair(std::u16string_view s) {
    if (s.size() != 2) return nullptr;
    for (const auto& p : kPairs)
        if (p.first == s[0] && p.second == s[1]) return &p;
    return nullptr;
}

// Plain left-to-right replace-all; text written by a replacement is never searched again.
void ReplaceAllOnce(std::u16string& s, std::u16string_view sub, std::u16string_view rep) {
    std::u16string_view view(s);
    std::size_t pos = view.find(sub);
    if (pos == std::u16string_view::npos) return;
#ifndef __MINGW32__
    // The buffer of the text replaced last time serves the next result (no allocation per call).
    static thread_local std::u16string out;
#else
    // Not with the mingw-w64 runtime: it can free a thread-local object's storage before the
    // object's destructor runs when a thread ends (quillora-yomi's second thread faulted in the
    // heap under Wine).
    std::u16string out;
#endif
    out.clear();
    out.reserve(s.size());
    std::size_t from = 0;
    while (pos != std::u16string_view::npos) {
        out.append(view.substr(from, pos - from));
        out.append(rep);
        from = pos + sub.size();
        pos = view.find(sub, from);
    }
    out.append(view.substr(from));
    s.swap(out);
}

}  // namespace

bool IsNormThai(char16_t c) { return (c >= 0x0E01 && c <= 0x0E4F) || c == 0x0E5A || c == 0x0E5B; }

bool IsThaiNumber(char16_t c) { return c >= 0x0E50 && c <= 0x0E59; }

bool IsConsonant(char16_t c) { return c >= 0x0E01 && c <= 0x0E2E && c != 0x0E03 && c != 0x0E05; }

bool IsDependent(std::u16string_view s) {
    if (s.size() != 1) return false;
    const char16_t c = s[0];
    return (c >= 0x0E30 && c <= 0x0E39) || c == 0x0E47 || c == 0x0E4C || (c >= 0x0E48 && c <= 0x0E4B);
}

int IsToneMark(char16_t c) {
    if (c >= 0x0E48 && c <= 0x0E4B) return c - 0x0E48 + 1;
    return 0;
}

void GetConsoInfo(char16_t c, std::u16string& hipa, std::u16string& eipa, int& gp) {
    if (c >= 0x0E01 && c <= 0x0E2E) {
        const ConsoEntry& e = kConso[c - 0x0E01];
        hipa = e.head;
        eipa = e.fin;
        gp = e.cls;
        return;
    }
    hipa.clear();
    eipa.clear();
    gp = 0;
}

bool IsDoubleConso(std::u16string_view s) { return FindPair(s) != nullptr; }

std::u16string GetDblConsoIpa(std::u16string_view s) {
    const PairEntry* p = FindPair(s);
    return p ? std::u16string(p->head) : std::u16string();
}

std::u16string DecodeIpa(std::u16string_view s1, const YomiOptions& opt) {
    // Every code is "Φ" plus one letter and no replacement brings a "Φ" or a code letter, so
    // the nine replace-alls in turn (ΦY, ΦW, ΦU, ΦG, Φ?, ΦE, Φ:, ΦA, ΦO) come to one sweep.
    std::u16string s;
    s.reserve(s1.size());
    for (std::size_t i = 0; i < s1.size(); ++i) {
        const char16_t c = s1[i];
        if (c == u'\u03A6' && i + 1 < s1.size()) {
            const char16_t* rep = nullptr;
            switch (s1[i + 1]) {
            case u'Y': rep = opt.EndIFlg ? u"i" : u"y"; break;
            case u'W': rep = opt.EndOFlg ? u"o" : u"w"; break;
            case u'U': rep = opt.BarUFlg ? u"ʉ" : u"ɯ"; break;
            case u'G': rep = u"ŋ"; break;
            case u'?': rep = u"ʔ"; break;
            case u'E': rep = u"ɛ"; break;
            case u':': rep = u"ː"; break;
            case u'A': rep = u"ə"; break;
            case u'O': rep = u"ɔ"; break;
            default: break;
            }
            if (rep) {
                s += rep;
                ++i;
                continue;
            }
        }
        s.push_back(c);
    }
    return s;
}

// Going through a placeholder that occurs nowhere makes the two passes equal to one plain
// left-to-right replace-all, which is what we do, in one linear sweep.
void ReplaceStr(std::u16string& s, std::u16string_view sub, std::u16string_view rep) {
    if (sub.empty()) return;
    ReplaceAllOnce(s, sub, rep);
}

void ReplaceStrBase(std::u16string& s, std::u16string_view sub, std::u16string_view rep) {
    if (sub.empty()) return;
    // Repeating "replace the first occurrence" would never end here: every replacement
    // brings `sub` back. Replace what is there once instead of hanging.
    if (rep.find(sub) != std::u16string_view::npos) {
        ReplaceAllOnce(s, sub, rep);
        return;
    }
    if (s.find(sub) == std::u16string::npos) return;

    // "Replace the first occurrence, search again from the start" without rescanning:
    // `out` never holds an occurrence, so the first occurrence of the whole text is the
    // first one that ends at the character being added. A replacement is pushed back in
    // front of the unread rest, because it may join with what follows (or, for an empty
    // replacement, the text on both sides may join). KMP states are kept per output char.
    const std::size_t m = sub.size();
    std::vector<std::size_t> fail(m, 0);
    for (std::size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && sub[i] != sub[k]) k = fail[k - 1];
        if (sub[i] == sub[k]) ++k;
        fail[i] = k;
    }
    std::u16string out;
    out.reserve(s.size());
    std::vector<std::size_t> state;  // matched length after each char of `out`
    state.reserve(s.size());
    std::u16string pending;  // replacement text still to be read, reversed
    std::size_t next = 0;    // next unread char of `s`
    // Guard against rewriting that keeps growing without end: past this much work the rest
    // is copied as it stands.
    const std::size_t budget = 64 * (s.size() + 16) * (rep.size() + 1);
    std::size_t work = 0;
    while (!pending.empty() || next < s.size()) {
        char16_t c;
        if (!pending.empty()) {
            c = pending.back();
            pending.pop_back();
        } else {
            c = s[next++];
        }
        std::size_t k = state.empty() ? 0 : state.back();
        if (k == m) k = fail[m - 1];
        while (k > 0 && c != sub[k]) k = fail[k - 1];
        if (c == sub[k]) ++k;
        out.push_back(c);
        state.push_back(k);
        if (k == m && ++work <= budget) {
            out.resize(out.size() - m);
            state.resize(state.size() - m);
            pending.append(rep.rbegin(), rep.rend());
        }
    }
    s = std::move(out);
}

}  // namespace quillora::yomi
