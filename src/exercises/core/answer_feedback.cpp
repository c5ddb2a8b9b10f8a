/*
 * Compares an answer with the correct text cluster by cluster and words each difference in
 * Japanese. SplitClusters cuts both texts at ICU's Thai character boundaries. CompareByCluster
 * runs an edit distance over the clusters and walks the table back into a list of substitutions,
 * missing clusters and extra clusters. Classify narrows each substitution to tone, mark, vowel,
 * consonant or other. DescribeDiff and FeedbackText turn the list into capped lines.
 */
#include "exercises/core/answer_feedback.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <string>

namespace quillora::exercises {

namespace {

bool IsToneMark(char16_t c) { return c >= 0x0E48 && c <= 0x0E4B; }
bool IsThaiConsonant(char16_t c) { return c >= 0x0E01 && c <= 0x0E2E; }
// Vowels written as letters of their own: leading เ แ โ ใ ไ, following ะ า ำ ๅ, and ฤ ฦ.
bool IsThaiVowelLetter(char16_t c) {
    return (c >= 0x0E40 && c <= 0x0E44) || c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 ||
           c == 0x0E24 || c == 0x0E26;
}

struct ClusterParts {
    std::u16string base;   // the first character
    std::u16string tones;  // tone marks
    std::u16string marks;  // every other combining sign (vowels above/below, ์ ็ ...)
};

// The base is one code unit, or two when the cluster starts with a high surrogate. Every later
// unit is a tone or a mark, kept in order. An empty cluster gives three empty parts.
ClusterParts PartsOf(const std::u16string& cluster) {
    ClusterParts p;
    if (cluster.empty()) return p;
    std::size_t baseLen = 1;
    if (cluster[0] >= 0xD800 && cluster[0] <= 0xDBFF && cluster.size() > 1) baseLen = 2;
    p.base = cluster.substr(0, baseLen);
    for (std::size_t i = baseLen; i < cluster.size(); ++i) {
        if (IsToneMark(cluster[i])) p.tones.push_back(cluster[i]);
        else p.marks.push_back(cluster[i]);
    }
    return p;
}

// The checks run in order. Same base and same marks means only the tones differ; same base with
// other marks is MarkDiffers; otherwise the first code units of the two bases decide. Example: ก่
// against ก้ share the base ก and empty marks, and both have a tone, so the result is ToneDiffers.
ClusterDiff::Kind Classify(const std::u16string& expected, const std::u16string& given) {
    const ClusterParts e = PartsOf(expected), g = PartsOf(given);
    if (e.base == g.base) {
        if (e.marks == g.marks) {
            if (!e.tones.empty() && g.tones.empty()) return ClusterDiff::ToneMissing;
            if (e.tones.empty() && !g.tones.empty()) return ClusterDiff::ToneExtra;
            return ClusterDiff::ToneDiffers;
        }
        return ClusterDiff::MarkDiffers;
    }
    const char16_t eb = e.base[0], gb = g.base[0];
    if (IsThaiVowelLetter(eb) && IsThaiVowelLetter(gb)) return ClusterDiff::VowelDiffers;
    if (IsThaiConsonant(eb) && IsThaiConsonant(gb)) return ClusterDiff::ConsonantDiffers;
    return ClusterDiff::CharDiffers;
}

std::u16string Number(int v) {
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

// A combining mark alone is drawn on a dotted circle so the learner can see it.
std::u16string Shown(const std::u16string& cluster) {
    if (!cluster.empty() &&
        (IsToneMark(cluster[0]) || cluster[0] == 0x0E31 || (cluster[0] >= 0x0E34 && cluster[0] <= 0x0E3A) ||
         (cluster[0] >= 0x0E47 && cluster[0] <= 0x0E4E)))
        return u"◌" + cluster;
    return cluster;
}

}  // namespace

// Each pair of consecutive boundaries becomes one cluster, so joining the clusters gives back the
// text. An empty text returns before ICU is opened.
std::vector<std::u16string> SplitClusters(std::u16string_view text) {
    std::vector<std::u16string> out;
    if (text.empty()) return out;
    UErrorCode err = U_ZERO_ERROR;
    UBreakIterator* bi = ubrk_open(UBRK_CHARACTER, "th", reinterpret_cast<const UChar*>(text.data()),
                                   static_cast<int32_t>(text.size()), &err);
    if (U_FAILURE(err) || !bi) {
        // Without break data every code unit stands alone; the comparison still works.
        if (bi) ubrk_close(bi);
        for (char16_t c : text) out.emplace_back(1, c);
        return out;
    }
    int32_t start = ubrk_first(bi);
    for (int32_t end = ubrk_next(bi); end != UBRK_DONE; start = end, end = ubrk_next(bi))
        out.emplace_back(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    ubrk_close(bi);
    return out;
}

// Rows follow the correct answer and columns follow the answer. Positions of substitutions and
// Missing therefore count in the correct answer, and positions of Extra count in the answer.
std::vector<ClusterDiff> CompareByCluster(std::u16string_view answer, std::u16string_view correct) {
    const std::vector<std::u16string> a = SplitClusters(answer), c = SplitClusters(correct);
    const std::size_t n = c.size(), m = a.size();
    // Edit distance over clusters; d[i][j] = cost of turning a[0..j) into c[0..i).
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j)
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (c[i - 1] == a[j - 1] ? 0 : 1)});

