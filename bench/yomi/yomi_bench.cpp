// Engine throughput on a large Thai text built at run time from a word list (one word per
// line, UTF-8): the words are joined, in file order, into lines of 1 to 8 words (fixed seed).
// Compared in the same run with ICU's Thai-Latin transliterator over the same text.
//
//   yomi_bench [--words=FILE] [--tables=DIR] [benchmark flags]
//   (or QUILLORA_BENCH_WORDS / QUILLORA_BENCH_TABLES; defaults: the shared word list and the
//   shipped data/Tbl)
#include "pronunciation/engine/yomi.h"

#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace quillora::yomi;

// Default word list; a QUILLORA_BENCH_WORDS value replaces it, and a --words= flag replaces both,
// because main applies the flag after reading the environment.
std::string g_wordsPath = "/work/shared/eval/thai-words-libthai.txt";
// Table folder for every run with tables, and for the parse and merge timed in BM_Yomi_LoadTables;
// set the same way by QUILLORA_BENCH_TABLES or --tables=.
std::filesystem::path g_tables = std::filesystem::path(QUILLORA_SOURCE_DIR) / "data" / "Tbl";

std::vector<std::u16string> g_lines;  // the text, line by line
std::u16string g_text;                // the same lines joined with "\n"
// ICU copies of the text, made once in BuildText so the ICU runs time only the transliteration and
// not the UTF-16 to UnicodeString conversion.
icu::UnicodeString g_icuText;
std::vector<icu::UnicodeString> g_icuLines;
// Rates uses this one whole-text count for every run, the per-line ones included, so syl/s figures
// compare directly across runs.
double g_syllables = 0;  // syllables our engine finds in the text

// Decodes UTF-8 through ICU and copies its 16-bit buffer into a std::u16string; ICU puts U+FFFD in
// place of malformed bytes rather than failing.
std::u16string FromUtf8(const std::string& s) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
    return std::u16string(reinterpret_cast<const char16_t*>(u.getBuffer()), u.length());
}

// Fills g_lines, g_text, g_icuText, g_icuLines and g_syllables; it returns false only when the
// list can't be opened, and an empty list gives an empty text.
bool BuildText() {
    std::ifstream in(g_wordsPath);
    if (!in) {
        std::fprintf(stderr, "yomi_bench: cannot read the word list %s (use --words=FILE)\n",
                     g_wordsPath.c_str());
        return false;
    }
    std::vector<std::u16string> words;
    for (std::string w; std::getline(in, w);) {
        // Drops a trailing CR so lists with CRLF endings read the same, and skips blank lines so
        // they add no empty words.
        if (!w.empty() && w.back() == '\r') w.pop_back();
        if (!w.empty()) words.push_back(FromUtf8(w));
    }
    // Fixed seed: the same word list always breaks into the same lines, so figures from different
    // runs compare.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> len(1, 8);
    for (std::size_t i = 0; i < words.size();) {
        std::u16string line;
        // Words are joined with no separator, as Thai is written; the last line can hold fewer
        // than its drawn length once the words run out, e.g. 10 words with draws 8 then 5 give
        // lines of 8 and 2.
        for (int k = len(rng); k > 0 && i < words.size(); --k) line += words[i++];
        g_lines.push_back(std::move(line));
    }
    for (const auto& l : g_lines) {
        g_text += l;
        g_text += u'\n';
        g_icuLines.emplace_back(l.data(), static_cast<int32_t>(l.size()));
    }
    // g_icuText matches g_text unit for unit, including the "\n" after each line.
    g_icuText = icu::UnicodeString(g_text.data(), static_cast<int32_t>(g_text.size()));
    // Syllables: pattern numbers of our reading that stand for read Thai (not 0 = passed through).
    YomiEngine engine;
    auto r = engine.YomiConv2(g_text, YomiOptions{}, g_tables);
    std::size_t count = 0, pos = 0;
    // Counts the tokens after each space in allPat that are not exactly "0": for " 12 0 5" the
    // tokens are 12, 0 and 5, so the count is 2; a token such as "05" still counts, since only a
    // lone 0 is skipped.
    while ((pos = r.allPat.find(u' ', pos)) != std::u16string::npos) {
        ++pos;
        if (pos < r.allPat.size() &&
            !(r.allPat[pos] == u'0' && (pos + 1 == r.allPat.size() || r.allPat[pos + 1] == u' ')))
            ++count;
    }
    g_syllables = static_cast<double>(count);
    std::printf("text: %zu words, %zu lines, %zu UTF-16 units, %zu syllables read\n", words.size(),
                g_lines.size(), g_text.size(), count);
    return true;
}

