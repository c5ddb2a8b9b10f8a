/*
 * Builds the kana for one syllable from its head consonant, vowel and final codes, leaving "μ"-
 * and "Φ"-prefixed marks in the result; DecodeKana later turns those marks into kana according to
 * the options. GetNormalKana picks a table column from the vowel, and GetComplexKana handles the
 * six diphthongs. Both append a final from FinalKana and then the tone string unchanged, so the
 * choices the options control are made only when decoding.
 */
#include "pronunciation/engine/kana.h"

#include "pronunciation/engine/notation.h"

#include <array>
#include <cstdint>

namespace quillora::yomi {

namespace {

struct HeadRow {
    std::u16string_view head;             // a view: compared per syllable, so its length is kept
    std::array<const char16_t*, 5> kana;  // columns a, i, u, e, o
};

// The ง row gets "μン" in front of each kana when rendered (see HeadKana).
constexpr std::array<HeadRow, 32> kRows = {{
    {u"k", {u"ガ", u"ギ", u"グ", u"ゲ", u"ゴ"}},
    {u"kh", {u"カ", u"キ", u"ク", u"ケ", u"コ"}},
    {u"ΦG", {u"ガ", u"ギ", u"グ", u"ゲ", u"ゴ"}},
    {u"c", {u"μヂャ", u"μヂ", u"μヂュ", u"μヂェ", u"μヂョ"}},
    {u"ch", {u"チャ", u"チ", u"チュ", u"チェ", u"チョ"}},
    {u"s", {u"サ", u"スィ", u"ス", u"セ", u"ソ"}},
    {u"y", {u"ヤ", u"イ", u"ユ", u"イェ", u"ヨ"}},
    {u"t", {u"タ", u"ティ", u"トゥ", u"テ", u"ト"}},
    {u"th", {u"タ", u"ティ", u"トゥ", u"テ", u"ト"}},
    {u"n", {u"ナ", u"ニ", u"ヌ", u"ネ", u"ノ"}},
    {u"b", {u"バ", u"ビ", u"ブ", u"ベ", u"ボ"}},
    {u"p", {u"パ", u"ピ", u"プ", u"ペ", u"ポ"}},
    {u"ph", {u"パ", u"ピ", u"プ", u"ペ", u"ポ"}},
    {u"f", {u"ファ", u"フィ", u"フ", u"フェ", u"フォ"}},
    {u"m", {u"マ", u"ミ", u"ム", u"メ", u"モ"}},
    {u"r", {u"ラ", u"リ", u"ル", u"レ", u"ロ"}},
    {u"l", {u"ラ", u"リ", u"ル", u"レ", u"ロ"}},
    {u"h", {u"ハ", u"ヒ", u"フ", u"ヘ", u"ホ"}},
    {u"Φ?", {u"ア", u"イ", u"ウ", u"エ", u"オ"}},
    {u"kr", {u"グラ", u"グリ", u"グル", u"グレ", u"グロ"}},
    {u"kl", {u"グラ", u"グリ", u"グル", u"グレ", u"グロ"}},
    {u"khr", {u"クラ", u"クリ", u"クル", u"クレ", u"クロ"}},
    {u"khl", {u"クラ", u"クリ", u"クル", u"クレ", u"クロ"}},
    {u"tr", {u"トゥラ", u"トゥリ", u"トゥル", u"トゥレ", u"トゥロ"}},
    {u"pr", {u"プラ", u"プリ", u"プル", u"プレ", u"プロ"}},
    {u"pl", {u"プラ", u"プリ", u"プル", u"プレ", u"プロ"}},
    {u"phr", {u"プラ", u"プリ", u"プル", u"プレ", u"プロ"}},
    {u"phl", {u"プラ", u"プリ", u"プル", u"プレ", u"プロ"}},
    {u"khw", {u"クワ", u"クウィ", u"クウ", u"クウェ", u"クウォ"}},
    {u"kw", {u"グワ", u"グウィ", u"グウ", u"グウェ", u"グウォ"}},
    {u"w", {u"ワ", u"ウィ", u"ウ", u"ウェ", u"ウォ"}},
    {u"d", {u"ダ", u"ディ", u"ドゥ", u"デ", u"ド"}},
}};

enum Col { kA = 0, kI = 1, kU = 2, kE = 3, kO = 4 };

// Head kana of one column; empty for a head outside the table.
std::u16string HeadKana(std::u16string_view hcons, int col) {
    // A linear scan with whole-string comparison, so "kh" never matches the "k" row; the 32 heads
    // are all distinct.
    for (const auto& r : kRows) {
        if (hcons == r.head) {
            std::u16string s;
            // For example HeadKana(u"ΦG", kA) gives "μンガ"; DecodeKana then turns "μン" into "ン" or
            // nothing, depending on KanaHeadNgFlg.
            if (hcons == u"ΦG") s = u"μン";
            s += r.kana[col];
            return s;
        }
    }
    // An unknown head yields no head kana, but the callers still append the long mark, the final
    // and the tone.
    return {};
}

struct VowelCol {
    std::u16string_view code;
    int col;
    bool longMark;
};

// Several codes share a column; rows with longMark add "ー" after the head kana.
constexpr std::array<VowelCol, 18> kVowels = {{
    {u"a", kA, false},
    {u"aa", kA, true},
    {u"i", kI, false},
    {u"ii", kI, true},
    {u"ΦU", kU, false},
    {u"u", kU, false},
    {u"ΦA", kU, false},
    {u"ΦUΦU", kU, true},
    {u"uu", kU, true},
    {u"ΦAΦA", kU, true},
    {u"e", kE, false},
    {u"ΦE", kE, false},
    {u"ee", kE, true},
    {u"ΦEΦE", kE, true},
    {u"o", kO, false},
    {u"ΦO", kO, false},
    {u"oo", kO, true},
    {u"ΦOΦO", kO, true},
}};

std::u16string FinalKana(std::u16string_view econs, bool longVowel, bool allowU) {
    // Only a short vowel puts "ッ" before a k, t or p final: "k" gives "ッΦク" when short and "Φク"
    // when long.
    if (econs == u"k") return longVowel ? u"Φク" : u"ッΦク";
    if (econs == u"ΦG") return u"Φング";
    if (econs == u"t") return longVowel ? u"Φト" : u"ッΦト";
    if (econs == u"n") return u"ン";
    if (econs == u"p") return longVowel ? u"Φプ" : u"ッΦプ";
    if (econs == u"m") return u"Φム";
    if (econs == u"ΦY") return u"Φイ";
    if (econs == u"ΦW") return u"Φウ";
    // GetComplexKana passes false, so a "u" final adds nothing after a diphthong.
    if (econs == u"u" && allowU) return u"ウ";  // the ิว syllables
    // "Φ?" gives "ッ" whatever the vowel length; any final not listed gives nothing.
    if (econs == u"Φ?") return u"ッ";
    return {};
}

}  // namespace

std::u16string GetNormalKana(std::u16string_view hcons, std::u16string_view vowel, std::u16string_view econs,
                             std::u16string_view tone, const YomiOptions&) {
    std::u16string r;
    // The first matching code wins; a vowel missing from the table leaves no head kana.
    for (const auto& v : kVowels) {
        if (vowel == v.code) {
            r = HeadKana(hcons, v.col);
            if (v.longMark) r += u"ー";
            break;
        }
    }
    // Worked example: head "k", vowel "aa", final "k", empty tone gives "ガ" + "ー" + "Φク" = "ガーΦク".
    r += FinalKana(econs, IsLongVowel(vowel), true);
    r += tone;
    return r;
}

std::u16string GetComplexKana(std::u16string_view hcons, std::u16string_view vowel, std::u16string_view econs,
                              std::u16string_view tone, const YomiOptions&) {
    // kw borrows the khw kana in diphthongs.
    std::u16string_view head = hcons == u"kw" ? std::u16string_view(u"khw") : hcons;
    std::u16string r;
    if (vowel == u"ia") {
        r = HeadKana(head, kI) + u"Φア";
    } else if (vowel == u"iΦ:a") {
        // The "h" head with this vowel is spelled out in full instead of being taken from the
        // table.
        r = head == u"h" ? std::u16string(u"ヒィーΦア") : HeadKana(head, kI) + u"ーΦア";
    } else if (vowel == u"ΦUa") {
        r = HeadKana(head, kU) + u"Φア";
    } else if (vowel == u"ΦUΦ:a") {
        r = HeadKana(head, kU) + u"ーΦア";
    } else if (vowel == u"ua") {
        r = HeadKana(head, kU) + u"Φワ";
    } else if (vowel == u"uΦ:a") {
        r = HeadKana(head, kU) + u"ーΦワ";
    }
    r += FinalKana(econs, IsLongVowel(vowel), false);
    r += tone;
    return r;
}

bool IsLongVowel(std::u16string_view s1) {
    auto has = [&](std::u16string_view x) { return s1.find(x) != std::u16string_view::npos; };
    // Without a code only the doubled plain letters can say "long" (a syllable asks this).
    if (s1.find(u'\u03A6') == std::u16string_view::npos)
        return has(u"aa") || has(u"ii") || has(u"uu") || has(u"ee") || has(u"oo");
    for (std::u16string_view x : {u"aa", u"ii", u"ΦUΦU", u"uu", u"ee", u"ΦEΦE", u"oo", u"ΦOΦO", u"ΦAΦA"})
        if (has(x)) return true;
    // These three diphthongs contain "Φ:" yet count as short; they are checked before the general
    // "Φ:" test below, which would otherwise call them long.
    for (std::u16string_view x : {u"iΦ:a", u"uΦ:a", u"ΦUΦ:a"})
        if (has(x)) return false;
    return has(u"Φ:");
}

bool IsComplexVowel(std::u16string_view s1) {
    // These are the same six codes that GetComplexKana handles.
    return s1 == u"ia" || s1 == u"iΦ:a" || s1 == u"ΦUa" || s1 == u"ΦUΦ:a" || s1 == u"ua" || s1 == u"uΦ:a";
}

std::u16string DecodeKana(std::u16string_view s1, const YomiOptions& opt) {
    std::u16string s(s1);
    // Most codes are absent from a given text; a pass is skipped when one of its characters
    // surely is, or, for a code "Φx", when no "Φ" is followed by (a letter hashing like) x.
    // Both sets are taken again from the text after a pass that changed it.
    std::uint64_t present = 0, afterPhi = 0;
    // The low six bits act as a hash, so two different characters may share a bit. A false hit
    // costs only a needless ReplaceStr, and a character that is present always sets its bit, so no
    // pass that could match is ever skipped.
    auto bit = [](char16_t c) { return std::uint64_t{1} << (c & 63); };
    auto survey = [&] {
        present = afterPhi = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            present |= bit(s[i]);
            if (s[i] == u'\u03A6' && i + 1 < s.size()) afterPhi |= bit(s[i + 1]);
        }
    };
    survey();
    auto Pass = [&](std::u16string_view sub, std::u16string_view rep) {
        for (char16_t c : sub)
            if (!(present & bit(c))) return;
        // For example, "Φク" is skipped unless some "Φ" in the text is followed by a character
        // hashing like "ク".
        if (sub.size() >= 2 && sub[0] == u'\u03A6' && !(afterPhi & bit(sub[1]))) return;
        const std::size_t size = s.size();
        ReplaceStr(s, sub, rep);
        // A replacement of another length shows in the size; one of equal length may have been made.
        if (s.size() != size || sub.size() == rep.size()) survey();
    };
    // Order matters: "Φウ" is settled here before the final-letter passes, and "ッΦト" before "Φト".
    // With TsuToFlg off, "ッΦト" becomes "ッ"; with it on, it stays and the later pass gives "ット" or
    // "ッㇳ".
    Pass(u"μン", opt.KanaHeadNgFlg ? u"ン" : u"");
    Pass(u"Φング", opt.KanaEndNgFlg ? u"ング" : u"ン");
    Pass(u"μヂ", opt.KanaDiFlg ? u"ヂ" : u"ジ");
    // EndOFlg writes a final "Φウ" with the "オ" sound; FinalSmallFlg chooses between the small and
    // full-size kana in both cases.
    if (opt.EndOFlg) Pass(u"Φウ", opt.FinalSmallFlg ? u"ォ" : u"オ");
    else Pass(u"Φウ", opt.FinalSmallFlg ? u"ゥ" : u"ウ");
    if (!opt.TsuToFlg) Pass(u"ッΦト", u"ッ");
    if (opt.FinalSmallFlg) {
        Pass(u"Φク", u"ㇰ");
        Pass(u"Φト", u"ㇳ");
        Pass(u"Φプ", u"\u31F7\u309A");
        Pass(u"Φム", u"ㇺ");
        Pass(u"Φイ", u"ィ");
        Pass(u"Φオ", u"ォ");
        Pass(u"Φア", u"ァ");
        Pass(u"Φワ", u"ヮ");
    } else {
        Pass(u"Φク", u"ク");
        Pass(u"Φト", u"ト");
        Pass(u"Φプ", u"プ");
        Pass(u"Φム", u"ム");
        // Any "Φウ" was already replaced above, so this pass normally finds nothing.
        Pass(u"Φウ", u"ウ");
        Pass(u"Φイ", u"イ");
        Pass(u"Φオ", u"オ");
        Pass(u"Φア", u"ア");
        Pass(u"Φワ", u"ワ");
    }
    // "Φツ" becomes full-size "ツ" whatever FinalSmallFlg says.
    Pass(u"Φツ", u"ツ");
    // Unless ArrowFlg is set, the four tone marks appended by the builders are removed.
    if (!opt.ArrowFlg) {
        Pass(u"↘", u"");
        Pass(u"↗", u"");
        Pass(u"¯", u"");
        Pass(u"_", u"");
    }
    return s;
}

}  // namespace quillora::yomi
