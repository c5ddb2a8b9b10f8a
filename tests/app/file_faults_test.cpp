// Fault suite of the application core's files: unreadable settings, a full disk during the
// first-run installation (injected, and on a real small tmpfs where this machine lets us mount
// one), refused writes, and leftovers of killed writes.
#include "app/core/install.h"
#include "app/core/settings.h"
#include "common/text_file.h"

#include "app_test_util.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/mount.h>
#endif

namespace quillora::app {
namespace {

namespace fs = std::filesystem;
using namespace quillora::app::testing;
using text::FileError;

struct NoFaultsAfter {
    ~NoFaultsAfter() { text::SetWriteFaultsForTesting({}); }
};

#ifdef __linux__
TEST(SettingsFaults, UnreadableFileGivesTheStartValuesInsteadOfAborting) {
    // A regular file whose every read fails with an I/O error.
    TempDir dir;
    fs::create_symlink("/proc/self/mem", dir.path() / "Quillora.rng");
    Settings s = MakeStartSettings(u"Font", 249);
    s.KanaFlg = true;
    EXPECT_FALSE(ReadRngFile(dir.u16(), s, 249));
    EXPECT_EQ(s.MainFrmLeft, -1);
    EXPECT_EQ(s.CurrentPConHeight, 249);
    EXPECT_TRUE(s.KanaFlg);  // start values stay
}
#endif

TEST(SettingsFaults, FailedWritesSayWhyAndKeepTheOldFile) {
    NoFaultsAfter guard;
    TempDir dir;
    const Settings s = MakeStartSettings(u"Font", 249);
    ASSERT_TRUE(WriteRngFile(dir.u16(), s));
    const std::string before = ReadBytes(dir.path() / "Quillora.rng");
    text::SetWriteFaultsForTesting({std::uint64_t{100}, false});
    EXPECT_EQ(WriteRngFile(dir.u16(), s).error, FileError::DiskFull);
    text::SetWriteFaultsForTesting({std::nullopt, true});
    EXPECT_EQ(WriteRngFile(dir.u16(), s).error, FileError::PermissionDenied);
    text::SetWriteFaultsForTesting({});
    EXPECT_EQ(WriteRngFile((dir.path() / "gone").u16string(), s).error, FileError::FolderMissing);
    EXPECT_EQ(ReadBytes(dir.path() / "Quillora.rng"), before);
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Quillora.rng"});
}

TEST(SettingsFaults, FontNamesTheCodePageCannotHoldComeBack) {
    // Under code page 932 (the Windows run) a Thai font name has no ANSI form; it must not come
    // back as "????". A name the code page holds keeps the plain ANSI file.
    TempDir dir;
    Settings s = MakeStartSettings(u"Leelawadee UI", 249);
    s.UsrMainFont = u"TH Sarabun ภาษาไทย";
    s.UsrIPAFont = u"ＭＳ ゴシック";
    ASSERT_TRUE(WriteRngFile(dir.u16(), s));
    Settings r = MakeStartSettings(u"x", 249);
    ASSERT_TRUE(ReadRngFile(dir.u16(), r, 249));
    EXPECT_EQ(r.UsrMainFont, s.UsrMainFont);
    EXPECT_EQ(r.UsrIPAFont, s.UsrIPAFont);
    s.UsrMainFont = u"Segoe UI";
    EXPECT_NE(EncodeRngFile(s).substr(0, 3), "\xEF\xBB\xBF");
}

TEST(SettingsFaults, LeftoversOfKilledWritesAreRemovedByTheNextWrite) {
    TempDir dir;
    // Writers that were killed (no such process), and a file that only looks similar.
    for (const char* n : {"Quillora.rng.qtmp999999999-0", "Quillora.rng.qtmp999999998-7", "Quillora.rng.old"})
        WriteBytes(dir.path() / n, "MainFrmLeft,1\r\n");
    ASSERT_TRUE(WriteRngFile(dir.u16(), MakeStartSettings(u"Font", 249)));
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"Quillora.rng", "Quillora.rng.old"}));
}

// A profile and a program folder with tables big enough to fill a small disk.
class InstallFaults : public ::testing::Test {
protected:
    void SetUp() override {
        f = ProfileUnder(root);
        const fs::path prog = P(f.ProgFolder);
        for (int i = 0; i < 6; ++i)
            WriteBytes(prog / "Tbl" / ("t" + std::to_string(i) + ".txt"), std::string(12000, char('a' + i)));
        WriteBytes(prog / "Shelf" / "Class0" / "bookA" / "sample.utx", "shipped A");
    }

    // Every table in the user's folder is whole; none is empty or cut.
    void ExpectNoBrokenTable() {
        for (const auto& e : fs::directory_iterator(P(f.UsrTblFolder))) {
            const std::string name = e.path().filename().string();
            if (name.find(".qtmp") != std::string::npos) {
                ADD_FAILURE() << "temporary file left: " << name;
                continue;
            }
            EXPECT_EQ(ReadBytes(e.path()), ReadBytes(P(f.ProgFolder) / "Tbl" / name)) << name;
        }
    }

    fs::path Marker() const { return P(f.SysFolder) / "Leaf110.txt"; }

    TempDir root;
    Folders f;
};

TEST_F(InstallFaults, FullDiskLeavesNoBrokenTableAndNoMarkerThenTheNextStartInstalls) {
    NoFaultsAfter guard;
    ASSERT_TRUE(CreateMissingFolders(f).empty());
    text::SetWriteFaultsForTesting({std::uint64_t{30000}, false});
    std::vector<CopyFailure> failed;
    EXPECT_TRUE(InstallCheck(f, DataVersion, &failed));
    text::SetWriteFaultsForTesting({});
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.front().error, FileError::DiskFull);
    EXPECT_FALSE(fs::exists(Marker()));
    ExpectNoBrokenTable();

    failed.clear();
    EXPECT_TRUE(InstallCheck(f, DataVersion, &failed));
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(fs::exists(Marker()));
    EXPECT_EQ(Entries(P(f.UsrTblFolder)).size(), 6u);
    ExpectNoBrokenTable();
}

TEST_F(InstallFaults, EmptySampleBookOfAnEarlierFailedStartCountsAsMissing) {
    ASSERT_TRUE(CreateMissingFolders(f).empty());
    const fs::path book = P(f.WordBookFolder(0, 0)) / "sample.utx";
    WriteBytes(book, "");
    EXPECT_TRUE(InstallCheck(f));
    EXPECT_EQ(ReadBytes(book), "shipped A");
}

#ifdef __linux__
// The same on a real 32 KB file system, when this machine lets the test mount one (root with
// the right to mount; a plain container may not: the injected case above covers it there).
TEST_F(InstallFaults, FullTmpfs) {
    const fs::path appData = P(JoinPath(root.u16(), u"AppData"));
    fs::create_directories(appData);
    if (::mount("tmpfs", appData.c_str(), "tmpfs", 0, "size=32k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    struct Unmount {
        fs::path p;
        ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
    } unmount{appData};
    const std::vector<std::u16string> warnings = CreateMissingFolders(f);
    ASSERT_TRUE(warnings.empty());
    std::vector<CopyFailure> failed;
    EXPECT_TRUE(InstallCheck(f, DataVersion, &failed));
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.front().error, FileError::DiskFull);
    EXPECT_FALSE(fs::exists(Marker()));
    ExpectNoBrokenTable();
}
#endif

}  // namespace
}  // namespace quillora::app