// Both counters are per-iteration totals scaled by the iteration count and shown as rates, so
// chars/s is the characters of one pass times the passes per second.
void Rates(benchmark::State& state, double chars) {
    state.counters["chars/s"] = benchmark::Counter(chars * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["syl/s"] =
        benchmark::Counter(g_syllables * state.iterations(), benchmark::Counter::kIsRate);
}

YomiOptions Options(bool tables) {
    YomiOptions o;
    o.UseFilesFlg = tables;
    return o;
}

// With tables off, the engine is given a folder path that points to no real folder, so the bare
// runs cannot pick up lists from the shipped data folder.
std::filesystem::path Folder(bool tables) {
    return tables ? g_tables : std::filesystem::path("/nonexistent-quillora-tables");
}

void BM_Yomi_WholeText(benchmark::State& state) {
    const bool tables = state.range(0) != 0;
    YomiEngine engine;
    // One engine serves every iteration, so whatever it keeps between calls carries over;
    // BM_Yomi_LoadTables times a fresh engine instead.
    for (auto _ : state) benchmark::DoNotOptimize(engine.YomiConv2(g_text, Options(tables), Folder(tables)));
    Rates(state, static_cast<double>(g_text.size()));
    state.SetLabel(tables ? "shipped tables" : "no tables");
}
// Arg 1 runs with the shipped tables, Arg 0 without them.
BENCHMARK(BM_Yomi_WholeText)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Table loading: a new engine's first conversion with the shipped tables (the lists read,
// parsed and merged); the engine is thrown away outside the timing.
void BM_Yomi_LoadTables(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = std::make_unique<YomiEngine>();
        benchmark::DoNotOptimize(
            engine->YomiConv2(u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", Options(true), g_tables));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Yomi_LoadTables)->Unit(benchmark::kMillisecond);

void BM_Yomi_PerLine(benchmark::State& state) {
    const bool tables = state.range(0) != 0;
    YomiEngine engine;
    const auto opt = Options(tables);
    const auto folder = Folder(tables);
    for (auto _ : state)
        for (const auto& l : g_lines) benchmark::DoNotOptimize(engine.YomiConv2(l, opt, folder));
    // Each line added one "\n" to g_text, so this is the Thai text alone: lines "ab" and "cde"
    // make g_text 7 units long, and 7 - 2 = 5.
    Rates(state, static_cast<double>(g_text.size() - g_lines.size()));
    state.SetLabel(tables ? "shipped tables" : "no tables");
}
BENCHMARK(BM_Yomi_PerLine)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Returns null when ICU cannot build the Thai-Latin transliterator, and both ICU benchmarks then
// skip with an error instead of dereferencing it.
std::unique_ptr<icu::Transliterator> ThaiLatin() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance("Thai-Latin", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) return nullptr;
    return t;
}

void BM_ICU_ThaiLatin_WholeText(benchmark::State& state) {
    auto t = ThaiLatin();
    if (!t) {
        state.SkipWithError("ICU Thai-Latin not available");
        return;
    }
    for (auto _ : state) {
        // transliterate rewrites its argument in place, so each pass starts from a fresh copy of
        // the original text; the copy is inside the timing.
        icu::UnicodeString s = g_icuText;
        t->transliterate(s);
        benchmark::DoNotOptimize(s.length());
    }
    Rates(state, static_cast<double>(g_text.size()));
}
BENCHMARK(BM_ICU_ThaiLatin_WholeText)->Unit(benchmark::kMillisecond);

void BM_ICU_ThaiLatin_PerLine(benchmark::State& state) {
    auto t = ThaiLatin();
    if (!t) {
        state.SkipWithError("ICU Thai-Latin not available");
        return;
    }
    for (auto _ : state) {
        for (const auto& l : g_icuLines) {
            icu::UnicodeString s = l;
            t->transliterate(s);
            benchmark::DoNotOptimize(s.length());
        }
    }
    Rates(state, static_cast<double>(g_text.size() - g_lines.size()));
}
BENCHMARK(BM_ICU_ThaiLatin_PerLine)->Unit(benchmark::kMillisecond);

// One 30-character line with the shipped tables, as the main window converts it (F7).
void BM_Yomi_Line30(benchmark::State& state) {
    YomiEngine engine;
    const std::u16string line = u"ภาษาไทยเป็นภาษาที่สวยงามมากครับ";
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.YomiConv2(line.substr(0, 30), YomiOptions{}, g_tables));
    state.SetLabel("30 characters, shipped tables");
}
BENCHMARK(BM_Yomi_Line30)->Unit(benchmark::kMicrosecond);

// The same comparison once more by hand, best of three: whole text in one call and line by
// line (one call per line, as the program and quillora-yomi convert), with the ratios.
void Summary() {
    auto best = [](auto&& f) {
        // Starts far above any real time so the first measured run always replaces it.
        double b = 1e300;
        for (int i = 0; i < 3; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            f();
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            b = std::min(b, s);
        }
        return b;
    };
    auto perLine = [&](bool tables) {
        YomiEngine engine;
        const auto opt = Options(tables);
        const auto folder = Folder(tables);
        // One untimed pass first, so the best of three measures an engine that has already
        // converted the text once.
        for (const auto& l : g_lines) benchmark::DoNotOptimize(engine.YomiConv2(l, opt, folder));  // warm
        return best([&] {
            for (const auto& l : g_lines) benchmark::DoNotOptimize(engine.YomiConv2(l, opt, folder));
        });
    };
    YomiEngine engine;
    // The whole-text figures get no warm-up pass; taking the minimum of three discounts a slower
    // first call.
    const double wholeTables =
        best([&] { benchmark::DoNotOptimize(engine.YomiConv2(g_text, Options(true), g_tables)); });
    const double wholeBare =
        best([&] { benchmark::DoNotOptimize(engine.YomiConv2(g_text, Options(false), Folder(false))); });
    const double lineTables = perLine(true);
    const double lineBare = perLine(false);
    auto t = ThaiLatin();
    // These stay 0 and their rows and ratios are not printed when the transliterator is
    // unavailable.
    double icuWhole = 0, icuLine = 0;
    if (t) {
        icuWhole = best([&] {
            icu::UnicodeString s = g_icuText;
            t->transliterate(s);
            benchmark::DoNotOptimize(s.length());
        });
        icuLine = best([&] {
            for (const auto& l : g_icuLines) {
                icu::UnicodeString s = l;
                t->transliterate(s);
                benchmark::DoNotOptimize(s.length());
            }
        });
    }
    const double whole = static_cast<double>(g_text.size());
    const double lines = static_cast<double>(g_text.size() - g_lines.size());
    auto row = [&](const char* name, double n, double sec) {
        std::printf("  %-26s %10.0f chars/s %9.0f syl/s  %.3f s\n", name, n / sec, g_syllables / sec, sec);
    };
    std::printf("\nsummary (best of 3; %zu lines):\n", g_lines.size());
    std::printf(" line by line (one call per line):\n");
    row("ours, shipped tables", lines, lineTables);
    row("ours, no tables", lines, lineBare);
    if (t) row("ICU Thai-Latin", lines, icuLine);
    std::printf(" whole text in one call:\n");
    row("ours, shipped tables", whole, wholeTables);
    row("ours, no tables", whole, wholeBare);
    if (t) row("ICU Thai-Latin", whole, icuWhole);
    if (t) {
        // The ratios divide ICU's time by ours, so 2.00x means our engine took half as long.
        std::printf(" speed ratio ours / ICU (above 1: ours faster):\n");
        std::printf("  per line:   shipped tables %.2fx, no tables %.2fx\n", icuLine / lineTables,
                    icuLine / lineBare);
        std::printf("  whole text: shipped tables %.2fx, no tables %.2fx\n", icuWhole / wholeTables,
                    icuWhole / wholeBare);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* w = std::getenv("QUILLORA_BENCH_WORDS")) g_wordsPath = w;
    if (const char* t = std::getenv("QUILLORA_BENCH_TABLES")) g_tables = t;
    // Our two flags are kept out of the list given to the benchmark library; argv[0] is kept,
    // since the loop starts at 0.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--words=", 8) == 0) g_wordsPath = argv[i] + 8;
        else if (std::strncmp(argv[i], "--tables=", 9) == 0) g_tables = argv[i] + 9;
        else rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    // The text is built after the benchmark flags are parsed, and a missing word list ends the run
    // with status 1 before any benchmark runs.
    if (!BuildText()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after Shutdown, timing with steady_clock outside the benchmark library.
    Summary();
    return 0;
}
