// Table folders as a user (or an experiment in the laboratory) can make them: lines that cannot
// work are left out and reported, replacements cannot grow without bound, repeated and huge
// lines cost no more than their worth, and a file turned into a folder mid-run ends nothing.
// The random side of the same is the table fuzzer at the end.
#include "pronunciation/engine/yomi.h"

#include "yomi_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

using namespace quillora::yomi;
using yomi_test::TempDir;
using yomi_test::U8;
using yomi_test::WriteUtf16;

namespace {

// The size a result may reach for an input of `n` characters (the engine keeps its cuts and
// expansions within a small multiple of the line).
std::size_t Bound(std::size_t n) { return 100 * (n + 200); }

void ExpectBounded(const std::u16string& in, const YomiResult& r) {
    EXPECT_LE(r.allThai.size(), Bound(in.size()));
    EXPECT_LE(r.allKana.size(), Bound(in.size()));
    EXPECT_LE(r.allIPA.size(), Bound(in.size()));
}

TEST(TableFaults, UnusableWordsAreSkippedAndReported) {
    struct Case {
        std::u16string line;
        bool skipped;
        SkipReason reason;
    } cases[] = {
        {u"1,\" \",a,b", true, SkipReason::BlankWord},
        {u"1,\"\t \",a,b", true, SkipReason::BlankWord},
        {u"1,,a,b", true, SkipReason::BlankWord},  // an empty word is told too, not dropped unseen
        {u"1, ,a,b", true, SkipReason::BlankWord},
        {u"1,\u03A6,a,b", true, SkipReason::CodeWord},
        {u"1,\u03A6Z,a,b", true, SkipReason::CodeWord},
        {u"1,\"\u03A6Z \u03A6SP\",a,b", true, SkipReason::CodeWord},
        {u"1,\u2016,a,b", true, SkipReason::CodeWord},
        {u"1,\"\"\"\",a,b", true, SkipReason::CodeWord},
        {u"1,\"ก า\",a,b", false, SkipReason::BlankWord},  // a word with a blank inside can work
        {u"1,ๆ,a,b", false, SkipReason::BlankWord},
        {u"1,\u0E48,a,b", false, SkipReason::BlankWord},
        {u"1,Z,a,b", false, SkipReason::BlankWord},
        {u"1,กา," + std::u16string(1001, u'a') + u",b", true, SkipReason::TooLong},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteUtf16(dir.path() / "overTwo.txt", {u"1,ไทย,thay,タイ", c.line});
        YomiEngine engine;
        const std::u16string in = u"ภาษาไทย \"ก า\" ๆ Z";
        const auto r = engine.YomiConv2(in, YomiOptions{}, dir.path());
        ExpectBounded(in, r);
        const auto skipped = engine.SkippedEntries(dir.path(), YomiOptions{});
        if (!c.skipped) {
            EXPECT_TRUE(skipped.empty()) << U8(c.line);
            continue;
        }
        ASSERT_EQ(skipped.size(), 1u) << U8(c.line);
        EXPECT_EQ(skipped[0].file, dir.path() / "overTwo.txt");
        EXPECT_EQ(skipped[0].line, 2);
        EXPECT_EQ(skipped[0].reason, c.reason) << U8(c.line);
        EXPECT_EQ(skipped[0].text, c.line.substr(0, 200));
        EXPECT_EQ(skipped[0].reasonText, SkipReasonText(c.reason));
        EXPECT_FALSE(skipped[0].reasonText.empty());
    }
}

TEST(TableFaults, ShippedListWithCodeWordsConvertsInBoundedSpace) {
    // Every word of a real list replaced by a blank, a mark or a code: the first conversion
    // used to grow without end.
    const std::u16string picks[] = {u" ",       u"\u03A6", u"\u03A6Z", u"\u2016", u"\"\"\"\"",
                                    u"\"ก า\"", u"\" \"",  u"ๆ",       u"\u0E48"};
    const auto lines = ReadTableLines(std::filesystem::path(QUILLORA_SOURCE_DIR) / "data/Tbl/overTwo.txt");
    ASSERT_TRUE(lines && lines->size() > 100);
    std::vector<std::u16string> crafted;
    std::mt19937 rng(17);
    for (const auto& l : *lines) {
        const auto comma = l.find(u',');
        const auto next = l.find(u',', comma + 1);
        if (comma == std::u16string::npos || next == std::u16string::npos) continue;
        crafted.push_back(l.substr(0, comma + 1) + picks[rng() % std::size(picks)] + l.substr(next));
    }
    TempDir dir;
    WriteUtf16(dir.path() / "overTwo.txt", crafted);
    YomiEngine engine;
    for (const std::u16string in : {u"ภาษาไทย ง่าย", u"ก า ก า \"x\" ๆๆ", u"\u03A6Z \u2016 \u03A6SP"}) {
        const auto r = engine.YomiConv2(in, YomiOptions{}, dir.path());
        ExpectBounded(in, r);
    }
    EXPECT_FALSE(engine.SkippedEntries(dir.path(), YomiOptions{}).empty());
}

TEST(TableFaults, ReplacementsHoldingTheirWordAreSkipped) {
    for (const char* file : {"abbreviation.txt", "midCut.txt"}) {
        TempDir dir;
        std::vector<std::u16string> lines(30, u"1,ก,\"ก ก\",\"ก ก\",\"ก ก\",1");
        lines.push_back(u"1,ข,\"ขา\"");            // the word and more: grows with every step
        lines.push_back(u"1,ปลาทอง,\"ปลา ทอง\"");  // only blanks added: fine
        WriteUtf16(dir.path() / file, lines);
        YomiEngine engine;
        const std::u16string in = u"กกกก ขข ปลาทอง";
        const auto r = engine.YomiConv2(in, YomiOptions{}, dir.path());
        ExpectBounded(in, r);
        const auto skipped = engine.SkippedEntries(dir.path(), YomiOptions{});
        ASSERT_EQ(skipped.size(), 31u) << file;
        for (const auto& s : skipped) EXPECT_EQ(s.reason, SkipReason::SelfContaining);
        EXPECT_EQ(skipped.back().line, 31);
    }
}

TEST(TableFaults, ReplacementsFeedingEachOtherStayBounded) {
    // No line holds its own word, but each writes the next one's word twice: unchecked, the
    // line doubles at every step.
    const char16_t letters[] = {u'ก', u'ข', u'ค', u'ง', u'จ', u'ฉ', u'ช', u'ซ'};
    std::vector<std::u16string> mid, abbr;
    for (int round = 0; round < 4; ++round) {
        for (std::size_t i = 0; i < std::size(letters); ++i) {
            const char16_t a = letters[i], b = letters[(i + 1) % std::size(letters)];
            mid.push_back(u"1," + std::u16string(1, a) + u",\"" + std::u16string(2, b) + u"\"");
            abbr.push_back(u"1," + std::u16string(1, a) + u"," + std::u16string(2, b));
        }
    }
    TempDir dir;
    WriteUtf16(dir.path() / "midCut.txt", mid);
    WriteUtf16(dir.path() / "abbreviation.txt", abbr);
    YomiEngine engine;
    for (bool skip : {false, true}) {
        YomiOptions opt;
        opt.AbbreSkipFlg = skip;
        const std::u16string in = u"กขคง จฉชซ กา";
        const auto r = engine.YomiConv2(in, opt, dir.path());
        ExpectBounded(in, r);
    }
}

TEST(TableFaults, RepeatedPrecutLinesCostOneLine) {
    // The same line a hundred thousand times used to be applied as often, each time wrapping
    // the word in one more pair of blanks.
    TempDir dir;
    WriteUtf16(dir.path() / "precut.txt", std::vector<std::u16string>(100000, u"1,ก"));
    TempDir once;
    WriteUtf16(once.path() / "precut.txt", {u"1,ก"});
    YomiEngine engine;
    const std::u16string in = u"กากกกา ภาษาไทย";
    const auto r = engine.YomiConv2(in, YomiOptions{}, dir.path());
    const auto ref = engine.YomiConv2(in, YomiOptions{}, once.path());
    EXPECT_EQ(r.allThai, ref.allThai);
    EXPECT_EQ(r.allIPA, ref.allIPA);
    EXPECT_EQ(r.allPat, ref.allPat);
}

TEST(TableFaults, HugeEntryIsSkipped) {
    TempDir dir;
    std::u16string word;
    while (word.size() < 20000) word += u"กา";
    WriteUtf16(dir.path() / "precut.txt", {u"1," + word, u"1,ผู้"});
    YomiEngine engine;
    engine.YomiConv2(u"ผู้ใหญ่", YomiOptions{}, dir.path());
    const auto skipped = engine.SkippedEntries(dir.path(), YomiOptions{});
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].reason, SkipReason::TooLong);
    EXPECT_EQ(skipped[0].text.size(), 200u);
}

