// Reading of the table files: encodings, line ends, comma lists, field rules, the cache.
#include "pronunciation/engine/reference_files.h"

#include "yomi_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>

using namespace quillora::yomi;
using yomi_test::TempDir;
using yomi_test::U8;
using yomi_test::WriteUtf16;

namespace {

std::string Utf16Bytes(std::u16string_view s, bool bigEndian) {
    std::string b;
    for (char16_t c : s) {
        char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
        if (bigEndian) std::swap(lo, hi);
        b += lo;
        b += hi;
    }
    return b;
}

TEST(ReferenceFiles, EncodingsAndLineEnds) {
    const std::u16string text = u"1,กา,ka\r\n1,ขา,kha\n\n1,คา,kha";
    const std::vector<std::u16string> expect{u"1,กา,ka", u"1,ขา,kha", u"", u"1,คา,kha"};
    const std::string utf8 = "1,กา,ka\r\n1,ขา,kha\n\n1,คา,kha";
    struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-16 LE with BOM", "\xFF\xFE" + Utf16Bytes(text, false)},
        {"UTF-16 BE with BOM", "\xFE\xFF" + Utf16Bytes(text, true)},
        {"UTF-16 LE without BOM", Utf16Bytes(text, false)},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8},
        {"UTF-8 without BOM", utf8},
        {"UTF-8, CR only", "1,กา,ka\r1,ขา,kha\r\r1,คา,kha\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = DecodeTableBytes(c.bytes);
        ASSERT_EQ(lines.size(), expect.size());
        for (std::size_t i = 0; i < expect.size(); ++i) EXPECT_EQ(U8(lines[i]), U8(expect[i]));
    }
    // A malformed UTF-8 line is dropped, its neighbours stay.
    auto lines = DecodeTableBytes("1,a,b\n1,\xC3\x28,x\n1,c,d\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], u"1,c,d");
    EXPECT_TRUE(DecodeTableBytes("").empty());
    EXPECT_TRUE(DecodeTableBytes("\xFF\xFE").empty());
}

TEST(ReferenceFiles, CommaList) {
    struct {
        std::u16string line;
        std::vector<std::u16string> fields;
    } cases[] = {
        {u"1,กา,\"kaa\",\"ガー\"", {u"1", u"กา", u"kaa", u"ガー"}},
        {u"1 กา kaa", {u"1", u"กา", u"kaa"}},         // unquoted blanks separate
        {u"  1 , กา ,kaa  ", {u"1", u"กา", u"kaa"}},  // blanks around fields ignored
        {u"1,,x", {u"1", u"", u"x"}},
        {u"1,x,", {u"1", u"x", u""}},  // a final comma adds a field
        {u"1,\"a b, c\",d", {u"1", u"a b, c", u"d"}},
        {u"\"say \"\"hi\"\"\"", {u"say \"hi\""}},
        {u"\"open", {u"open"}},  // an unclosed quote ends the line
        {u"", {}},
        {u"   ", {}},
        {u"1\t2", {u"1", u"2"}},
    };
    for (const auto& c : cases) {
        auto f = SplitCommaList(c.line);
        ASSERT_EQ(f.size(), c.fields.size()) << U8(c.line);
        for (std::size_t i = 0; i < f.size(); ++i) EXPECT_EQ(U8(f[i]), U8(c.fields[i])) << U8(c.line);
    }
}

TEST(ReferenceFiles, FieldRules) {
    // Thai digits: exactly six fields and flag "1".
    auto num = ParseThaiNumber(
        {u"1,๑,หนึ่ง,n,ヌ,1", u"1,๒,สอง,s,ソ", u"1,๓,สาม,s,サ,3,x", u"0,๔,สี่,s,シ,4", u"1,๑,อีก,i,イ,1"});
    EXPECT_EQ(num.byDigit[1].size(), 2u);  // every line of a digit counts
    EXPECT_TRUE(num.byDigit[2].empty());
    EXPECT_TRUE(num.byDigit[3].empty());
    EXPECT_TRUE(num.byDigit[4].empty());
    // Word lists: the scanner takes lines of four fields whatever the flag; the cut only "1".
    auto wl = ParseWordList({u"1,กา,k,カ", u"0,ขา,k,カ", u"1,คา,k", u"2,งา,k,ガ,extra"});
    EXPECT_EQ(wl.scan.size(), 3u);
    ASSERT_EQ(wl.external.entries.size(), 1u);
    EXPECT_EQ(wl.external.entries[0].word, u"กา");
    // Abbreviations: at least three fields, flag "1", a word.
    auto ab = ParseAbbreviation({u"1,ก.ม.,กฎหมาย", u"1,พ.ศ.", u"0,ร.ร.,โรงเรียน", u"1,,ว่าง"});
    ASSERT_EQ(ab.entries.size(), 1u);
}

TEST(ReferenceFiles, InitYomiThaiVars) {
    auto v = InitYomiThaiVars("/tbl");
    const YomiOptions d;
    EXPECT_EQ(v.options.PatNum, -10);
    EXPECT_TRUE(v.options.LengthMarkFlg);
    EXPECT_TRUE(v.options.UseFilesFlg);
    EXPECT_FALSE(v.options.DoSeqConsFlg);
    EXPECT_EQ(v.options.KanaEndNgFlg, d.KanaEndNgFlg);
    EXPECT_TRUE(v.AO_flg);
    const std::pair<std::filesystem::path, const char*> names[] = {
        {v.paths.precutFile, "precut.txt"},
        {v.paths.preCut2File, "preCut2.txt"},
        {v.paths.tokuSpecialFile, "tokuSpecial.txt"},
        {v.paths.mokuonFile, "mokuon.txt"},
        {v.paths.overTwoFile, "overTwo.txt"},
        {v.paths.longToShortFile, "longToShort.txt"},
        {v.paths.shortToLongFile, "shortToLong.txt"},
        {v.paths.doubleReadFile, "doubleRead.txt"},
        {v.paths.abbreviationFile, "abbreviation.txt"},
        {v.paths.midCutFile, "midCut.txt"},
        {v.paths.foreignFile, "foreign.txt"},
        {v.paths.extractFile, "extract.txt"},
        {v.paths.lastWordFile, "lastWord.txt"},
        {v.paths.thaiNumberFile, "thaiNumber.txt"},
        {v.paths.refPatternFile, "refPattern.txt"},
        {v.paths.kanaRomeFile, "kana_rome.txt"},
        {v.paths.romeIpaFile, "rome_ipa.txt"},
        {v.paths.ipaThaiFile, "ipa_thai.txt"},
        {v.paths.nSpecialFile, "n_special.txt"},
    };
    for (const auto& [p, name] : names) {
        EXPECT_EQ(p.filename().string(), name);
        EXPECT_EQ(p.parent_path(), std::filesystem::path("/tbl"));
    }
}

TEST(ReferenceFiles, TrieBuiltAtOnceIsTheTrieBuiltWordByWord) {
    // Random words over a small alphabet (Thai letters, a character outside the Thai block, a
    // blank), repeats and prefixes of each other included: the same ids, the same words found
    // at every position, the same occurrences.
    std::mt19937 rng(7);
    const std::u16string alphabet = u"\u0E01\u0E02\u0E32\u0E48A ";
    for (int round = 0; round < 40; ++round) {
        std::vector<std::u16string> words(1 + rng() % 60);
        for (auto& w : words) {
            w.resize(rng() % 6);  // empty words included
            for (auto& c : w) c = alphabet[rng() % alphabet.size()];
        }
        std::vector<std::u16string_view> views(words.begin(), words.end());
        WordTrie one, all;
        std::vector<int> expected;
        for (const auto& w : words) expected.push_back(one.Insert(w));
        one.LinkForScanning();
        EXPECT_EQ(all.Build(views), expected);
        all.LinkForScanning();
        EXPECT_EQ(all.WordCount(), one.WordCount());
        EXPECT_EQ(all.MaxLength(), one.MaxLength());
        std::u16string text(30, u' ');
        for (auto& c : text) c = alphabet[rng() % alphabet.size()];
        for (std::size_t pos = 0; pos < text.size(); ++pos) {
            std::vector<std::pair<std::size_t, int>> a, b;
            one.ForEachPrefix(text, pos, [&](std::size_t len, int id) { a.emplace_back(len, id); });
            all.ForEachPrefix(text, pos, [&](std::size_t len, int id) { b.emplace_back(len, id); });
            EXPECT_EQ(a, b);
        }
        std::vector<int> ca, cb;
        one.CollectOccurring(text, ca);
        all.CollectOccurring(text, cb);
        EXPECT_EQ(ca, cb);
    }
}

TEST(ReferenceFiles, CacheFollowsTheFile) {
    TempDir dir;
    const auto f = dir.path() / "mokuon.txt";
    TableCache cache;
    EXPECT_EQ(cache.Words(f), nullptr);  // missing: skipped
    WriteUtf16(f, {u"1,กา,a,ア"});
    auto first = cache.Words(f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Words(f), first);  // unchanged file: the same parse
    WriteUtf16(f, {u"1,กา,a,ア", u"1,ขา,b,イ"});
    auto second = cache.Words(f);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->scan.size(), 2u);
    EXPECT_EQ(first->scan.size(), 1u);  // a conversion holding the old parse keeps it intact
    std::filesystem::remove(f);
    EXPECT_EQ(cache.Words(f), nullptr);
    // A folder where a file is expected is no file.
    std::filesystem::create_directory(f);
    EXPECT_EQ(cache.Words(f), nullptr);
}

