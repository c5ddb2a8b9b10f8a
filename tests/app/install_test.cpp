// Folder creation at start-up and the first-run installation of the shipped data.
#include "app/core/install.h"

#include "app_test_util.h"

#include <gtest/gtest.h>

namespace quillora::app {
namespace {

namespace fs = std::filesystem;
using namespace quillora::app::testing;

// A user profile and a program folder holding a tiny copy of the shipped data.
class Install : public ::testing::Test {
protected:
    // The shipped data includes files that must stay behind: a table in a Tbl subfolder and a
    // sample in Class1. Tests use them to show that only top-level tables and Class0 samples are
    // installed.
    void SetUp() override {
        f = ProfileUnder(root);
        prog = P(f.ProgFolder);
        WriteBytes(prog / "Tbl" / "precut.txt", "shipped precut");
        WriteBytes(prog / "Tbl" / "kana_rome.txt", "shipped kana");
        WriteBytes(prog / "Tbl" / "Sub" / "nested.txt", "must not be copied");
        WriteBytes(prog / "Shelf" / "Class0" / "bookA" / "sample.utx", "shipped A");
        WriteBytes(prog / "Shelf" / "Class0" / "bookG" / "g.utx", "shipped G");
        WriteBytes(prog / "Shelf" / "Class0" / "bookS" / "s.utx", "shipped S");
        WriteBytes(prog / "Shelf" / "Class1" / "bookA" / "other.utx", "class 1 is not installed");
    }

    fs::path Sys() const { return P(f.SysFolder); }
    fs::path Tbl() const { return P(f.UsrTblFolder); }
    // WordBookFolder gives an empty string out of range, so an out-of-range Book is an empty path.
    fs::path Book(int c, int b) const { return P(f.WordBookFolder(c, b)); }

    // Start-up as the program does it: folders, then the installation check.
    bool StartUp() {
        // EXPECT rather than ASSERT, so a folder warning is reported and the installation check
        // still runs. The return value is whether InstallCheck installed.
        EXPECT_TRUE(CreateMissingFolders(f).empty());
        return InstallCheck(f);
    }