TEST(TableFaults, FileTurnedIntoAFolderDuringConversions) {
    TempDir dir;
    const auto file = dir.path() / "overTwo.txt";
    const auto other = dir.path() / "other.txt";
    std::vector<std::u16string> lines;
    for (int i = 0; i < 2000; ++i) lines.push_back(u"1,ภาษาไทย,phaa saa thay,パーサータイ");
    WriteUtf16(other, lines);
    std::atomic<bool> stop{false};
    std::thread flipper([&] {
        // Swaps the list for a folder of the same name and back, as fast as it can.
        std::error_code ec;
        while (!stop) {
            std::filesystem::remove_all(file, ec);
            std::filesystem::copy_file(other, file, ec);
            std::filesystem::remove(file, ec);
            std::filesystem::create_directory(file, ec);
        }
    });
    YomiEngine engine;
    int read = 0;
    for (int i = 0; i < 3000; ++i) {
        const auto r = engine.YomiConv2(u"ภาษาไทย", YomiOptions{}, dir.path());
        if (r.allPat == u" 530") ++read;
        engine.SkippedEntries(dir.path(), YomiOptions{});
    }
    stop = true;
    flipper.join();
    SUCCEED() << read << " conversions found the list";
}

TEST(TableFaults, BatchLooksAtTheFolderOncePerBatch) {
    TempDir dir;
    WriteUtf16(dir.path() / "mokuon.txt", {u"1,จันทร์,can,ヂャン"});
    YomiEngine engine;
    const YomiOptions opt;
    EXPECT_EQ(engine.YomiConv2(u"จันทร์", opt, dir.path()).allIPA, u"can");
    engine.BeginBatch();
    WriteUtf16(dir.path() / "mokuon.txt", {u"1,จันทร์,edited,ヂャン"});
    // Within the batch the lists of before may serve (where the folder is watched).
    const auto within = engine.YomiConv2(u"จันทร์", opt, dir.path()).allIPA;
    EXPECT_TRUE(within == u"can" || within == u"edited") << U8(within);
    engine.EndBatch();
    EXPECT_EQ(engine.YomiConv2(u"จันทร์", opt, dir.path()).allIPA, u"edited");
}

