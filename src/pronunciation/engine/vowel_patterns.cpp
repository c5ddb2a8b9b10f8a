// The five syllable matchers and their ordered shape tables. Each row is tried top to bottom;
// a CC/C row first with a two-letter head, then with a single consonant. The first shape that
// fits (and is not followed by a dependent sign) reads the syllable.
#include "pronunciation/engine/syllable_match.h"

#include "pronunciation/engine/kana.h"
#include "pronunciation/engine/notation.h"
#include "pronunciation/engine/tone.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace quillora::yomi {

namespace {

// Where the tone of a row comes from.
enum class ToneSrc {
    Mark,        // the mark at T, live
    Live,        // no mark, live
    ShortDead,   // dead, short vowel
    ShortFinal,  // dead short when the final is a stop, else live
    LongFinal,   // dead long when the final is a stop, else live
    None,        // no tone sign at all
};

// Shape tokens: 'H' head, 'T' tone mark, 'F' final consonant, 'A' ใ or ไ, any Thai char itself.
// IPA template (after the head): 'T' tone diacritic, 'F' final sound; a "Φ" code is copied
// whole, so the code letters never read as tokens. Kana final "F" means the final sound.
struct Row {
    int ccNo;  // pattern number with a two-letter head, 0 = none
    int cNo;   // pattern number with a single consonant, 0 = none
    const char16_t* shape;
    const char16_t* kanaVowel;
    const char16_t* kanaFinal;
    const char16_t* ipa;
    ToneSrc tone;
    const char16_t* plain = nullptr;      // vowel read under ShortPlainFlg
    const char16_t* fixedHead = nullptr;  // head sound of the fixed-head rows (no H in shape)
};

using T = ToneSrc;

// clang-format off
const Row kHcon[] = {
    {93, 94, u"HัTวะ", u"ua", u"Φ?", u"uaTΦ?", T::Mark},
    {95, 96, u"HูTF", u"uu", u"F", u"uTuF", T::Mark},
    {97, 98, u"HุTF", u"u", u"F", u"uTF", T::Mark},
    {99, 100, u"HืTอ", u"ΦUΦU", u"", u"ΦUTΦU", T::Mark},
    {101, 102, u"HืTF", u"ΦUΦU", u"F", u"ΦUTΦUF", T::Mark},
    {103, 104, u"HึTF", u"ΦU", u"F", u"ΦUTF", T::Mark},
    {105, 106, u"HีTF", u"ii", u"F", u"iTiF", T::Mark},
    {107, 108, u"HิTว", u"i", u"u", u"iTu", T::Mark},
    {109, 110, u"HิTF", u"i", u"F", u"iTF", T::Mark},
    {111, 112, u"HTาF", u"aa", u"F", u"aTaF", T::Mark},
    {113, 114, u"Hัวะ", u"ua", u"Φ?", u"uTaΦ?", T::ShortDead},
    {115, 116, u"HัTว", u"uΦ:a", u"", u"uTΦ:a", T::Mark},
    {117, 118, u"HัTF", u"a", u"F", u"aTF", T::Mark},
    {119, 120, u"HTอF", u"ΦOΦO", u"F", u"ΦOTΦOF", T::Mark},
    {121, 122, u"H็อF", u"ΦO", u"F", u"ΦOTF", T::ShortFinal},
    {123, 124, u"HTวF", u"uΦ:a", u"F", u"uTΦ:aF", T::Mark},
    {125, 126, u"HวF", u"uΦ:a", u"F", u"uTΦ:aF", T::LongFinal},
    {127, 128, u"HูF", u"uu", u"F", u"uTuF", T::LongFinal},
    {129, 130, u"HูT", u"uu", u"", u"uTu", T::Mark},
    {131, 132, u"HุF", u"u", u"F", u"uTF", T::ShortFinal},
    {133, 134, u"HุT", u"u", u"Φ?", u"uTΦ?", T::Mark, u"u"},
    {135, 136, u"Hือ", u"ΦUΦU", u"", u"ΦUTΦU", T::Live},
    {137, 138, u"HืF", u"ΦUΦU", u"F", u"ΦUTΦUF", T::LongFinal},
    {139, 140, u"HึF", u"ΦU", u"F", u"ΦUTF", T::ShortFinal},
    {141, 142, u"HึT", u"ΦU", u"Φ?", u"ΦUTΦ?", T::Mark, u"ΦU"},
    {143, 144, u"HีF", u"ii", u"F", u"iTiF", T::LongFinal},
    {145, 146, u"HีT", u"ii", u"", u"iTi", T::Mark},
    {147, 148, u"Hิว", u"i", u"u", u"iTu", T::Live},
    {149, 150, u"HิF", u"i", u"F", u"iTF", T::ShortFinal},
    {151, 152, u"HิT", u"i", u"Φ?", u"iTΦ?", T::Mark, u"i"},
    {153, 154, u"HTำ", u"a", u"m", u"aTm", T::Mark},
    {155, 156, u"HาF", u"aa", u"F", u"aTaF", T::LongFinal},
    {157, 158, u"HTา", u"aa", u"", u"aTa", T::Mark},
    {159, 160, u"Hัว", u"uΦ:a", u"", u"uTΦ:a", T::Live},
    {161, 162, u"HัF", u"a", u"F", u"aTF", T::ShortFinal},
    {163, 164, u"HTะ", u"a", u"Φ?", u"aTΦ?", T::Mark, u"a"},
    {165, 166, u"HอF", u"ΦOΦO", u"F", u"ΦOTΦOF", T::LongFinal},
    {167, 168, u"HTอ", u"ΦOΦO", u"", u"ΦOTΦO", T::Mark},
    // 169/170 had the shape of 165/166, which always wins before them: never produced.
    {171, 172, u"HTF", u"o", u"F", u"oTF", T::Mark},
    {173, 174, u"Hู", u"uu", u"", u"uTu", T::Live},
    {175, 176, u"Hุ", u"u", u"Φ?", u"uTΦ?", T::ShortDead, u"u"},
    {177, 178, u"Hึ", u"ΦU", u"Φ?", u"ΦUTΦ?", T::ShortDead, u"ΦU"},
    {179, 180, u"Hี", u"ii", u"", u"iTi", T::Live},
    {181, 182, u"Hิ", u"i", u"Φ?", u"iTΦ?", T::ShortDead, u"i"},
    {183, 184, u"Hำ", u"a", u"m", u"aTm", T::Live},
    {185, 186, u"Hา", u"aa", u"", u"aTa", T::Live},
    {187, 188, u"Hะ", u"a", u"Φ?", u"aTΦ?", T::ShortDead, u"a"},
    {189, 190, u"Hอ", u"ΦOΦO", u"", u"ΦOTΦO", T::Live},
    {191, 0, u"HF", u"o", u"F", u"oTF", T::ShortFinal},
    {0, 200, u"กร", u"ΦOΦO", u"n", u"ΦOΦOn", T::None, nullptr, u"k"},
    {0, 201, u"จร", u"ΦOΦO", u"n", u"ΦOΦOn", T::None, nullptr, u"c"},
    {0, 202, u"พร", u"ΦOΦO", u"n", u"ΦOΦOn", T::None, nullptr, u"ph"},
    {0, 192, u"HF", u"o", u"F", u"oTF", T::ShortFinal},
};

const Row k1ee[] = {
    {31, 32, u"เHืTอะ", u"ΦUa", u"Φ?", u"ΦUaTΦ?", T::Mark},
    {33, 34, u"เHืTอF", u"ΦUΦ:a", u"F", u"ΦUTΦ:aF", T::Mark},
    {35, 36, u"เHีTยะ", u"ia", u"Φ?", u"iTaΦ?", T::Mark},
    {37, 38, u"เHีTยF", u"iΦ:a", u"F", u"iTΦ:aF", T::Mark},
    {39, 40, u"เHือะ", u"ΦUa", u"Φ?", u"ΦUTaΦ?", T::ShortDead},
    {41, 42, u"เHือF", u"ΦUΦ:a", u"F", u"ΦUTΦ:aF", T::LongFinal},
    {43, 44, u"เHืTอ", u"ΦUΦ:a", u"", u"ΦUTΦ:a", T::Mark},
    {45, 46, u"เHียะ", u"ia", u"Φ?", u"iTaΦ?", T::ShortDead},
    {47, 48, u"เHียF", u"iΦ:a", u"F", u"iTΦ:aF", T::LongFinal},
    {49, 50, u"เHีTย", u"iΦ:a", u"", u"iTΦ:a", T::Mark},
    {51, 52, u"เHิTF", u"ΦAΦA", u"F", u"ΦATΦAF", T::Mark},
    {53, 54, u"เHTาะ", u"ΦO", u"Φ?", u"ΦOTΦ?", T::Mark, u"ΦO"},
    {55, 56, u"เHTอะ", u"ΦA", u"Φ?", u"ΦATΦ?", T::Mark, u"ΦA"},
    {57, 58, u"เHTย", u"ΦAΦA", u"ΦY", u"ΦATΦAΦY", T::Mark},
    {59, 60, u"เHือ", u"ΦUΦ:a", u"", u"ΦUTΦ:a", T::Live},
    {61, 62, u"เHีย", u"iΦ:a", u"", u"iTΦ:a", T::Live},
    {63, 64, u"เHิF", u"ΦAΦA", u"F", u"ΦATΦAF", T::LongFinal},
    {65, 66, u"เHาะ", u"ΦO", u"Φ?", u"ΦOTΦ?", T::ShortDead, u"ΦO"},
    {67, 68, u"เHTา", u"a", u"ΦW", u"aTΦW", T::Mark},
    {69, 70, u"เHTะ", u"e", u"Φ?", u"eTΦ?", T::Mark, u"e"},
    {71, 72, u"เHอะ", u"ΦA", u"Φ?", u"ΦATΦ?", T::ShortDead, u"ΦA"},
    {73, 74, u"เHTอ", u"ΦAΦA", u"", u"ΦATΦA", T::Mark},
    {75, 76, u"เHTF", u"ee", u"F", u"eTeF", T::Mark},
    {77, 78, u"เH็F", u"e", u"F", u"eTF", T::ShortFinal},
    {79, 80, u"เHย", u"ΦAΦA", u"ΦY", u"ΦATΦAΦY", T::Live},
    {81, 82, u"เHา", u"a", u"ΦW", u"aTΦW", T::Live},
    {83, 84, u"เHะ", u"e", u"Φ?", u"eTΦ?", T::ShortDead, u"e"},
    {85, 86, u"เHอ", u"ΦAΦA", u"", u"ΦATΦA", T::Live},
    {87, 0, u"เHF", u"ee", u"F", u"eTeF", T::LongFinal},
    {88, 0, u"เHT", u"ee", u"", u"eTe", T::Mark},
    {89, 0, u"เH", u"ee", u"", u"eTe", T::Live},
    {0, 90, u"เHF", u"ee", u"F", u"eTeF", T::LongFinal},
    {0, 91, u"เHT", u"ee", u"", u"eTe", T::Mark},
    {0, 92, u"เH", u"ee", u"", u"eTe", T::Live},
};

const Row k2ee[] = {
    {17, 18, u"แH็F", u"ΦE", u"F", u"ΦETF", T::ShortFinal},
    {19, 20, u"แHTF", u"ΦEΦE", u"F", u"ΦETΦEF", T::Mark},
    {21, 22, u"แHTะ", u"ΦE", u"Φ?", u"ΦETΦ?", T::Mark, u"ΦE"},
    {23, 24, u"แHT", u"ΦEΦE", u"", u"ΦETΦE", T::Mark},
    {25, 0, u"แHF", u"ΦEΦE", u"F", u"ΦETΦEF", T::LongFinal},
    {26, 0, u"แHะ", u"ΦE", u"Φ?", u"ΦETΦ?", T::ShortDead, u"ΦE"},
    {27, 0, u"แH", u"ΦEΦE", u"", u"ΦETΦE", T::Live},
    {0, 28, u"แHF", u"ΦEΦE", u"F", u"ΦETΦEF", T::LongFinal},
    {0, 29, u"แHะ", u"ΦE", u"Φ?", u"ΦETΦ?", T::ShortDead, u"ΦE"},
    {0, 30, u"แH", u"ΦEΦE", u"", u"ΦETΦE", T::Live},
};

const Row kOo[] = {
    {5, 6, u"โHTะ", u"o", u"Φ?", u"oTΦ?", T::Mark, u"o"},
    {7, 8, u"โHTF", u"oo", u"F", u"oToF", T::Mark},
    {9, 10, u"โHT", u"oo", u"", u"oTo", T::Mark},
    {11, 0, u"โHF", u"oo", u"F", u"oToF", T::LongFinal},
    {12, 0, u"โHะ", u"o", u"Φ?", u"oTΦ?", T::ShortDead, u"o"},
    {13, 0, u"โH", u"oo", u"", u"oTo", T::Live},
    {0, 14, u"โHF", u"oo", u"F", u"oToF", T::LongFinal},
    {0, 15, u"โHะ", u"o", u"Φ?", u"oTΦ?", T::ShortDead, u"o"},
    {0, 16, u"โH", u"oo", u"", u"oTo", T::Live},
};

const Row kAi[] = {
    {1, 2, u"AHT", u"a", u"ΦY", u"aTΦY", T::Mark},
    {3, 4, u"AH", u"a", u"ΦY", u"aTΦY", T::Live},
};
// clang-format on

struct Fit {
    std::u16string_view head;  // the head as written
    std::u16string headSound;
    std::u16string finalSound;
    int mark = 0;
    char16_t finalLetter = 0;
};

// Number of characters the shape covers with a two-letter (cc) or one-letter head.
std::size_t ShapeLength(std::u16string_view shape, bool cc) {
    std::size_t k = shape.size();
    if (cc && shape.find(u'H') != std::u16string_view::npos) ++k;
    return k;
}

// Does the shape stand at 0-based index i0 of s? Fills the head, final and mark on success.
bool FitShape(std::u16string_view s, std::size_t i0, const Row& row, bool cc, Fit& fit) {
    std::size_t p = i0;
    for (char16_t tok : std::u16string_view(row.shape)) {
        if (p >= s.size()) return false;
        const char16_t c = s[p];
        switch (tok) {
        case u'H':
            if (cc) {
                std::u16string_view two = s.substr(p, 2);
                if (!IsDoubleConso(two)) return false;
                fit.head = two;
                fit.headSound = GetDblConsoIpa(two);
                p += 2;
            } else {
                if (!IsConsonant(c)) return false;
                fit.head = s.substr(p, 1);
                std::u16string fin;
                int gp = 0;
                GetConsoInfo(c, fit.headSound, fin, gp);
                ++p;
            }
            continue;
        case u'T':
            fit.mark = IsToneMark(c);
            if (fit.mark == 0) return false;
            break;
        case u'F': {
            std::u16string hs;
            int gp = 0;
            GetConsoInfo(c, hs, fit.finalSound, gp);
            if (fit.finalSound.empty()) return false;
            fit.finalLetter = c;
            break;
        }
        case u'A':
            if (c != u'ใ' && c != u'ไ') return false;
            break;
        default:
            if (c != tok) return false;
            break;
        }
        ++p;
    }
    if (row.fixedHead) {
        fit.head = s.substr(i0, 1);
        fit.headSound = row.fixedHead;
    }
    return true;
}

// IPA after the head: the template with T and F filled in.
std::u16string ExpandIpa(std::u16string_view tmpl, std::u16string_view tsp, std::u16string_view fin) {
    std::u16string r;
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        const char16_t c = tmpl[i];
        if (c == u'Φ' && i + 1 < tmpl.size()) {
            r += c;
            r += tmpl[++i];
        } else if (c == u'T') {
            r += tsp;
        } else if (c == u'F') {
            r += fin;
        } else {
            r += c;
        }
    }
    return r;
}