// What a conversion does: one poll, then lookups that rely on it.
std::shared_ptr<const WordList> Polled(TableCache& cache, const std::filesystem::path& f) {
    cache.Poll();
    return cache.Words(f, true);
}

std::string FirstIpa(const std::shared_ptr<const WordList>& w) {
    return w && !w->scan.empty() ? U8(w->scan[0].ipa) : std::string("(none)");
}

TEST(ReferenceFiles, CacheSeesReplacementByRename) {
    TempDir dir;
    const auto f = dir.path() / "mokuon.txt";
    WriteUtf16(f, {u"1,กา,a,ア"});
    TableCache cache;
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "a");
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "a");  // the folder is watched from here on
    // An editor's save: a new file of the same size and time renamed over the old one.
    const auto tmp = dir.path() / "mokuon.txt.new";
    WriteUtf16(tmp, {u"1,กา,b,イ"});
    std::filesystem::last_write_time(tmp, std::filesystem::last_write_time(f));
    std::filesystem::rename(tmp, f);
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "b");
    // Moved away: gone at once.
    std::filesystem::rename(f, tmp);
    EXPECT_EQ(Polled(cache, f), nullptr);
}

TEST(ReferenceFiles, CacheReadsAFileOnceWhenItsFolderIsFirstSeen) {
    // The first conversion reads the lists; the next one (its folder now watched) must not read
    // them all again: the watch is made before the first read.
    TempDir dir;
    const auto f = dir.path() / "mokuon.txt";
    const auto g = dir.path() / "overTwo.txt";
    WriteUtf16(f, {u"1,กา,a,ア"});
    WriteUtf16(g, {u"1,ขา,b,イ"});
    TableCache cache;
    const std::uint64_t epoch = cache.Poll();
    const auto a = cache.Words(f, true);
    const auto b = cache.Words(g, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Polled(cache, f), a);
    EXPECT_EQ(cache.Words(g, true), b);
    const std::uint64_t watched = cache.Poll();
    EXPECT_NE(watched, epoch);
    EXPECT_EQ(Polled(cache, f), a);
#ifndef _WIN32
    // From here on an unchanged folder keeps the epoch (the lists looked up stay good). (On
    // Windows the files are checked by their stamps as well for a moment after a change.)
    EXPECT_EQ(cache.Poll(), watched);
#endif
}

