// The three steps of the hiragana-to-Thai tool on small tables written per test, and the
// shipped tables on the whole syllabary and on a list of common names.
#include "kana_tool/core/kana_conv.h"
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

namespace quillora::kana {
namespace {

namespace fs = std::filesystem;
using text::ToUtf8;

class TempTables {
public:
    TempTables() {
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("quillora-kana-test-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                std::to_string(counter++));
        fs::create_directories(dir_);
    }
    ~TempTables() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Writes a table as UTF-8 with BOM.
    void Write(const char* name, std::string_view content) {
        std::ofstream(dir_ / name, std::ios::binary) << "\xEF\xBB\xBF" << content;
    }
    KanaFiles files() const { return KanaFilesIn(dir_); }

private:
    fs::path dir_;
};

std::string Rome(const TempTables& t, std::u16string_view in, const ConfirmFn& confirm = nullptr) {
    return ToUtf8(GetKanaToRome(in, t.files(), confirm));
}

TEST(KanaConv, Step1LongestKeyWordBreaksAndParticles) {
    TempTables t;
    t.Write("kana_rome.txt", "か,ka\nきょ,kyo\nき,ki\nは,ha\n\"は\u3000\",wa\nう,u\n");
    // The two-character key wins over its first character; a blank or U+3000 is a word break;
    // は before U+3000 is the particle and keeps its break; unknown characters pass through.
    EXPECT_EQ(Rome(t, u"きょか き"), "kyo ka $SP$ ki");
    EXPECT_EQ(Rome(t, u"かは\u3000うは"), "ka wa $SP$ u ha");
    EXPECT_EQ(Rome(t, u"かX"), "ka X");
    EXPECT_EQ(Rome(t, u""), "");
}

TEST(KanaConv, Step1RecordWithEmptyKeyIsSkipped) {
    TempTables t;
    // An empty key would match everywhere without consuming anything.
    t.Write("kana_rome.txt", "\"\",zz\nか,ka\n");
    t.Write("n_special.txt", "\"\",$E$,x,empty\n");
    int asked = 0;
    EXPECT_EQ(Rome(t, u"かか", [&](const std::u16string&) { return ++asked, true; }), "ka ka");
    EXPECT_EQ(asked, 0);
}

TEST(KanaConv, SpecialPhrasesAskOncePerRecordAndTravelToStep3) {
    TempTables t;
    t.Write("kana_rome.txt", "と,to\nう,u\nきょ,kyo\nい,i\n");
    t.Write("rome_ipa.txt", "to,to\nu,u\nkyo,kyo\ni,i\n");
    t.Write("ipa_thai.txt", "to,โตะ\nu,อุ\nkyo,เกียว\ni,อิ\n");
    t.Write("n_special.txt",
            "とうきょう,$TOKYO$,โตเกียว,地名「東京」ですか？\n"
            "きょう,$KYO$,เคียว,「今日」ですか？\n"
            "ない,$NAI$,ไน,hit?\n");
    std::vector<std::string> questions;
    auto answer = [&](bool yes) {
        return [&questions, yes](const std::u16string& q) {
            questions.push_back(ToUtf8(q));
            return yes;
        };
    };
    EXPECT_EQ(Rome(t, u"いとうきょう", answer(false)), "i to u kyo u");
    // Records are asked in list order: the file's lines in reverse.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0],
              "定型語句、固有名詞データにある「きょう」がヒットしました。これは「今日」ですか？");
    EXPECT_EQ(questions[1],
              "定型語句、固有名詞データにある「とうきょう」がヒットしました。これは地名「東京」ですか？");