void Produce(std::u16string_view s, std::size_t i0, std::size_t k, int number, const Row& row, const Fit& fit,
             SyllableMatch& out, const YomiOptions& opt) {
    out.thai.assign(s.substr(i0, k));
    out.cnt = static_cast<int>(k);
    out.rule = number;

    // The reason of the tone, recorded as the tone is decided below (plain PODs: no cost).
    ToneReason& why = out.why;
    why.source = ToneSource::Rules;
    why.head[0] = fit.head.empty() ? u'\0' : fit.head[0];
    why.head[1] = fit.head.size() > 1 ? fit.head[1] : u'\0';
    why.finalLetter = fit.finalLetter;
    {
        const std::u16string_view kf(row.kanaFinal), kv(row.kanaVowel);
        why.ending = kf == u"F"    ? (IsSokuon2(fit.finalSound) ? ToneEnding::Stop : ToneEnding::Sonorant)
                     : kf == u"Φ?" ? ToneEnding::ShortOpen
                     : kf.empty()  ? ToneEnding::Open
                                   : ToneEnding::Sonorant;
        why.longVowel = IsLongVowel(kv) || kv.find(u"Φ:") != std::u16string_view::npos;
        std::u16string hs, fs;
        int gp = 0;
        if (!fit.head.empty()) GetConsoInfo(fit.head[0], hs, fs, gp);
        why.toneClass = static_cast<std::uint8_t>(gp);
        why.mark = static_cast<std::uint8_t>(fit.mark);
    }

    if (opt.ShortPlainFlg && row.plain) {
        why.source = ToneSource::NoToneSign;
        out.kana = GetNormalKana(fit.headSound, row.plain, u"", u"", opt);
        out.ipa = fit.headSound + row.plain;
        return;
    }

    std::u16string tsp, tsk;
    if (row.tone != ToneSrc::None) {
        int mm = 0;
        int mode = 0;
        const bool stop = IsSokuon2(fit.finalSound);
        switch (row.tone) {
        case ToneSrc::Mark: mm = fit.mark; break;
        case ToneSrc::Live: break;
        case ToneSrc::ShortDead: mode = 1; break;
        case ToneSrc::ShortFinal: mode = stop ? 1 : 0; break;
        case ToneSrc::LongFinal: mode = stop ? 2 : 0; break;
        case ToneSrc::None: break;
        }
        const int tone = GetToneNumber(fit.head, mm, mode);
        GetToneSign(tone, tsp, tsk);
        why.tone = static_cast<std::uint8_t>(tone);
        why.mode = static_cast<std::uint8_t>(mode);
        why.basis = row.tone == ToneSrc::Mark ? ToneBasis::Mark
                    : mode == 1               ? ToneBasis::DeadShort
                    : mode == 2               ? ToneBasis::DeadLong
                                              : ToneBasis::Live;
    } else {
        why.source = ToneSource::NoToneSign;
    }
    const std::u16string_view kf(row.kanaFinal);
    const std::u16string kanaFinal = kf == u"F" ? fit.finalSound : std::u16string(kf);
    out.kana = IsComplexVowel(row.kanaVowel)
                   ? GetComplexKana(fit.headSound, row.kanaVowel, kanaFinal, tsk, opt)
                   : GetNormalKana(fit.headSound, row.kanaVowel, kanaFinal, tsk, opt);
    out.ipa = fit.headSound + ExpandIpa(row.ipa, tsp, fit.finalSound);
}