// A watcher the test drives: every folder watched, changes reported when the test says so.
class ScriptedWatcher : public quillora::platform::FolderWatcher {
public:
    int Add(const std::filesystem::path&) override { return count_++; }
    void Poll(const std::function<void(int)>& changed) override {
        for (int n : pending) changed(n);
        pending.clear();
    }
    State StateOf(int) const override { return state; }
    std::vector<int> pending;
    State state = State::Watched;

private:
    int count_ = 0;
};

TEST(ReferenceFiles, CacheTakesTheWatcherAtItsWord) {
    TempDir dir;
    const auto f = dir.path() / "mokuon.txt";
    WriteUtf16(f, {u"1,กา,a,ア"});
    auto owned = std::make_unique<ScriptedWatcher>();
    ScriptedWatcher& watcher = *owned;
    TableCache cache(std::move(owned));
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "a");
    const std::uint64_t epoch = cache.Poll();
    // An edit the watcher does not report is not looked for: no file check at all.
    WriteUtf16(f, {u"1,กา,bb,イ"});
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "a");
    EXPECT_EQ(cache.Poll(), epoch);
    // Reported: read again.
    watcher.pending.push_back(0);
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "bb");
    EXPECT_NE(cache.Poll(), epoch);
}

TEST(ReferenceFiles, CacheChecksStampsWhileTheWatchSettles) {
    // Right after a reported change more reports may be on their way: the files are checked by
    // their stamps as well, and a reported change is still read again whatever they say.
    TempDir dir;
    const auto f = dir.path() / "mokuon.txt";
    WriteUtf16(f, {u"1,กา,a,ア"});
    auto owned = std::make_unique<ScriptedWatcher>();
    ScriptedWatcher& watcher = *owned;
    TableCache cache(std::move(owned));
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "a");
    watcher.state = quillora::platform::FolderWatcher::State::Settling;
    WriteUtf16(f, {u"1,กา,bb,イ"});  // not reported (yet)
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "bb");
    // The same size, time and identity, but reported.
    const auto t = std::filesystem::last_write_time(f);
    {
        std::fstream out(f, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(2 + 2 * 5);  // after the BOM and "1,กา,"
        out.put('c');
    }
    std::filesystem::last_write_time(f, t);
    watcher.pending.push_back(0);
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "cb");
}