    questions.clear();
    const std::u16string rome = GetKanaToRome(u"いとうきょう い", t.files(), answer(true));
    EXPECT_EQ(ToUtf8(rome), "i $TOKYO$ $SP$ i");
    const std::u16string ipa = GetRomeToIPA(rome, t.files(), true);
    EXPECT_EQ(ToUtf8(ipa), "i $TOKYO$ $SP$ i");
    const ThaiResult thai = GetIPAToThai(ipa, t.files());
    EXPECT_EQ(ToUtf8(thai.thai), "อิโตเกียว อิ");
    EXPECT_EQ(thai.dropped, 0);
}

TEST(KanaConv, Step2GeminatesAndLongVowels) {
    TempTables t;
    t.Write("rome_ipa.txt", "ka,ka\nta,ta\nho?,ho?\nsa,sa\nma,ma\nkoo,koo\nbe,be\n");
    struct Case {
        const char16_t* in;
        bool ao;
        const char* out;
    };
    const Case cases[] = {
        // a and o of non-final syllables lengthen; word-final syllables and long ones stay
        {u"ka ta $SP$ ka", true, "kaa ta $SP$ ka"},
        {u"ka ta $SP$ ka", false, "ka ta $SP$ ka"},
        {u"koo ka", true, "koo ka"},
        // a geminate takes the next sound: s -> t, k -> k, b -> p, m keeps "?"
        {u"ho? sa", false, "hot sa"},
        {u"ho? ka", false, "hok ka"},
        {u"ho? be", false, "hop be"},
        {u"ho? ma", false, "ho? ma"},
        {u"ka ho?", false, "ka ho?"},
        // unknown romaji passes unchanged; phrase tokens are copied
        {u"xyz $P$ ka", true, "xyz $P$ ka"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.in));
        EXPECT_EQ(ToUtf8(GetRomeToIPA(c.in, t.files(), c.ao)), c.out);
    }
}

TEST(KanaConv, Step2WordPositionReadings) {
    TempTables t;
    t.Write("rome_ipa.txt", "ka,ka\n^ka,kha\nke,ke\nke^,keʔ\n^ke^,kheʔ\n");
    EXPECT_EQ(ToUtf8(GetRomeToIPA(u"ka ka $SP$ ke ka ke $SP$ ke", t.files(), false)),
              "kha ka $SP$ ke ka keʔ $SP$ kheʔ");
}

TEST(KanaConv, Step3DropsAndCountsUnknownTokens) {
    TempTables t;
    t.Write("ipa_thai.txt", "ka,กะ\nkaa,กา\n");
    const ThaiResult r = GetIPAToThai(u"kaa ka zz $SP$ ka qq", t.files());
    EXPECT_EQ(ToUtf8(r.thai), "กากะ กะ");
    EXPECT_EQ(r.dropped, 2);
    ASSERT_EQ(r.droppedTokens.size(), 2u);
    EXPECT_EQ(ToUtf8(r.droppedTokens[1]), "qq");
}

TEST(KanaConv, MissingTables) {
    TempTables t;  // no table at all
    EXPECT_EQ(Rome(t, u"か き"), "か $SP$ き");
    EXPECT_EQ(ToUtf8(GetRomeToIPA(u"ka", t.files(), true)), "");
    const ThaiResult r = GetIPAToThai(u"ka $P$ $SP$ ki", t.files());
    EXPECT_EQ(ToUtf8(r.thai), "");
    EXPECT_EQ(r.dropped, 3);
}

TEST(KanaConv, ReplaceStrAllowsTheReplacementToHoldTheText) {
    std::u16string s = u"a-a-a";
    ReplaceStr(s, u"a", u"aa");
    EXPECT_EQ(s, u"aa-aa-aa");
    ReplaceStr(s, u"-", u"");
    EXPECT_EQ(s, u"aaaaaa");
    ReplaceStr(s, u"", u"x");
    EXPECT_EQ(s, u"aaaaaa");
}

// ---- the shipped tables ----------------------------------------------------------------------

KanaFiles Shipped() { return KanaFilesIn(fs::path(QUILLORA_SOURCE_DIR) / "data" / "Tbl"); }

struct Converted {
    std::u16string rome, ipa;
    ThaiResult thai;
};
Converted Convert(std::u16string_view kana, const KanaTables& f) {
    Converted c;
    c.rome = GetKanaToRome(kana, f, nullptr);
    c.ipa = GetRomeToIPA(c.rome, f, true);
    c.thai = GetIPAToThai(c.ipa, f);
    return c;
}

bool AllThai(std::u16string_view s) {
    for (char16_t ch : s)
        if (!(ch >= 0x0E01 && ch <= 0x0E5B) && ch != u' ') return false;
    return !s.empty();
}

TEST(KanaShippedTables, EveryHiraganaReachesThai) {
    const KanaTables f = KanaTables::Load(Shipped());
    // Every hiragana letter alone, after か (medial), and before ん, っ and the long mark.
    for (char16_t c = 0x3041; c <= 0x3096; ++c) {
        const std::u16string k(1, c);
        for (const std::u16string& in : {k, u"か" + k, u"か" + k + u"ん", u"か" + k + u"っか", k + u"ーか"}) {
            if (c == u'っ' && in == k) continue;  // a lone small tsu has no sound of its own
            SCOPED_TRACE(ToUtf8(in));
            const Converted r = Convert(in, f);
            EXPECT_EQ(r.thai.dropped, 0) << ToUtf8(r.ipa) << " from " << ToUtf8(r.rome);
            EXPECT_TRUE(AllThai(r.thai.thai)) << ToUtf8(r.thai.thai);
        }
    }
}

TEST(KanaShippedTables, RulesOfTheThaiConventions) {
    KanaFiles f = Shipped();
    f.nSpecial = fs::path();  // the rules alone
    struct Case {
        const char16_t* kana;
        const char* thai;
    };
    const Case cases[] = {
        {u"たなか", "ทานากะ"},      // initial t aspirated, medial k plain, non-final a long
        {u"かまくら", "คามากุระ"},   // initial k aspirated
        {u"ながの", "นางาโนะ"},     // medial g is ง, final o short
        {u"ぎんざ", "กินซะ"},        // initial g is ก
        {u"てんぷら", "เทมปุระ"},    // ん before p is ม
        {u"しんぶん", "ชิมบุน"},      // ん before b is ม, final ん น
        {u"さっぽろ", "ซัปโปโระ"},   // っ closes with ป
        {u"にっこう", "นิกโก"},      // っ closes with ก, long o
        {u"まつもと", "มัตสึโมโตะ"},  // つ after a syllable closes it with ต
        {u"あべ", "อาเบะ"},         // word-final e is closed
        {u"まえだ", "มาเอดะ"},      // medial e is not
        {u"せんだい", "เซนได"},     // ai is ไ-
        {u"すずき\u3000はなこ", "ซุซุกิ ฮานาโกะ"},
        {u"これは\u3000ぺん", "โคเรวะ เพน"},  // particle は before U+3000 is wa
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.kana));
        EXPECT_EQ(ToUtf8(Convert(c.kana, KanaTables::Load(f)).thai.thai), c.thai);
    }
}

