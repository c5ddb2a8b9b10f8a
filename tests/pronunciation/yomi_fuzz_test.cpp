// A long random run through the whole engine: random UTF-16 text (mostly Thai, spaces,
// quotes, digits and the engine's own code characters), random options, random word lists
// with awkward lines. Nothing may crash, hang or trip the sanitizers, and the invariants
// every result keeps must hold. Kept short enough for the sanitizer build.
#include "pronunciation/engine/yomi.h"

#include "yomi_test_util.h"

#include <gtest/gtest.h>

#include <random>

using namespace quillora::yomi;
using yomi_test::TempDir;
using yomi_test::U8;
using yomi_test::WriteUtf16;

namespace {

// Wraps mt19937 with a fixed seed, so a failing run repeats exactly. Every draw goes through Int.
class Gen {
public:
    explicit Gen(std::uint32_t seed) : rng_(seed) {}
    // Both bounds are inclusive.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Coin() { return Int(0, 1) == 1; }

    // A draw k in 0..99 picks the kind. 0–69 gives a Thai block letter (70%), 70–77 a Thai digit
    // (8%), 78–95 one of the specials (18%; the space is listed twice, doubling its weight) and
    // 96–99 any non-zero unit (4%). The specials include lone surrogates.
    char16_t Char() {
        static const char16_t specials[] = {u' ',
                                            u' ',
                                            u'"',
                                            u'\u2016',
                                            u'\u03A6',
                                            u'Z',
                                            u'S',
                                            u'P',
                                            u'\u2055',
                                            u',',
                                            u'.',
                                            u'\t',
                                            u'\n',
                                            u'\uE000',
                                            static_cast<char16_t>(0xD800),
                                            static_cast<char16_t>(0xDC00),
                                            u'\uFFFD',
                                            u'a',
                                            u'1'};
        int k = Int(0, 99);
        if (k < 70) return static_cast<char16_t>(Int(0x0E01, 0x0E5B));  // Thai block
        if (k < 78) return static_cast<char16_t>(Int(0x0E50, 0x0E59));  // Thai digits
        if (k < 96) return specials[Int(0, static_cast<int>(std::size(specials)) - 1)];
        // The lower bound 1 means no NUL unit is ever drawn.
        return static_cast<char16_t>(Int(1, 0xFFFF));
    }
    std::u16string Text(int maxLen) {
        std::u16string s;
        // The length may be 0, so empty input is tried too.
        int n = Int(0, maxLen);
        for (int i = 0; i < n; ++i) s.push_back(Char());
        return s;
    }
    // A piece of Thai from a small alphabet, so list words really occur in the text.
    std::u16string Word() {
        static const char16_t letters[] = {u'\u0E01', u'\u0E32', u'\u0E19', u'\u0E21', u'\u0E48',
                                           u'\u0E40', u'\u0E22', u'\u0E2D', u' ',      u'\u0E34'};
        std::u16string s;
        // Zero to four letters: the empty word is possible.
        int n = Int(0, 4);
        for (int i = 0; i < n; ++i) s.push_back(letters[Int(0, static_cast<int>(std::size(letters)) - 1)]);
        return s;
    }
    // The field is empty 1 time in 6, a quoted word 1 in 6, a Φ-led word 1 in 6, and a plain word
    // in the other half.
    std::u16string Field() {
        std::u16string f;
        switch (Int(0, 5)) {
        case 0: break;
        case 1:
            f.push_back(u'"');
            f.append(Word());
            f.push_back(u'"');
            break;
        case 2:
            f.push_back(u'\u03A6');
            f.append(Word());
            break;
        default: f = Word(); break;
        }
        return f;
    }
    std::u16string Line() {
        // The flag is "2" with chance 1/5, else "0" with 1/6 of the rest (about 0.13), else "1"
        // (about 0.67).
        std::u16string flag = Int(0, 4) == 0 ? u"2" : (Int(0, 5) == 0 ? u"0" : u"1");
        std::u16string line = flag;
        int fields = Int(0, 7);
        for (int i = 0; i < fields; ++i) {
            // One separator in seven is a space instead of a comma, which gives misshapen lines.
            line.push_back(Int(0, 6) == 0 ? u' ' : u',');
            line.append(Field());
        }
        return line;
    }
    // Each of the 18 flags is a coin flip, UseFilesFlg included, so the lists are sometimes not
    // used at all.
    YomiOptions Options() {
        YomiOptions o;
        for (bool* f : {&o.BarUFlg, &o.EndOFlg, &o.EndIFlg, &o.LengthMarkFlg, &o.ArrowFlg, &o.RemNakaTenFlg,
                        &o.KanaDiFlg, &o.KanaHeadNgFlg, &o.KanaEndNgFlg, &o.TsuToFlg, &o.FinalSmallFlg,
                        &o.ShortPlainFlg, &o.UseFilesFlg, &o.DoPreCutFlg, &o.DoSeqConsFlg, &o.DoMidCutFlg,
                        &o.DoExtractFlg, &o.AbbreSkipFlg})
            *f = Coin();
        return o;
    }

private:
    std::mt19937 rng_;
};

const char* const kFiles[] = {"precut.txt",       "preCut2.txt",     "tokuSpecial.txt", "mokuon.txt",
                              "overTwo.txt",      "longToShort.txt", "shortToLong.txt", "doubleRead.txt",
                              "abbreviation.txt", "midCut.txt",      "foreign.txt",     "extract.txt",
                              "lastWord.txt",     "thaiNumber.txt"};

// Each table is removed with chance 1/6, otherwise rewritten with 0 to 12 random lines. Across
// rounds the folder thus holds missing, empty and changed files. Removing a file that is already
// absent returns false and does not throw.
void WriteRandomTables(Gen& g, const std::filesystem::path& dir) {
    for (const char* name : kFiles) {
        if (g.Int(0, 5) == 0) {
            std::filesystem::remove(dir / name);
            continue;
        }
        std::vector<std::u16string> lines;
        int n = g.Int(0, 12);
        for (int i = 0; i < n; ++i) lines.push_back(g.Line());
        WriteUtf16(dir / name, lines);
    }
}

// allPat must start with a space and hold only spaces and digits; the colour must be one of three.
void CheckInvariants(const std::u16string& in, const YomiOptions& opt, const YomiResult& r) {
    // One pattern number per syllable, each after a space.
    ASSERT_FALSE(r.allPat.empty());
    EXPECT_EQ(r.allPat[0], u' ');
    for (char16_t c : r.allPat) EXPECT_TRUE(c == u' ' || (c >= u'0' && c <= u'9')) << U8(r.allPat);
    // The engine's codes never leak, unless the input (or a list) wrote them.
    if (in.find(u'\u03A6') == std::u16string::npos && in.find(u'\u2016') == std::u16string::npos) {
        EXPECT_EQ(r.allThai.find(u"\u03A6Z"), std::u16string::npos);
    }
    if (!opt.LengthMarkFlg) {
        EXPECT_EQ(r.allIPA.find(u'\u02D0'), std::u16string::npos);
    }
    EXPECT_TRUE(r.yColor == kColorBlue || r.yColor == kColorRed || r.yColor == kColorYellow);
    // Yellow exactly when the abbreviation or series flag is set, in both directions.
    EXPECT_EQ(r.yColor == kColorYellow, r.AbbreFlg || r.SeriesFlg);
}

// 60 rounds of 40 inputs is 2400 texts, each converted twice. A single engine serves every call
// while the table files change under it each round.
TEST(YomiFuzz, RandomRun) {
    TempDir dir;
    Gen g(20261213);
    YomiEngine engine;
    for (int round = 0; round < 60; ++round) {
        WriteRandomTables(g, dir.path());
        for (int k = 0; k < 40; ++k) {
            const std::u16string in = g.Text(80);
            const YomiOptions opt = g.Options();
            auto r = engine.YomiConv2(in, opt, dir.path());
            CheckInvariants(in, opt, r);
            // YomiConv1 must give the same four strings as YomiConv2. The colour is not compared.
            auto lab = engine.YomiConv1(in, opt, dir.path());
            ASSERT_EQ(lab.allThai, r.allThai);
            ASSERT_EQ(lab.allKana, r.allKana);
            ASSERT_EQ(lab.allIPA, r.allIPA);
            ASSERT_EQ(lab.allPat, r.allPat);
            // The first failing input is printed and the run stops, rather than piling up
            // thousands of follow-on failures.
            if (HasFailure()) {
                ADD_FAILURE() << "input: " << U8(in);
                return;
            }
        }
    }
}

// Long input in one conversion: must come back (a quadratic step would not, in this test's
// time limit), with real word lists in place.
TEST(YomiFuzz, LongInputs) {
    // Small real tables, so that list lookups, cuts, abbreviations and Thai numbers all take part
    // in the long runs.
    TempDir dir;
    WriteUtf16(dir.path() / "mokuon.txt", {u"1,จันทร์,can,ヂャン"});
    WriteUtf16(dir.path() / "precut.txt", {u"1,มา", u"1,ไป"});
    WriteUtf16(dir.path() / "midCut.txt", {u"1,ตากลม,\"ตาก ลม\""});
    WriteUtf16(dir.path() / "abbreviation.txt", {u"1,ก.ม.,กฎหมาย"});
    WriteUtf16(dir.path() / "thaiNumber.txt", {u"1,๑,หนึ่ง,nɯŋ,ヌン,1"});
    Gen g(7);
    YomiEngine engine;
    const std::u16string pieces[] = {u"ไปมา", u"จันทร์", u"ตากลม", u"ก.ม.", u"๑", u" ",
                                     u"กกกก", u"\"",   u"abc",   u"เกา",  u"ิ",  u"ณ"};
    std::u16string joined, spaced, thaiOnly;
    // joined and spaced grow from the same pieces until joined has at least 100000 units; spaced
    // adds a space after each piece.
    while (joined.size() < 100000) {
        const auto& p = pieces[g.Int(0, static_cast<int>(std::size(pieces)) - 1)];
        joined += p;
        spaced += p + u" ";
    }
    while (thaiOnly.size() < 100000) thaiOnly += u"ภาษาไทยง่ายนิดเดียว";
    for (const auto* s : {&joined, &spaced, &thaiOnly}) {
        auto r = engine.YomiConv2(*s, YomiOptions{}, dir.path());
        // The Thai result must exceed a quarter of the input: for 100000 units, more than 25000,
        // so most of the text was not dropped.
        EXPECT_GT(r.allThai.size(), s->size() / 4);
    }
    // The masking path on the long text only has to return; its result is not checked.
    auto masked = YomiOptions{};
    masked.AbbreSkipFlg = true;
    engine.YomiConv2(joined, masked, dir.path());
    std::u16string random;
    while (random.size() < 100000) random.push_back(g.Char());
    engine.YomiConv2(random, YomiOptions{}, dir.path());
}

}  // namespace
