#include "kana_tool/core/kana_conv.h"

#include "pronunciation/engine/reference_files.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace quillora::kana {

namespace fs = std::filesystem;
using yomi::ReadTableLines;
using yomi::SplitCommaList;

namespace {

// Lines of a table split as comma records; nullopt when the file cannot be read.
std::optional<std::vector<std::vector<std::u16string>>> ReadRecords(const fs::path& file) {
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) return std::nullopt;
    auto lines = ReadTableLines(file);
    if (!lines) return std::nullopt;
    std::vector<std::vector<std::u16string>> records;
    records.reserve(lines->size());
    for (const auto& line : *lines) records.push_back(SplitCommaList(line));
    return records;
}

std::vector<std::u16string> SplitTokens(std::u16string_view s) { return SplitCommaList(s); }

void Trim(std::u16string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] <= u' ') ++b;
    while (e > b && s[e - 1] <= u' ') --e;
    s = s.substr(b, e - b);
}

// Join with one blank after each token, trimmed (GetRome / GetIPA2).
std::u16string JoinTokens(const std::vector<std::u16string>& tokens) {
    std::u16string s;
    for (const auto& t : tokens) {
        s += t;
        s += u' ';
    }
    Trim(s);
    return s;
}

constexpr char16_t kIdeoSpace = u'\u3000';

}  // namespace

KanaFiles KanaFilesIn(const fs::path& tableFolder) {
    return {tableFolder / "kana_rome.txt", tableFolder / "rome_ipa.txt", tableFolder / "ipa_thai.txt",
            tableFolder / "n_special.txt"};
}

std::vector<fs::path> MissingKanaTables(std::initializer_list<fs::path> wanted) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (const fs::path& p : wanted)
        if (!fs::is_regular_file(p, ec)) missing.push_back(p);
    return missing;
}

const std::u16string* PairTable::Find(const std::u16string& key) const {
    auto it = first_.find(key);
    return it == first_.end() ? nullptr : &entries[it->second].second;
}