    TempDir root;
    Folders f;
    fs::path prog;
};

TEST_F(Install, FirstStartOnACleanProfile) {
    EXPECT_TRUE(StartUp());

    // All 18 book folders exist (6 classes by 3 books), not only the three that get samples.
    for (int c = 0; c < 6; ++c)
        for (int b = 0; b < 3; ++b) EXPECT_TRUE(fs::is_directory(Book(c, b))) << c << b;
    EXPECT_TRUE(fs::is_directory(P(f.UsrTextFolder)));

    EXPECT_EQ(Entries(Tbl()), (std::set<std::string>{"precut.txt", "kana_rome.txt"}));
    EXPECT_EQ(ReadBytes(Tbl() / "precut.txt"), "shipped precut");
    EXPECT_EQ(ReadBytes(Book(0, 0) / "sample.utx"), "shipped A");
    EXPECT_EQ(ReadBytes(Book(0, 1) / "g.utx"), "shipped G");
    EXPECT_EQ(ReadBytes(Book(0, 2) / "s.utx"), "shipped S");
    EXPECT_TRUE(Entries(Book(1, 0)).empty());

    // After installing, the system folder holds only the marker; no settings file has been written
    // yet.
    EXPECT_EQ(Entries(Sys()), std::set<std::string>{"Leaf110.txt"});
    std::string marker = ReadBytes(Sys() / "Leaf110.txt");
    while (!marker.empty() && (marker.back() == '\n' || marker.back() == '\r')) marker.pop_back();
    EXPECT_EQ(marker, "GF-RD1");
}

// With the marker present, nothing is copied again: a changed shipped table is not applied, a new
// one is not added and a deleted sample is not restored.
TEST_F(Install, SecondStartCopiesNothing) {
    ASSERT_TRUE(StartUp());
    WriteBytes(prog / "Tbl" / "precut.txt", "newer shipped precut");
    WriteBytes(prog / "Tbl" / "added.txt", "new table");
    fs::remove(Book(0, 0) / "sample.utx");

    EXPECT_FALSE(StartUp());
    EXPECT_EQ(ReadBytes(Tbl() / "precut.txt"), "shipped precut");
    EXPECT_FALSE(fs::exists(Tbl() / "added.txt"));
    EXPECT_FALSE(fs::exists(Book(0, 0) / "sample.utx"));
}

// If the current marker is present, nothing is installed and older markers stay. If only older
// markers exist, the install runs and they are replaced by Leaf110.txt. Older names match in any
// case, and other files in the system folder are kept.
TEST_F(Install, MarkerRules) {
    struct Case {
        const char* name;
        std::vector<std::string> markersBefore;
        bool installs;
        std::set<std::string> sysAfter;
    };
    const Case cases[] = {
        {"both present", {"Leaf100.txt", "Leaf110.txt"}, false, {"Leaf100.txt", "Leaf110.txt"}},
        {"only older", {"Leaf100.txt"}, true, {"Leaf110.txt"}},
        {"older of any case, other files kept",
         {"leaf090.TXT", "Leafy.doc", "Quillora.rng"},
         true,
         {"Leaf110.txt", "Leafy.doc", "Quillora.rng"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir fresh;
        // A fresh profile per case keeps one case's markers and copied tables from deciding the
        // next; the program folder is shared from the fixture.
        FolderInputs in{JoinPath(fresh.u16(), u"AppData"), JoinPath(fresh.u16(), u"Documents"), f.ProgFolder};
        const Folders g = SetFolderVars(in);
        ASSERT_TRUE(CreateMissingFolders(g).empty());
        for (const std::string& m : c.markersBefore) WriteBytes(P(g.SysFolder) / m, "GF-RD1\r\n");
        EXPECT_EQ(InstallCheck(g), c.installs);
        EXPECT_EQ(Entries(P(g.SysFolder)), c.sysAfter);
        EXPECT_EQ(fs::exists(P(g.UsrTblFolder) / "precut.txt"), c.installs);
    }
}

// A directory named like an old marker does not stop the install and is left in place.
TEST_F(Install, OldMarkerFolderIsNotDeleted) {
    ASSERT_TRUE(CreateMissingFolders(f).empty());
    fs::create_directory(Sys() / "Leaf100.txt");
    EXPECT_TRUE(InstallCheck(f));
    EXPECT_TRUE(fs::is_directory(Sys() / "Leaf100.txt"));
}

// Removing the marker makes the next start reinstall. Tables are overwritten and samples are only
// added where missing. User files with names not shipped are kept.
TEST_F(Install, ReinstallKeepsEditedSampleAndOverwritesEditedTable) {
    ASSERT_TRUE(StartUp());
    WriteBytes(Book(0, 0) / "sample.utx", "my own words");
    WriteBytes(Tbl() / "precut.txt", "my edited table");
    WriteBytes(Tbl() / "mine.txt", "my extra table");
    fs::remove(Book(0, 1) / "g.utx");
    fs::remove(Sys() / "Leaf110.txt");  // deleting the marker asks for a reinstallation

    EXPECT_TRUE(StartUp());
    EXPECT_EQ(ReadBytes(Book(0, 0) / "sample.utx"), "my own words");
    EXPECT_EQ(ReadBytes(Book(0, 1) / "g.utx"), "shipped G");  // missing sample added again
    EXPECT_EQ(ReadBytes(Tbl() / "precut.txt"), "shipped precut");
    EXPECT_EQ(ReadBytes(Tbl() / "mine.txt"), "my extra table");
}

// Even with nothing to copy the marker is written, so only the first start returns true.
TEST_F(Install, MissingProgramFolderCopiesNothingButWritesTheMarker) {
    fs::remove_all(prog);
    EXPECT_TRUE(StartUp());
    EXPECT_TRUE(Entries(Tbl()).empty());
    EXPECT_TRUE(fs::exists(Sys() / "Leaf110.txt"));
    EXPECT_FALSE(StartUp());
}

// DirCopyFiles2 copies only the top-level regular files, including dot-files and non-ASCII names,
// and never subfolders. Its last argument decides whether existing files are replaced.
TEST_F(Install, DirCopyFiles2) {
    const fs::path from = root.path() / "from";
    const fs::path to = root.path() / "to";
    WriteBytes(from / "a.txt", "new a");
    WriteBytes(from / ".hidden", "hidden");
    WriteBytes(from / "タイ語.txt", "thai");
    WriteBytes(from / "dir" / "x.txt", "x");
    WriteBytes(to / "a.txt", "old a");
    fs::create_directories(to / "blocked.txt");
    WriteBytes(from / "blocked.txt", "cannot land on a folder");

    DirCopyFiles2(FromFsPath(from), FromFsPath(to), false);
    EXPECT_EQ(ReadBytes(to / "a.txt"), "old a");
    EXPECT_EQ(ReadBytes(to / ".hidden"), "hidden");
    EXPECT_EQ(ReadBytes(to / "タイ語.txt"), "thai");
    EXPECT_FALSE(fs::exists(to / "dir"));

    DirCopyFiles2(FromFsPath(from), FromFsPath(to), true);
    EXPECT_EQ(ReadBytes(to / "a.txt"), "new a");
    // A destination entry that is a folder stays a folder even when overwriting.
    EXPECT_TRUE(fs::is_directory(to / "blocked.txt"));

    // Either folder missing: nothing happens, nothing is created.
    DirCopyFiles2(FromFsPath(from), FromFsPath(root.path() / "nowhere"), true);
    DirCopyFiles2(FromFsPath(root.path() / "nothing"), FromFsPath(to), true);
    EXPECT_FALSE(fs::exists(root.path() / "nowhere"));
}

// One blocking file under Documents stops all 18 book folders and the user text folder; one under
// AppData stops the table folder. Warnings come out in order: books by class then book, then
// system, table and user text.
TEST_F(Install, FoldersThatCannotBeMadeAreReportedInOrder) {
    // A plain file where a folder must go makes every folder beneath it impossible.
    WriteBytes(root.path() / "Documents" / "Brenwick", "in the way");
    WriteBytes(root.path() / "AppData" / "Brenwick" / "QuilloraTen" / "Tbl", "in the way");

    const std::vector<std::u16string> w = CreateMissingFolders(f);
    // That is 6 classes by 3 books, plus the table and user text folders. The system folder is
    // still creatable here, so it has no warning.
    ASSERT_EQ(w.size(), 18u + 2u);
    EXPECT_EQ(w[0], f.WordBookFolder(0, 0) + u"フォルダが作れませんでした。");
    EXPECT_EQ(w[1], f.WordBookFolder(0, 1) + u"フォルダが作れませんでした。");
    EXPECT_EQ(w[17], f.WordBookFolder(5, 2) + u"フォルダが作れませんでした。");
    EXPECT_EQ(w[18], u"テーブルフォルダが作れませんでした。");
    EXPECT_EQ(w[19], u"ユーザーテキストフォルダが作れませんでした。");
    EXPECT_TRUE(fs::is_directory(Sys()));  // the rest goes on

    WriteBytes(root.path() / "Other" / "Brenwick" / "QuilloraTen" / "Sys", "in the way");
    Folders g = f;
    g.SysFolder =
        JoinPath(JoinPath(JoinPath(JoinPath(root.u16(), u"Other"), u"Brenwick"), u"QuilloraTen"), u"Sys");
    const std::vector<std::u16string> w2 = CreateMissingFolders(g);
    ASSERT_GE(w2.size(), 19u);
    // The book folders are still blocked in g, so index 18 shows the system warning coming right
    // after the 18 book warnings, before the table one.
    EXPECT_EQ(w2[18], u"システムフォルダが作れませんでした。");
}

TEST(LeafFileName, FromTheDataVersion) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"11", u"Leaf110.txt"},  {u"1.1", u"Leaf110.txt"},      {u"1", u"Leaf100.txt"},
        {u"123", u"Leaf123.txt"}, {u"1.2.3.4", u"Leaf1234.txt"}, {u"12345", u"Leaf999.txt"},
        {u"", u"Leaf999.txt"},    {u"x1", u"Leaf999.txt"},
    };
    for (const auto& [version, name] : cases) EXPECT_EQ(MakeLeafFileName(version), name);
    // The default argument yields the same name as version "11".
    EXPECT_EQ(MakeLeafFileName(), u"Leaf110.txt");
}

}  // namespace
}  // namespace quillora::app