TEST(ReferenceFiles, CacheWithoutAWatcherChecksEveryLookup) {
    TempDir dir;
    const auto f = dir.path() / "mokuon.txt";
    WriteUtf16(f, {u"1,กา,a,ア"});
    TableCache cache(quillora::platform::MakeNullFolderWatcher());
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "a");
    const std::uint64_t epoch = cache.Epoch();
    WriteUtf16(f, {u"1,กา,bb,イ"});
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "bb");
    // Each lookup moves the epoch: lists looked up before may be stale.
    EXPECT_NE(cache.Epoch(), epoch);
}

TEST(ReferenceFiles, CacheSeesARewriteInPlaceWithinOneClockTick) {
    // Same file, same size, same time (as a quick rewrite on a coarse clock gives): the folder's
    // change report alone tells.
    TempDir dir;
    const auto f = dir.path() / "mokuon.txt";
    WriteUtf16(f, {u"1,กา,a,ア"});
    TableCache cache;
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "a");
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "a");  // watched from here on
    const auto t = std::filesystem::last_write_time(f);
    {
        std::fstream out(f, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(2 + 2 * 5);  // after the BOM and "1,กา,"
        out.put('b');
    }
    std::filesystem::last_write_time(f, t);
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "b");
}

TEST(ReferenceFiles, CacheFollowsAFolderThatComesAndGoes) {
    TempDir dir;
    const auto folder = dir.path() / "Tbl";
    const auto f = folder / "mokuon.txt";
    TableCache cache;
    EXPECT_EQ(Polled(cache, f), nullptr);
    EXPECT_EQ(Polled(cache, f), nullptr);
    std::filesystem::create_directory(folder);
    WriteUtf16(f, {u"1,กา,a,ア"});
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "a");
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "a");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(Polled(cache, f), nullptr);
    std::filesystem::create_directory(folder);
    WriteUtf16(f, {u"1,กา,c,ウ"});
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "c");
    // The folder renamed away and another put in its place.
    std::filesystem::rename(folder, dir.path() / "old");
    std::filesystem::create_directory(folder);
    WriteUtf16(f, {u"1,กา,d,エ"});
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "d");
    WriteUtf16(f, {u"1,กา,e,オ"});
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "e");
}

TEST(ReferenceFiles, CacheFollowsALinkedFile) {
    // The file lives elsewhere; its edits make no event in the table folder.
    TempDir dir;
    const auto folder = dir.path() / "Tbl";
    const auto elsewhere = dir.path() / "lists";
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(elsewhere);
    WriteUtf16(elsewhere / "m.txt", {u"1,กา,a,ア"});
    const auto f = folder / "mokuon.txt";
    // Windows gives no symbolic links without privileges: there the hard link alone is tried.
#ifndef _WIN32
    std::filesystem::create_symlink(elsewhere / "m.txt", f);
#endif
    std::filesystem::create_hard_link(elsewhere / "m.txt", folder / "overTwo.txt");
    TableCache cache;
#ifndef _WIN32
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "a");
#endif
    EXPECT_EQ(FirstIpa(Polled(cache, folder / "overTwo.txt")), "a");
    const auto t = std::filesystem::last_write_time(elsewhere / "m.txt");
    {
        // Rewritten in place (same file), so both the link and the second name see it.
        std::fstream out(elsewhere / "m.txt", std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(2 + 2 * 5);  // after the BOM and "1,กา,"
        out.put('b');
    }
    std::filesystem::last_write_time(elsewhere / "m.txt", t + std::chrono::seconds(2));
#ifndef _WIN32
    EXPECT_EQ(FirstIpa(Polled(cache, f)), "b");
#endif
    EXPECT_EQ(FirstIpa(Polled(cache, folder / "overTwo.txt")), "b");
}

}  // namespace
