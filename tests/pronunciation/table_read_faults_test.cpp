// Table files that cannot be read: a conversion reads as without that list, never aborts.
#include "pronunciation/engine/reference_files.h"
#include "pronunciation/engine/yomi.h"

#include "yomi_test_util.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using quillora::yomi::YomiEngine;
using quillora::yomi::YomiOptions;

#ifdef __linux__
TEST(TableReadFaults, UnreadableListReadsAsMissing) {
    // A regular file whose read fails with an I/O error, and a list turned into a folder.
    yomi_test::TempDir withFaults, without;
    fs::create_symlink("/proc/self/mem", withFaults.path() / "overTwo.txt");
    fs::create_directory(withFaults.path() / "foreign.txt");
    EXPECT_FALSE(quillora::yomi::ReadTableLines(withFaults.path() / "overTwo.txt"));
    EXPECT_FALSE(quillora::yomi::ReadTableLines(withFaults.path() / "foreign.txt"));
    YomiEngine engine;
    const YomiOptions opt;
    const auto r = engine.YomiConv2(u"ภาษาไทย", opt, withFaults.path());
    const auto expected = engine.YomiConv2(u"ภาษาไทย", opt, without.path());
    EXPECT_EQ(r.allKana, expected.allKana);
    EXPECT_EQ(r.allIPA, expected.allIPA);
}
#endif

}  // namespace
