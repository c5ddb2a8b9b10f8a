/*
 * Reads pattern descriptions from a comma table, turns a pattern's coded composition into
 * displayable Thai, and parses a selected text into a pattern number. SearchPatInfo rereads the
 * file on every call and returns the first six-field line whose number matches.
 */
#include "pronunciation/engine/ref_pattern.h"

#include "pronunciation/engine/notation.h"
#include "pronunciation/engine/reference_files.h"

#include <limits>
#include <string>

namespace quillora::yomi {

// The key is the decimal text of `num` built one char at a time, so -5 gives "-5"; field 1 of the
// matching line is not kept.
PatternInfo SearchPatInfo(int num, const std::filesystem::path& refPatternFile) {
    PatternInfo info;
    auto lines = ReadTableLines(refPatternFile);
    if (!lines) return info;
    std::u16string key;
    for (char c : std::to_string(num)) key.push_back(static_cast<char16_t>(c));
    for (const auto& line : *lines) {
        auto f = SplitCommaList(line);
        if (f.size() != 6 || f[0] != key) continue;
        info.composition = std::move(f[2]);
        info.ipa = std::move(f[3]);
        info.kana = std::move(f[4]);
        info.note = std::move(f[5]);
        break;
    }
    return info;
}

std::u16string DecodePat(std::u16string_view s1, const YomiOptions& opt) {
    std::u16string s = DecodeIpa(s1, opt);
    // Each symbol becomes exactly one Thai sign in place, so the decoded string keeps its length.
    static constexpr std::pair<char16_t, char16_t> kSigns[] = {
        {u'◇', u'\u0E36'}, {u'◆', u'\u0E37'}, {u'♡', u'\u0E34'}, {u'♥', u'\u0E35'}, {u'♤', u'\u0E31'},
        {u'♠', u'\u0E33'}, {u'△', u'\u0E38'}, {u'▲', u'\u0E39'}, {u'◎', u'\u0E47'}};
    for (char16_t& c : s)
        for (auto [sym, thai] : kSigns)
            if (c == sym) c = thai;
    return s;
}

bool ParsePatternNumber(std::u16string_view s, int& num) {
    std::size_t b = 0, e = s.size();
    // Blanks around the number are part of an ordinary selection (ideographic ones too).
    auto blank = [](char16_t c) { return c <= u' ' || c == u'\u3000'; };
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    s = s.substr(b, e - b);
    if (s.empty()) return false;
    bool neg = false;
    std::size_t i = 0;
    if (s[0] == u'-' || s[0] == u'+') {
        neg = s[0] == u'-';
        i = 1;
    }
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9') return false;
        v = v * 10 + (s[i] - u'0');
        // Checking after each digit keeps `v` far inside long long. A magnitude above INT_MAX is
        // refused, so "-2147483648" fails.
        if (v > std::numeric_limits<int>::max()) return false;
    }
    if (neg) v = -v;
    // Only -1 is refused; "-0" gives 0, and "  +42" (blanks trimmed) gives 42.
    if (v == -1) return false;
    num = static_cast<int>(v);
    return true;
}

}  // namespace quillora::yomi