// The list of common names (fixture) with the spellings usually seen; the rules follow the
// published conventions, which differ from some usual spellings, and n_special.txt holds the
// established ones. The floors guard against the tables getting worse.
TEST(KanaShippedTables, CommonNamesScore) {
    std::ifstream in(fs::path(QUILLORA_TEST_DIR) / "fixtures" / "names.tsv");
    const KanaTables full = KanaTables::Load(Shipped());
    KanaFiles noSpecials = Shipped();
    noSpecials.nSpecial = fs::path();
    const KanaTables rulesOnly = KanaTables::Load(noSpecials);
    int total = 0, withSpecials = 0, byRules = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::u16string kana = text::FromUtf8(line.substr(0, tab));
        const std::string want = line.substr(tab + 1);
        ++total;
        if (ToUtf8(Convert(kana, full).thai.thai) == want) ++withSpecials;
        if (ToUtf8(Convert(kana, rulesOnly).thai.thai) == want) ++byRules;
    }
    std::printf("common names: %d/%d with n_special.txt, %d/%d by the rules alone\n", withSpecials, total,
                byRules, total);
    EXPECT_EQ(total, 60);
    EXPECT_GE(withSpecials, 47);
    EXPECT_GE(byRules, 33);
}

}  // namespace
}  // namespace quillora::kana