// A 128-bit set: of Thai-block characters, or of the variants (row, head kind) of a table.
struct Bits128 {
    std::uint64_t w[2] = {0, 0};
    void Set(unsigned i) { w[i >> 6] |= std::uint64_t{1} << (i & 63); }
    bool Test(unsigned i) const { return (w[i >> 6] >> (i & 63)) & 1; }
};

constexpr unsigned kThaiBlock = 0x80;  // U+0E00..U+0E7F
constexpr std::size_t kMaxSpan = 8;    // longest shape with a two-letter head, rounded up

// One row with one kind of head, in the order the rows are tried.
struct Variant {
    const Row* row;
    int number;
    bool cc;
    std::size_t k;       // characters covered
    std::size_t headAt;  // offset of a two-letter head (cc only)
};

// A table compiled for matching: for each offset j of the syllable and each character there,
// the variants that character does not exclude. The AND over the offsets leaves only rows whose
// every letter class fits, so most positions are settled with a few table lookups instead of
// trying the rows one after another. FitShape still confirms the survivors, in row order.
struct CompiledTable {
    std::vector<Variant> variants;
    Bits128 allow[kMaxSpan][kThaiBlock + 1];  // index kThaiBlock: a character outside the block
    Bits128 fitsIn[kMaxSpan + 1];             // variants with k <= n, per remaining length n
};

