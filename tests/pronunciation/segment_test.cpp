// Cutters, series collapse, fixed words, word-list matching and the run converter.
#include "pronunciation/engine/segment.h"

#include "yomi_test_util.h"

#include "pronunciation/engine/notation.h"

#include <gtest/gtest.h>

#include <random>

using namespace quillora::yomi;
using yomi_test::U8;

namespace {

TEST(Segment, ReplaceStrChkStopsBeforeDependentSign) {
    struct {
        std::u16string text, expect;
    } cases[] = {
        {u"กากา", u" กา  กา "},   {u"กาิกา", u"กาิกา"},  // first occurrence followed by ิ: nothing replaced
        {u"กากาิกา", u" กา กาิกา"},                      // stops at the second; the third stays
        {u"กา", u" กา "},                              // the end of the text is not a dependent sign
        {u"ขข", u"ขข"},
    };
    for (const auto& c : cases) {
        std::u16string s = c.text;
        ReplaceStrChk(s, u"กา", u" กา ");
        EXPECT_EQ(U8(s), U8(c.expect)) << U8(c.text);
    }
}

TEST(Segment, SeriesCollapse) {
    struct {
        std::u16string text, expect;
        bool changed;
    } cases[] = {
        {u"กกกก ", u"ก    ", true},                           // k = 4: the first, then three spaces
        {u"กกก", u"ก  ", true},       {u"กก", u"กก", false},  // a pair stays
        {u"มมม", u"มมม", false},                              // ม and บ never collapse
        {u"บบบบ", u"บบบบ", false},    {u"าาาข", u"า  ข", true},
        {u"กกกขขข", u"ก  ข  ", true}, {u"    ", u"    ", false},  // spaces collapse into the same spaces
    };
    for (const auto& c : cases) {
        bool changed = false;
        EXPECT_EQ(U8(func_Series(c.text, changed)), U8(c.expect)) << U8(c.text);
        EXPECT_EQ(changed, c.changed) << U8(c.text);
    }
}

TEST(Segment, CutListsApplyInFileOrder) {
    // pre-cut: flag "1" and a non-empty word; two fields are enough
    auto pre = ParsePrecut({u"1,ไป", u"0,มา", u"1,", u"ไม่มีธง"});
    EXPECT_EQ(U8(func_PreCut(u"ไปมาไป ", pre)), U8(u" ไป มา ไป  "));

    // consonant-sequence cut: all "1" lines (both sides) before all "2" lines (before only)
    auto seq = ParsePreCut2({u"2,ทร", u"1,กร", u"3,ขร"});
    EXPECT_EQ(U8(func_PreCut2(u"xกรทรขร", seq)), U8(u"x กร  ทรขร"));

    // mid-cut: field 1 becomes space + field 2 + space
    auto mid = ParseMidCut({u"1,ตากลม,\"ตาก ลม\"", u"1,ตาก"});
    EXPECT_EQ(U8(func_MidCut(u"ตากลม ", mid)), U8(u" ตาก ลม  "));

    // A later line may cut inside what an earlier line surrounded with spaces.
    auto nested = ParsePrecut({u"1,ไปมา", u"1,มา"});
    EXPECT_EQ(U8(func_PreCut(u"ไปมา", nested)), U8(u" ไป มา  "));

    // A mid-cut line that writes other letters can create a word for a later line.
    auto rewrite = ParseMidCut({u"1,กข,คง", u"1,คง,X"});
    EXPECT_EQ(U8(func_MidCut(u"กข", rewrite)), U8(u"  X  "));
}

// The cutters skip lines whose word does not occur; the result must be exactly that of
// applying every line in file order. Random lists over a tiny alphabet (so words do occur),
// with words holding spaces and mid-cut lines that write other letters.
TEST(Segment, CuttersEqualTheLineByLineProcedure) {
    std::mt19937 rng(99);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const char16_t alphabet[] = {u'\u0E01', u'\u0E32', u'\u0E19', u'\u0E48', u' '};
    auto word = [&](int maxLen) {
        std::u16string w;
        for (int n = pick(1, maxLen); n > 0; --n) w.push_back(alphabet[pick(0, 4)]);
        return w;
    };
    auto quoted = [](const std::u16string& w) { return u"\"" + w + u"\""; };
    for (int round = 0; round < 1500; ++round) {
        std::vector<std::u16string> pre, mid, ext;
        for (int i = pick(0, 8); i > 0; --i) pre.push_back(u"1," + quoted(word(3)));
        for (int i = pick(0, 8); i > 0; --i) mid.push_back(u"1," + quoted(word(3)) + u"," + quoted(word(4)));
        // Mid-cut lines that only put blanks inside their word.
        for (int i = pick(0, 4); i > 0; --i) {
            const std::u16string w = word(4);
            std::u16string rep = w;
            rep.insert(rep.begin() + pick(0, static_cast<int>(w.size())), u' ');
            mid.push_back(u"1," + quoted(w) + u"," + quoted(rep));
        }
        std::vector<std::u16string> ext2;
        for (int i = pick(0, 8); i > 0; --i) ext.push_back(u"1," + quoted(word(3)) + u",i,k");
        for (int i = pick(0, 8); i > 0; --i) ext2.push_back(u"1," + quoted(word(3)) + u",i,k");
        const std::u16string text = word(pick(1, 60)) + u" ";

        auto preList = ParsePrecut(pre);
        auto midList = ParseMidCut(mid);
        auto extList = ParseWordList(ext);
        std::u16string naivePre = text, naiveMid = text, naiveExt = text;
        for (const auto& e : preList.entries) ReplaceStr(naivePre, e.word, e.rep);
        for (const auto& e : midList.entries) ReplaceStr(naiveMid, e.word, e.rep);
        for (const auto& e : extList.external.entries) ReplaceStrChk(naiveExt, e.word, e.rep);
        ASSERT_EQ(U8(func_PreCut(text, preList)), U8(naivePre)) << "round " << round;
        ASSERT_EQ(U8(func_MidCut(text, midList)), U8(naiveMid)) << "round " << round;
        ASSERT_EQ(U8(func_ExCore(extList, text)), U8(naiveExt)) << "round " << round;
        // Two lists of the external cut, their words found together through the merged trie.
        std::array<std::shared_ptr<const WordList>, 9> scan;
        scan[0] = std::make_shared<const WordList>(ParseWordList(ext));
        scan[4] = std::make_shared<const WordList>(ParseWordList(ext2));
        TableCache cache;
        const auto merged = cache.Merged(scan);
        std::array<const WordList*, 8> lists{};
        lists[3] = scan[0].get();  // mokuon, then overTwo (external-cut order)
        lists[4] = scan[4].get();
        std::u16string naiveBoth = text;
        for (const WordList* l : {scan[0].get(), scan[4].get()})
            for (const auto& e : l->external.entries) ReplaceStrChk(naiveBoth, e.word, e.rep);
        ASSERT_EQ(U8(func_External(text, lists, *merged)), U8(naiveBoth)) << "round " << round;
        ASSERT_EQ(U8(func_External(text, lists)), U8(naiveBoth)) << "round " << round;
    }
}

TEST(Segment, ExternalCutUsesFlaggedWordsAndStopsAtDependentSigns) {
    auto list = ParseWordList({u"1,กา,ka,カ", u"0,ขา,kha,カ", u"1,มา"});
    // "มา" has two fields: not a word of the list at all; "ขา" has flag 0: scan only.
    EXPECT_EQ(U8(func_ExCore(list, u"กาขามา")), U8(u" กา ขามา"));
    EXPECT_EQ(U8(func_ExCore(list, u"กา่กา")), U8(u"กา่กา"));
    std::array<const WordList*, 8> lists{};
    lists[7] = &list;  // extract.txt: cut even though DoExtractFlg only governs the scan
    EXPECT_EQ(U8(func_External(u"กา", lists)), U8(u" กา "));
}

TEST(Segment, FixedWords) {
    struct {
        std::u16string text;
        int rule, cnt;
        std::u16string ipa, kana;
    } cases[] = {
        {u"อย่างไร", 301, 5, u"ya\u0300a\u03A6G", u"ヤー\u03A6ング_"},
        {u"อย่า ", 302, 4, u"ya\u0300a", u"ヤー_"},
        {u"อยาก", 303, 4, u"ya\u0300ak", u"ヤー\u03A6ク_"},
        {u"อยู่", 304, 4, u"yu\u0300u", u"ユー_"},
        {u"ก็", 305, 2, u"k\u0254\u0302\u0254", u"ゴー↘"},
        {u"ไทย", 306, 3, u"tha\u03A6Y", u"タ\u03A6イ"},
    };
    for (const auto& c : cases) {
        SyllableMatch m;
        ASSERT_TRUE(Matching_oy(c.text, 1, m)) << U8(c.text);
        EXPECT_EQ(m.rule, c.rule);
        EXPECT_EQ(m.cnt, c.cnt);
        EXPECT_EQ(U8(m.ipa), U8(c.ipa));
        EXPECT_EQ(U8(m.kana), U8(c.kana));
    }
    SyllableMatch m;
    EXPECT_TRUE(Matching_oy(u"xอยู่", 2, m));
    EXPECT_FALSE(Matching_oy(u"อย", 1, m));
    EXPECT_FALSE(Matching_oy(u"ก", 2, m));
}

TEST(Segment, WordListMatching) {
    // Within a list the earlier line wins, not the longer word.
    auto shortFirst = ParseWordList({u"1,กา,a,ア", u"1,กาน,b,イ"});
    auto longFirst = ParseWordList({u"1,กาน,b,イ", u"1,กา,a,ア", u"1,กา,dup,ウ"});
    SyllableMatch m;
    ASSERT_TRUE(Matching_Special(shortFirst, 550, u"กาน ", 1, m));
    EXPECT_EQ(m.cnt, 2);
    EXPECT_EQ(m.ipa, u"a");
    EXPECT_EQ(m.rule, 550);
    ASSERT_TRUE(Matching_Special(longFirst, 550, u"กาน ", 1, m));
    EXPECT_EQ(m.cnt, 3);
    EXPECT_EQ(m.kana, u"イ");
    // Followed by a dependent sign: the longer entry is refused, the shorter one taken.
    ASSERT_TRUE(Matching_Special(longFirst, 550, u"กาน่ ", 1, m));
    EXPECT_EQ(m.ipa, u"a");  // first line with the word "กา"
    EXPECT_FALSE(Matching_Special(longFirst, 550, u"กา่", 1, m));
    // At least two characters from the position to the end.
    EXPECT_FALSE(Matching_Special(ParseWordList({u"1,ก,k,カ"}), 500, u"xก", 2, m));
    EXPECT_TRUE(Matching_Special(ParseWordList({u"1,ก,k,カ"}), 500, u"ก ", 1, m));
}

// Word-list lookup against the plain reading of the rule: the first line, in file order, whose
// word stands at the position and is not followed by a dependent sign.
TEST(Segment, WordListMatchingEqualsFirstLineInFileOrder) {
    std::mt19937 rng(3);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const char16_t alphabet[] = {u'\u0E01', u'\u0E32', u'\u0E48', u'\u0E19'};
    auto word = [&](int maxLen) {
        std::u16string w;
        for (int n = pick(1, maxLen); n > 0; --n) w.push_back(alphabet[pick(0, 3)]);
        return w;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::u16string> lines;
        for (int i = pick(1, 8); i > 0; --i)
            lines.push_back(u"1," + word(4) + u",ipa" + std::u16string(1, u'0' + i) + u",k");
        const auto list = ParseWordList(lines);
        const std::u16string text = word(12) + u" ";
        for (int dn = 1; dn <= static_cast<int>(text.size()); ++dn) {
            int expect = -1;
            if (dn + 1 <= static_cast<int>(text.size())) {
                for (std::size_t k = 0; k < list.scan.size() && expect < 0; ++k) {
                    const auto& w = list.scan[k].word;
                    if (text.compare(dn - 1, w.size(), w) != 0 || dn - 1 + w.size() > text.size()) continue;
                    if (IsDependent(std::u16string_view(text).substr(dn - 1 + w.size(), 1))) continue;
                    expect = static_cast<int>(k);
                }
            }
            SyllableMatch m;
            const bool hit = Matching_Special(list, 510, text, dn, m);
            ASSERT_EQ(hit, expect >= 0) << "round " << round << " at " << dn;
            if (hit) {
                ASSERT_EQ(m.ipa, list.scan[expect].ipa) << "round " << round << " at " << dn;
                ASSERT_EQ(m.cnt, static_cast<int>(list.scan[expect].word.size()));
            }
        }
    }
}

TEST(Segment, ScannerUsesListsInScanOrder) {
    auto foreign = ParseWordList({u"1,กาน,foreign,フォ"});
    auto moku = ParseWordList({u"1,กาน,moku,モク"});
    auto extract = ParseWordList({u"1,ขาน,extract,エク"});
    RunTables t;
    t.scan[2] = &foreign;
    t.scan[0] = &moku;
    t.scan[kExtractScanIndex] = &extract;
    YomiOptions opt;
    RunResult r;
    func_Kiru(u"กาน ขาน ", r, opt, t);
    EXPECT_EQ(U8(r.ipa), " moku extract");
    EXPECT_EQ(U8(r.pat), " 500 570");
    opt.DoExtractFlg = false;
    RunResult r2;
    func_Kiru(u"ขาน ", r2, opt, t);
    EXPECT_EQ(r2.pat.find(u"570"), std::u16string::npos);
    opt.UseFilesFlg = false;
    RunResult r3;
    func_Kiru(u"กาน ", r3, opt, t);
    EXPECT_EQ(r3.pat.find(u"500"), std::u16string::npos);
}

TEST(Segment, ConvNormThaiSingleConsonant) {
    YomiOptions opt;
    RunTables t;
    auto n = ConvNormThai(u"ณ", opt, t);
    EXPECT_EQ(U8(n.ipa), U8(u"na\u0301\u0294"));
    EXPECT_EQ(U8(n.kana), U8(u"ナッ¯"));
    EXPECT_EQ(n.pat, u"600");
    EXPECT_FALSE(n.unread);
    auto k = ConvNormThai(u"ข", opt, t);
    EXPECT_EQ(k.thai, u"ข");
    EXPECT_EQ(k.ipa, u"");
    EXPECT_EQ(k.kana, u"");
    EXPECT_EQ(k.pat, u"600");
    EXPECT_TRUE(k.unread);
    // A lone non-consonant letter goes through the scanner and reads nothing.
    auto d = ConvNormThai(u"ฃ", opt, t);
    EXPECT_EQ(d.thai, u"");
    EXPECT_EQ(d.pat, u"");
}

TEST(Segment, AddWordKanaSeparators) {
    YomiOptions opt;
    RunResult r;
    SyllableMatch a{u"ก", 1, 186, u"kaa", u"ガ・ー", {}};
    addWord(a, r, opt);
    addWord(a, r, opt);
    EXPECT_EQ(U8(r.kana), U8(u"ガー ガー"));
    EXPECT_EQ(U8(r.ipa), " kaa kaa");
    EXPECT_EQ(U8(r.pat), " 186 186");
    opt.RemNakaTenFlg = false;
    RunResult s;
    addWord(a, s, opt);
    addWord(a, s, opt);
    EXPECT_EQ(U8(s.kana), U8(u"ガ・ー・ガ・ー"));
}

}  // namespace
