// libFuzzer target: the first byte picks options, the rest is UTF-16 LE text converted with the
// shipped tables and without any. Build: see bench/yomi/CMakeLists.txt; run e.g.
//   ./yomi_fuzzer -max_total_time=60 -max_len=4096
#include "pronunciation/engine/yomi.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static quillora::yomi::YomiEngine engine;
    static const std::filesystem::path tables = [] {
        const char* env = std::getenv("QUILLORA_FUZZ_TABLES");
        return env ? std::filesystem::path(env) : std::filesystem::path(QUILLORA_SOURCE_DIR) / "data" / "Tbl";
    }();
    if (size < 1) return 0;
    quillora::yomi::YomiOptions o;
    const std::uint8_t b = data[0];
    o.UseFilesFlg = b & 1;
    o.AbbreSkipFlg = b & 2;
    o.LengthMarkFlg = b & 4;
    o.RemNakaTenFlg = b & 8;
    o.DoSeqConsFlg = b & 16;
    o.FinalSmallFlg = b & 32;
    o.ArrowFlg = b & 64;
    o.EndOFlg = b & 128;
    std::u16string text;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    auto r = engine.YomiConv2(text, o, tables);
    auto lab = engine.YomiConv1(text, o, tables);
    if (r.allThai != lab.allThai || r.allPat.empty() || r.allPat[0] != u' ') std::abort();
    return 0;
}