TEST(TableFaults, TrieLookupsBeforeAndAfterLayout) {
    // Many children under one node (binary search once laid out), words added afterwards.
    WordTrie t;
    std::vector<std::u16string> words;
    for (char16_t c = u'ก'; c <= u'ฮ'; ++c) words.push_back(std::u16string(u"ปลา") + c);
    for (char16_t c = u'a'; c <= u'z'; ++c) words.push_back(std::u16string(1, c) + u"xy");
    words.push_back(u"ป");
    for (const auto& w : words) t.Insert(w);
    auto check = [&] {
        for (std::size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(t.Find(words[i]), static_cast<int>(i)) << U8(words[i]);
        EXPECT_EQ(t.Find(u"ปลา"), -1);
        EXPECT_EQ(t.Find(u"ปลาก๊"), -1);
    };
    check();
    t.Freeze();
    check();
    words.push_back(u"ปลากก");
    EXPECT_EQ(t.Insert(words.back()), static_cast<int>(words.size()) - 1);
    check();
    t.Freeze();
    check();
    std::vector<int> ids;
    t.CollectOccurring(u"xปลาขyxy", ids);
    const int p = static_cast<int>(words.size()) - 2, y = 46 + ('y' - 'a');  // "ป", "yxy"
    EXPECT_EQ(ids, (std::vector<int>{p, 1, y}));
}

TEST(TableFaults, OnePassScanFindsWhatWalksFromEveryPositionFind) {
    // Words over a tiny alphabet overlap and nest in every way; the linked trie (one pass over
    // the text) must report each occurrence exactly as a walk from every position does.
    std::mt19937 rng(5);
    const char16_t alphabet[] = {u'ก', u'า', u'ข', u' ', u'x'};
    auto text = [&](int maxLen) {
        std::u16string s;
        const int n = static_cast<int>(rng() % (maxLen + 1));
        for (int i = 0; i < n; ++i) s.push_back(alphabet[rng() % std::size(alphabet)]);
        return s;
    };
    for (int round = 0; round < 50; ++round) {
        WordTrie walk, linked;
        for (int i = 0; i < 30; ++i) {
            const std::u16string w = text(5);
            EXPECT_EQ(walk.Insert(w), linked.Insert(w));
        }
        linked.LinkForScanning();
        for (int k = 0; k < 20; ++k) {
            const std::u16string t = text(40);
            std::vector<int> a, b;
            walk.CollectOccurring(t, a);
            linked.CollectOccurring(t, b);
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            ASSERT_EQ(a, b) << U8(t);
        }
    }
}

// ---- table fuzzer ---------------------------------------------------------------------------

// Random lines over a small alphabet that holds the engine's code characters, blanks, quotes
// and marks, for every list, with random conversions over the same alphabet. Nothing may
// crash, hang, trip the sanitizers or grow past a small multiple of the line. The budget is
// fixed, so the run takes the same (short) time in every build.
class TableGen {
public:
    explicit TableGen(std::uint32_t seed) : rng_(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    std::u16string Piece(int maxLen) {
        static const std::u16string_view alphabet[] = {
            u"ก",      u"ข", u"า",  u"ิ",       u"\u0E48", u"เ", u"ๆ",      u"ฯ",  u"๑",       u" ",
            u"\u03A6", u"Z", u"SP", u"\u2016", u"\"",     u",", u"\u2055", u"\t", u"\u03A6Z", u"a"};
        std::u16string s;
        const int n = Int(0, maxLen);
        for (int i = 0; i < n; ++i) s += alphabet[Int(0, static_cast<int>(std::size(alphabet)) - 1)];
        return s;
    }
    std::u16string Field() {
        std::u16string p = Piece(5);
        if (Int(0, 2) == 0) return u"\"" + p + u"\"";
        return p;
    }
    std::u16string Line() {
        std::u16string line = Int(0, 5) == 0 ? u"2" : u"1";
        const int fields = Int(1, 6);
        for (int i = 0; i < fields; ++i) {
            line.push_back(u',');  // (appended apart: GCC 12 warns falsely on u"," + ...)
            line += Field();
        }
        return line;
    }

private:
    std::mt19937 rng_;
};

TEST(TableFuzz, RandomTablesOverCodeCharacters) {
    const char* const files[] = {"precut.txt",       "preCut2.txt",     "tokuSpecial.txt", "mokuon.txt",
                                 "overTwo.txt",      "longToShort.txt", "shortToLong.txt", "doubleRead.txt",
                                 "abbreviation.txt", "midCut.txt",      "foreign.txt",     "extract.txt",
                                 "lastWord.txt",     "thaiNumber.txt"};
    TempDir dir;
    TableGen g(20261217);
    YomiEngine engine;
    for (int round = 0; round < 150; ++round) {
        for (const char* name : files) {
            std::vector<std::u16string> lines;
            const int n = g.Int(0, 25);
            for (int i = 0; i < n; ++i) lines.push_back(g.Line());
            // Now and then one line many times over.
            if (g.Int(0, 9) == 0) lines.insert(lines.end(), 300, g.Line());
            WriteUtf16(dir.path() / name, lines);
        }
        // Each file is written anew with an unchanged size now and then: start each round
        // from a fresh read.
        engine.Cache().Clear();
        for (int k = 0; k < 20; ++k) {
            YomiOptions opt;
            opt.DoSeqConsFlg = g.Int(0, 1) == 1;
            opt.AbbreSkipFlg = g.Int(0, 3) == 0;
            opt.UseFilesFlg = g.Int(0, 7) != 0;
            const std::u16string in = g.Piece(40);
            const auto r =
                k % 2 ? engine.YomiConv1(in, opt, dir.path()) : engine.YomiConv2(in, opt, dir.path());
            ExpectBounded(in, r);
            if (HasFailure()) {
                ADD_FAILURE() << "round " << round << " input " << U8(in);
                return;
            }
        }
        for (const auto& s : engine.SkippedEntries(dir.path(), YomiOptions{})) {
            ASSERT_GE(s.line, 1);
            ASSERT_LE(s.text.size(), 200u);
        }
    }
}

}  // namespace