// Thai-block characters a shape token accepts (a superset is harmless: FitShape decides).
Bits128 TokenSet(char16_t tok, bool cc, int pairSide) {
    Bits128 set;
    for (unsigned u = 0; u < kThaiBlock; ++u) {
        const char16_t c = static_cast<char16_t>(0x0E00 + u);
        bool ok = false;
        switch (tok) {
        case u'H':
            ok = cc ? (pairSide >= 0) : IsConsonant(c);  // the pair itself is checked apart
            break;
        case u'T': ok = IsToneMark(c) != 0; break;
        case u'F': {
            std::u16string hs, fin;
            int gp = 0;
            GetConsoInfo(c, hs, fin, gp);
            ok = !fin.empty();
            break;
        }
        case u'A': ok = c == u'ใ' || c == u'ไ'; break;
        default: ok = c == tok; break;
        }
        if (ok) set.Set(u);
    }
    return set;
}

std::unique_ptr<CompiledTable> Compile(std::span<const Row> table) {
    auto t = std::make_unique<CompiledTable>();
    for (const Row& row : table)
        for (bool cc : {true, false}) {
            const int number = cc ? row.ccNo : row.cNo;
            if (number == 0) continue;
            const std::u16string_view shape(row.shape);
            const std::size_t h = shape.find(u'H');
            t->variants.push_back({&row, number, cc, ShapeLength(shape, cc), h});
        }
    if (t->variants.size() > 128) std::abort();  // the masks hold 128 variants
    for (std::size_t j = 0; j < kMaxSpan; ++j)
        for (unsigned u = 0; u <= kThaiBlock; ++u)
            for (std::size_t v = 0; v < t->variants.size(); ++v)
                if (t->variants[v].k <= j) t->allow[j][u].Set(static_cast<unsigned>(v));
    for (std::size_t v = 0; v < t->variants.size(); ++v) {
        const Variant& var = t->variants[v];
        std::size_t j = 0;
        for (char16_t tok : std::u16string_view(var.row->shape)) {
            const int spans = (tok == u'H' && var.cc) ? 2 : 1;
            for (int side = 0; side < spans; ++side, ++j) {
                const Bits128 set = TokenSet(tok, var.cc, spans == 2 ? side : -1);
                for (unsigned u = 0; u < kThaiBlock; ++u)
                    if (set.Test(u)) t->allow[j][u].Set(static_cast<unsigned>(v));
            }
        }
    }
    for (std::size_t n = 0; n <= kMaxSpan; ++n)
        for (std::size_t v = 0; v < t->variants.size(); ++v)
            if (t->variants[v].k <= n) t->fitsIn[n].Set(static_cast<unsigned>(v));
    return t;
}