PairTable LoadPairTable(const fs::path& file) {
    PairTable t;
    auto records = ReadRecords(file);
    if (!records) return t;
    t.found = true;
    for (auto& f : *records) {
        if (f.size() != 2 || f[0].empty()) continue;
        t.entries.emplace_back(std::move(f[0]), std::move(f[1]));
    }
    // newdata1: before the first strictly shorter key, so equal lengths keep file order.
    std::stable_sort(t.entries.begin(), t.entries.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    t.first_.reserve(t.entries.size());
    for (std::size_t i = 0; i < t.entries.size(); ++i) {
        t.first_.emplace(t.entries[i].first, i);  // keeps the first of equal keys
        t.maxKeyLength = std::max(t.maxKeyLength, t.entries[i].first.size());
    }
    return t;
}

std::vector<SpecialRecord> LoadSpecials(const fs::path& file, bool* found) {
    std::vector<SpecialRecord> out;
    auto records = ReadRecords(file);
    if (found) *found = records.has_value();
    if (!records) return out;
    for (auto& f : *records) {
        if (f.size() != 4 || f[0].empty() || f[1].empty()) continue;
        out.push_back({std::move(f[0]), std::move(f[1]), std::move(f[2]), std::move(f[3])});
    }
    std::reverse(out.begin(), out.end());  // newdata2 inserts each line at the front
    return out;
}

std::u16string GetSpMessage(const std::vector<SpecialRecord>& specials, std::u16string_view token) {
    for (const auto& r : specials)
        if (r.token == token) return r.message;
    return {};
}

std::u16string SpecialQuestion(const SpecialRecord& r, const std::vector<SpecialRecord>& specials) {
    return u"定型語句、固有名詞データにある「" + r.phrase + u"」がヒットしました。これは" +
           GetSpMessage(specials, r.token);
}

void ReplaceStr(std::u16string& s, std::u16string_view sub, std::u16string_view rep) {
    if (sub.empty()) return;
    // Two passes through a placeholder, so that `rep` may hold `sub`. Each pass is one left to
    // right sweep: the placeholder never overlaps itself, and text made by the first pass is the
    // placeholder only.
    static constexpr std::u16string_view kPlace = u"#QLRPLC#";
    auto pass = [&s](std::u16string_view from, std::u16string_view to) {
        std::u16string out;
        std::size_t pos = 0;
        for (std::size_t f; (f = s.find(from, pos)) != std::u16string::npos; pos = f + from.size()) {
            out.append(s, pos, f - pos);
            out.append(to);
        }
        if (pos == 0) return;
        out.append(s, pos, std::u16string::npos);
        s = std::move(out);
    };
    pass(sub, kPlace);
    pass(kPlace, rep);
}

bool IsPassToken(std::u16string_view t) { return t.size() >= 2 && t.front() == u'$' && t.back() == u'$'; }

KanaTables KanaTables::Load(const KanaFiles& files) {
    KanaTables t;
    t.kanaRome = LoadPairTable(files.kanaRome);
    t.romeIpa = LoadPairTable(files.romeIpa);
    t.ipaThai = LoadPairTable(files.ipaThai);
    t.specials = LoadSpecials(files.nSpecial, &t.specialsFound);
    return t;
}

std::u16string GetKanaToRome(std::u16string_view s1, const KanaFiles& files, const ConfirmFn& confirm) {
    KanaTables t;
    t.kanaRome = LoadPairTable(files.kanaRome);
    t.specials = LoadSpecials(files.nSpecial, &t.specialsFound);
    return GetKanaToRome(s1, t, confirm);
}

std::u16string GetRomeToIPA(std::u16string_view s1, const KanaFiles& files, bool AO_flg) {
    KanaTables t;
    t.romeIpa = LoadPairTable(files.romeIpa);
    return GetRomeToIPA(s1, t, AO_flg);
}

ThaiResult GetIPAToThai(std::u16string_view s1, const KanaFiles& files) {
    KanaTables t;
    t.ipaThai = LoadPairTable(files.ipaThai);
    t.specials = LoadSpecials(files.nSpecial, &t.specialsFound);
    return GetIPAToThai(s1, t);
}

std::u16string GetKanaToRome(std::u16string_view s1, const KanaTables& tables, const ConfirmFn& confirm) {
    const PairTable& table = tables.kanaRome;
    const std::vector<SpecialRecord>& specials = tables.specials;
    // Confirmed special phrases go ahead of every table key (newdata3 inserts at the front).
    std::vector<std::pair<std::u16string, std::u16string>> front;
    for (const auto& r : specials) {
        if (s1.find(r.phrase) == std::u16string_view::npos) continue;
        if (!confirm || confirm(SpecialQuestion(r, specials)))
            front.insert(front.begin(), {r.phrase, r.token});
    }
    const PairTable& index = table;
    std::vector<std::u16string> sc;
    std::u16string key;
    std::size_t j = 0;
    while (j < s1.size()) {
        const char16_t c = s1[j];
        if (c == u' ' || c == kIdeoSpace) {
            sc.emplace_back(kWordBreak);
            ++j;
            continue;
        }
        const std::u16string* value = nullptr;
        std::size_t len = 0;
        for (const auto& [k, v] : front) {
            if (s1.substr(j, k.size()) == k) {
                value = &v;
                len = k.size();
                break;
            }
        }
        // The table is ordered longest key first: the first key that fits is the longest.
        for (std::size_t n = std::min(index.maxKeyLength, s1.size() - j); !value && n > 0; --n) {
            key.assign(s1.substr(j, n));
            if ((value = index.Find(key))) len = n;
        }
        if (!value) {
            sc.emplace_back(1, c);
            ++j;
            continue;
        }
        sc.push_back(*value);
        if (!IsPassToken(*value) && s1[j + len - 1] == kIdeoSpace) sc.emplace_back(kWordBreak);
        j += len;
    }
    return JoinTokens(sc);
}

std::u16string GetRomeToIPA(std::u16string_view s1, const KanaTables& tables, bool AO_flg) {
    const PairTable& index = tables.romeIpa;
    if (!index.found) return {};
    std::vector<std::u16string> sc = SplitTokens(s1);
    std::vector<std::u16string> sd;
    sd.reserve(sc.size());
    for (std::size_t i = 0; i < sc.size(); ++i) {
        std::u16string& t = sc[i];
        if (IsPassToken(t)) {
            sd.push_back(t);  // copied: the neighbours look at it below
            continue;
        }
        // A word's first and last tokens may have readings of their own, kept under "^" + token
        // and token + "^" (word-initial k, t, p are aspirated, a word-final e is closed).
        // Tables without such keys read every token alike.
        const bool start = i == 0 || IsPassToken(sc[i - 1]);
        const bool end = i + 1 == sc.size() || IsPassToken(sc[i + 1]);
        const std::u16string* v = nullptr;
        if (start && end) v = index.Find(u"^" + t + u"^");
        if (!v && start) v = index.Find(u"^" + t);
        if (!v && end) v = index.Find(t + u"^");
        if (!v) v = index.Find(t);
        sd.push_back(v ? *v : t);
    }
    // Geminates: "?" closing a token takes the sound of the next token's first letter.
    for (std::size_t i = 0; i + 1 < sd.size(); ++i) {
        std::u16string& t = sd[i];
        if (t.empty() || t.back() != u'?' || sd[i + 1].empty()) continue;
        switch (sd[i + 1][0]) {
        case u'k': t.back() = u'k'; break;
        case u't':
        case u's':
        case u'c':
        case u'd': t.back() = u't'; break;
        case u'p':
        case u'b': t.back() = u'p'; break;
        default: break;
        }
    }
    if (AO_flg) {
        for (std::size_t i = 0; i + 1 < sd.size(); ++i) {
            std::u16string& t = sd[i];
            if (IsPassToken(t) || sd[i + 1] == kWordBreak) continue;
            for (auto [v, vv, guard] : {std::tuple{u"a", u"aa", u"&SA&"}, std::tuple{u"o", u"oo", u"&SO&"}}) {
                ReplaceStr(t, vv, guard);
                if (!t.empty() && t.back() == v[0]) ReplaceStr(t, v, vv);
                ReplaceStr(t, guard, vv);
            }
        }
    }
    return JoinTokens(sd);
}

ThaiResult GetIPAToThai(std::u16string_view s1, const KanaTables& tables) {
    ThaiResult res;
    const PairTable& table = tables.ipaThai;
    const PairTable& index = table;
    std::vector<std::u16string> sd;
    for (std::u16string& t : SplitTokens(s1)) {
        if (t == kWordBreak || (IsPassToken(t) && !table.entries.empty())) {
            // (A phrase token is taken while walking the table: without one it is dropped too.)
            sd.push_back(std::move(t));
        } else if (const std::u16string* v = index.Find(t)) {
            sd.push_back(*v);
        } else {
            ++res.dropped;  // no Thai for it: left out of the Thai text, but counted
            res.droppedTokens.push_back(std::move(t));
        }
    }
    if (tables.specialsFound) {
        for (std::u16string& t : sd)
            for (const auto& r : tables.specials)
                if (t == r.token) {
                    t = r.thai;
                    break;
                }
    }
    for (const std::u16string& t : sd) {
        if (t == kWordBreak) res.thai += u' ';
        else res.thai += t;
    }
    Trim(res.thai);
    return res;
}

}  // namespace quillora::kana
