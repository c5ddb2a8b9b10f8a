// ReplaceStr must grow linearly with the text (the engine runs it over whole runs many times);
// the matchers are the scanner's inner loop.
#include "pronunciation/engine/kana.h"
#include "pronunciation/engine/notation.h"
#include "pronunciation/engine/syllable_match.h"

#include <benchmark/benchmark.h>

#include <string>

namespace yomi = quillora::yomi;

namespace {

std::u16string Repeat(std::u16string_view unit, std::int64_t n) {
    std::u16string s;
    s.reserve(unit.size() * static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) s += unit;
    return s;
}

// Every character is an occurrence, and the replacement contains the pattern.
void BM_ReplaceStrGrowing(benchmark::State& state) {
    const std::u16string text = Repeat(u"a", state.range(0));
    for (auto _ : state) {
        std::u16string s = text;
        yomi::ReplaceStr(s, u"a", u"aa");
        benchmark::DoNotOptimize(s.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceStrGrowing)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

// Deleting occurrences that keep joining: the worst case of the repeated first-match pass.
void BM_ReplaceStrBaseJoining(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    const std::u16string text = Repeat(u"a", n) + Repeat(u"b", n);
    for (auto _ : state) {
        std::u16string s = text;
        yomi::ReplaceStrBase(s, u"ab", u"");
        benchmark::DoNotOptimize(s.data());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ReplaceStrBaseJoining)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

// A long run's worth of phonetic codes through both decoders.
void BM_DecodeRun(benchmark::State& state) {
    const std::u16string ipa = Repeat(u"khΦUΦ:aΦY ŋΦOΦOn ", state.range(0));
    const std::u16string kana = Repeat(u"μヂャッΦト↘ グーΦワΦング ", state.range(0));
    const yomi::YomiOptions opt;
    for (auto _ : state) {
        benchmark::DoNotOptimize(yomi::DecodeIpa(ipa, opt));
        benchmark::DoNotOptimize(yomi::DecodeKana(kana, opt));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DecodeRun)->RangeMultiplier(8)->Range(8, 1 << 15)->Complexity();

// The matchers over a sentence, syllable by syllable, as the scanner walks it.
void BM_MatchSentence(benchmark::State& state) {
    const std::u16string s = u"ผมไม่กินข้าวเพราะเรียนภาษาไทยที่โรงเรียนแล้วกลับบ้าน ";
    const yomi::YomiOptions opt;
    for (auto _ : state) {
        int syllables = 0;
        yomi::SyllableMatch m;
        for (int dn = 1; dn <= static_cast<int>(s.size());) {
            const char16_t c = s[dn - 1];
            bool ok = false;
            if (c == u'เ') ok = yomi::Matching_1ee(s, dn, m, opt);
            else if (c == u'แ') ok = yomi::Matching_2ee(s, dn, m, opt);
            else if (c == u'โ') ok = yomi::Matching_oo(s, dn, m, opt);
            else if (c == u'ใ' || c == u'ไ') ok = yomi::Matching_ai(s, dn, m, opt);
            else if (yomi::IsConsonant(c)) ok = yomi::Matching_hcon(s, dn, m, opt);
            dn += ok ? m.cnt : 1;
            syllables += ok ? 1 : 0;
        }
        benchmark::DoNotOptimize(syllables);
    }
}
BENCHMARK(BM_MatchSentence);

}  // namespace

BENCHMARK_MAIN();
