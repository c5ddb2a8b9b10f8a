// The shipped engine tables (data/Tbl) together with the engine: the files have the form the
// engine reads, every list word reads as its own line says (no other entry's cut splits it),
// and a list of common words keeps its readings, so an edit of a table cannot silently
// change them.
#include "pronunciation/engine/notation.h"
#include "pronunciation/engine/reference_files.h"
#include "pronunciation/engine/yomi.h"
#include "yomi_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace quillora::yomi;
using yomi_test::U8;

fs::path TableFolder() { return fs::path(QUILLORA_SOURCE_DIR) / "data" / "Tbl"; }

std::u16string FromU8(const std::string& s) { return quillora::text::FromUtf8(s); }

std::vector<std::u16string> Lines(const char* name) {
    auto lines = ReadTableLines(TableFolder() / name);
    EXPECT_TRUE(lines.has_value()) << name;
    return lines.value_or(std::vector<std::u16string>{});
}

const char* const kWordLists[] = {"mokuon.txt",      "shortToLong.txt", "foreign.txt",
                                  "tokuSpecial.txt", "overTwo.txt",     "longToShort.txt",
                                  "doubleRead.txt",  "extract.txt",     "lastWord.txt"};

TEST(ShippedTables, EveryEngineFileIsUtf16LeWithBomAndWellFormed) {
    const char* const files[] = {"precut.txt",       "preCut2.txt",    "midCut.txt",
                                 "abbreviation.txt", "thaiNumber.txt", "refPattern.txt"};
    std::vector<std::string> all(std::begin(files), std::end(files));
    all.insert(all.end(), std::begin(kWordLists), std::end(kWordLists));
    for (const auto& name : all) {
        std::ifstream in(TableFolder() / name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        char bom[2] = {};
        in.read(bom, 2);
        EXPECT_EQ(bom[0], '\xFF') << name;
        EXPECT_EQ(bom[1], '\xFE') << name;
        auto lines = Lines(name.c_str());
        EXPECT_FALSE(lines.empty()) << name;
        for (const auto& l : lines) {
            if (l.empty()) continue;
            auto f = SplitCommaList(l);
            // Each line is in use: the flag the reader wants and enough fields.
            std::size_t need = name == "refPattern.txt"                             ? 6
                               : name == "thaiNumber.txt"                           ? 6
                               : name == "midCut.txt" || name == "abbreviation.txt" ? 3
                               : name.find("ut") != std::string::npos && name != "shortToLong.txt" &&
                                       name != "longToShort.txt"
                                   ? 2
                                   : 4;
            EXPECT_GE(f.size(), need) << name << ": " << U8(l);
            if (name == "refPattern.txt" || name == "thaiNumber.txt") {
                EXPECT_EQ(f.size(), 6u) << U8(l);
            }
            if (name != "refPattern.txt" && name != "preCut2.txt" && !f.empty()) {
                EXPECT_EQ(f[0], u"1") << name << ": " << U8(l);
            }
        }
    }
}

TEST(ShippedTables, ThaiDigitsReadWithTheirNames) {
    YomiEngine engine;
    auto r = engine.YomiConv2(u"๐๑๒๓๔๕๖๗๘๙", YomiOptions{}, TableFolder());
    EXPECT_EQ(U8(r.allThai), "{ ศูนย์ หนึ่ง สอง สาม สี่ ห้า หก เจ็ด แปด เก้า }");
    // Tone marks are combining characters after the vowel letter.
    EXPECT_EQ(U8(r.allIPA),
              "{ su\u030Cun n\u026F\u0300\u014B s\u0254\u030C\u0254\u014B sa\u030Cam si\u0300i "
              "ha\u0302a ho\u0300k ce\u0300t p\u025B\u0300\u025Bt ka\u0302aw }");
    EXPECT_EQ(U8(r.allKana),
              "{ スーン↗ ヌング_ ソーング↗ サーム↗ スィー_ ハー↘ ホック_ ヂェッ_ ペート_ ガーウ↘ }");
    EXPECT_EQ(U8(r.allPat), " 800");
}

TEST(ShippedTables, RefPatternDescribesExactlyThePatternsTheRulesProduce) {
    std::set<int> want;
    for (int n = 1; n <= 192; ++n)
        if (n != 169 && n != 170) want.insert(n);
    want.insert({200, 201, 202});
    std::set<int> got;
    for (const auto& l : Lines("refPattern.txt")) {
        auto f = SplitCommaList(l);
        ASSERT_EQ(f.size(), 6u) << U8(l);
        int n = std::stoi(U8(f[0]));
        EXPECT_TRUE(got.insert(n).second) << "pattern " << n << " twice";
        EXPECT_FALSE(f[2].empty() || f[3].empty() || f[4].empty() || f[5].empty()) << U8(l);
        // The composition shows the head (□) or, for 200-202, the fixed letters.
        if (n < 200) {
            EXPECT_NE(f[2].find(u'□'), std::u16string::npos) << U8(l);
        }
    }
    EXPECT_EQ(got, want);
    // A description with a final uses ■ and writes the final as n.
    for (const auto& l : Lines("refPattern.txt")) {
        auto f = SplitCommaList(l);
        if (f[2].find(u'■') != std::u16string::npos) {
            EXPECT_EQ(f[3].back(), u'n') << U8(l);
        }
    }
}

// Every word of the nine lists, converted alone, reads exactly as its line says: no cut of
// another entry splits it and no earlier list or line shadows it.
TEST(ShippedTables, EveryListWordReadsAsItsLine) {
    YomiEngine engine;
    YomiOptions opt;
    int checked = 0;
    std::ostringstream bad;
    for (const char* name : kWordLists) {
        for (const auto& l : Lines(name)) {
            auto f = SplitCommaList(l);
            if (f.size() < 4) continue;
            auto r = engine.YomiConv2(f[1], opt, TableFolder());
            auto want = DecodeIpa(f[2], opt);
            ++checked;
            if (r.allIPA != want || r.yColor != kColorBlue)
                bad << name << " " << U8(f[1]) << ": want [" << U8(want) << "] got [" << U8(r.allIPA) << "] "
                    << ColorName(r.yColor) << "\n";
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(bad.str(), "");
}

TEST(ShippedTables, CommonWordsKeepTheirReadings) {
    std::ifstream in(fs::path(QUILLORA_TEST_DIR) / "fixtures" / "common_words.tsv", std::ios::binary);
    ASSERT_TRUE(in);
    YomiEngine engine;
    YomiOptions opt;
    std::string line;
    int checked = 0;
    std::ostringstream bad;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> c;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            c.push_back(line.substr(start, tab - start));
        c.push_back(line.substr(start));
        ASSERT_EQ(c.size(), 4u) << line;
        auto r = engine.YomiConv2(FromU8(c[0]), opt, TableFolder());
        ++checked;
        if (U8(r.allIPA) != c[1] || U8(r.allKana) != c[2] || ColorName(r.yColor) != c[3])
            bad << c[0] << ": want [" << c[1] << "] [" << c[2] << "] " << c[3] << ", got [" << U8(r.allIPA)
                << "] [" << U8(r.allKana) << "] " << ColorName(r.yColor) << "\n";
    }
    EXPECT_GT(checked, 300);
    EXPECT_EQ(bad.str(), "");
}

// Without the lists the same words fall back to the syllable rules, which read them wrongly
// or not completely (red): the tables are what makes these readings right and blue.
TEST(ShippedTables, TablesChangeTheReadingOfListWords) {
    YomiEngine engine;
    YomiOptions with, without;
    without.UseFilesFlg = false;
    for (const char16_t* w : {u"สบาย", u"จันทร์", u"ต้อง", u"เศรษฐกิจ"}) {
        auto a = engine.YomiConv2(w, with, TableFolder());
        auto b = engine.YomiConv2(w, without, TableFolder());
        EXPECT_TRUE(a.allIPA != b.allIPA || b.yColor != kColorBlue) << U8(w);
        EXPECT_EQ(a.yColor, kColorBlue) << U8(w);
    }
}

}  // namespace