// `leadingVowel`: the syllable starts with a leading vowel, so the two characters that must
// remain are counted after it.
bool MatchTable(const CompiledTable& table, bool leadingVowel, const std::u16string& s1, int dn,
                SyllableMatch& out, const YomiOptions& opt) {
    const std::size_t len = s1.size();
    if (dn < 1 || static_cast<std::size_t>(dn) > len) return false;
    const std::size_t i0 = static_cast<std::size_t>(dn) - 1;
    const std::size_t n = len - static_cast<std::size_t>(dn);  // characters after the position
    if ((leadingVowel ? n : n + 1) < 2) return false;

    const std::u16string_view s(s1);
    // Rows that need more characters than remain are out; so is any row a character excludes.
    Bits128 cand = table.fitsIn[std::min(n, kMaxSpan)];
    for (std::size_t j = 0; j < kMaxSpan && i0 + j < len; ++j) {
        const unsigned u = static_cast<unsigned>(s[i0 + j]) - 0x0E00u;
        const Bits128& a = table.allow[j][u < kThaiBlock ? u : kThaiBlock];
        cand.w[0] &= a.w[0];
        cand.w[1] &= a.w[1];
    }
    for (int half = 0; half < 2; ++half) {
        for (std::uint64_t bits = cand.w[half]; bits != 0; bits &= bits - 1) {
            const Variant& v = table.variants[half * 64 + std::countr_zero(bits)];
            Fit fit;
            if (!FitShape(s, i0, *v.row, v.cc, fit)) continue;
            // A sign that belongs to the last letter means this shape ends too early.
            if (IsDependent(s.substr(i0 + v.k, 1))) continue;
            Produce(s, i0, v.k, v.number, *v.row, fit, out, opt);
            return true;
        }
    }
    return false;
}