    std::vector<ClusterDiff> out;
    std::size_t i = n, j = m;
    // The walk back prefers a free match, then a substitution, then Missing, then Extra. Each step
    // lowers i, j or both. Example: correct "ab", answer "b": d[2][1]=1 equals d[1][0], so b
    // matches; at i=1, j=0 only Missing is left, giving Missing at position 1.
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && c[i - 1] == a[j - 1] && d[i][j] == d[i - 1][j - 1]) {
            --i;
            --j;
        } else if (i > 0 && j > 0 && d[i][j] == d[i - 1][j - 1] + 1) {
            out.push_back({Classify(c[i - 1], a[j - 1]), static_cast<int>(i), c[i - 1], a[j - 1]});
            --i;
            --j;
        } else if (i > 0 && d[i][j] == d[i - 1][j] + 1) {
            out.push_back({ClusterDiff::Missing, static_cast<int>(i), c[i - 1], u""});
            --i;
        } else {
            out.push_back({ClusterDiff::Extra, static_cast<int>(j), u"", a[j - 1]});
            --j;
        }
    }
    // Differences are found from the end, so reversing the list puts them in reading order.
    std::reverse(out.begin(), out.end());
    return out;
}

// The sentence is built as position, the shown cluster in corner brackets, then the kind's phrase.
// Example: Missing at 3 with expected า gives 3文字目「า」が抜けています.
std::u16string DescribeDiff(const ClusterDiff& d) {
    std::u16string out;
    const std::u16string_view what = [&]() -> std::u16string_view {
        switch (d.kind) {
        case ClusterDiff::ToneDiffers: return u": 声調記号が違います";
        case ClusterDiff::ToneMissing: return u": 声調記号が抜けています";
        case ClusterDiff::ToneExtra: return u": 余分な声調記号があります";
        case ClusterDiff::MarkDiffers: return u": 母音記号などが違います";
        case ClusterDiff::VowelDiffers: return u": 母音が違います";
        case ClusterDiff::ConsonantDiffers: return u": 子音が違います";
        case ClusterDiff::CharDiffers: return u": 文字が違います";
        case ClusterDiff::Missing: return u"が抜けています";
        case ClusterDiff::Extra: return u"」は余分です";
        }
        return u"";
    }();
    // For Extra, the closing bracket is part of the phrase, and the 解答の prefix marks that the
    // position counts in the answer.
    if (d.kind == ClusterDiff::Extra) out.append(u"解答の");
    out.append(Number(d.position)).append(u"文字目「");
    out.append(Shown(d.kind == ClusterDiff::Extra ? d.given : d.expected));
    if (d.kind != ClusterDiff::Extra) out.append(u"」");
    out.append(what);
    if (d.kind != ClusterDiff::Missing && d.kind != ClusterDiff::Extra)
        out.append(u"（解答は「").append(Shown(d.given)).append(u"」）");
    return out;
}

// With the default of 3 and five differences, the text has three lines plus a line with ….
std::u16string FeedbackText(const std::vector<ClusterDiff>& diffs, std::size_t maxLines) {
    std::u16string out;
    for (std::size_t k = 0; k < diffs.size(); ++k) {
        if (k == maxLines) {
            out += u"\n…";
            break;
        }
        if (k) out += u'\n';
        out += DescribeDiff(diffs[k]);
    }
    return out;
}

}  // namespace quillora::exercises