const CompiledTable& Compiled(int which) {
    static const std::unique_ptr<CompiledTable> tables[5] = {Compile(kHcon), Compile(k1ee), Compile(k2ee),
                                                             Compile(kOo), Compile(kAi)};
    return *tables[which];
}

}  // namespace

bool Matching_hcon(const std::u16string& s1, int dn, SyllableMatch& out, const YomiOptions& opt) {
    return MatchTable(Compiled(0), false, s1, dn, out, opt);
}

bool Matching_1ee(const std::u16string& s1, int dn, SyllableMatch& out, const YomiOptions& opt) {
    return MatchTable(Compiled(1), true, s1, dn, out, opt);
}

bool Matching_2ee(const std::u16string& s1, int dn, SyllableMatch& out, const YomiOptions& opt) {
    return MatchTable(Compiled(2), true, s1, dn, out, opt);
}

bool Matching_oo(const std::u16string& s1, int dn, SyllableMatch& out, const YomiOptions& opt) {
    return MatchTable(Compiled(3), true, s1, dn, out, opt);
}

bool Matching_ai(const std::u16string& s1, int dn, SyllableMatch& out, const YomiOptions& opt) {
    return MatchTable(Compiled(4), true, s1, dn, out, opt);
}

}  // namespace quillora::yomi
