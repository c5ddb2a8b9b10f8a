// quillora-book convert: one line per file with its item count, the other files still converted
// after a short one, exit 1 when any failed, 2 on bad use.
#include "wordbook/convert/legacy_convert.h"

#include "../search/temp_books.h"
#include "wordbook/core/utx_format.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifndef _WIN32  // runs the tool through a POSIX shell
#include <sys/wait.h>

namespace quillora::wordbook {
namespace {

using quillora::testing::ReadBytes;
using quillora::testing::TempFolder;
using quillora::testing::WriteBytes;

struct CliRun {
    // Stays -1 when the tool did not exit normally, for example when it was killed by a signal.
    int exit = -1;
    std::string out, err;
};

CliRun Book(const TempFolder& dir, const std::string& args) {
    const std::string d = dir.path().string();
    // The tool runs from inside the folder, so relative names resolve there, and its home is
    // dir/home. Args are pasted in unquoted and split on spaces. Stdin is empty, and stdout and
    // stderr go to files that are read back below.
    const std::string cmd = "cd '" + d + "' && QUILLORA_HOME='" + d + "/home' '" +
                            std::string(QUILLORA_BOOK_CLI) + "' convert " + args + " </dev/null >'" + d +
                            "/.out' 2>'" + d + "/.err'";
    CliRun r;
    const int st = std::system(cmd.c_str());
    r.exit = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = ReadBytes(dir.path() / ".out");
    r.err = ReadBytes(dir.path() / ".err");
    return r;
}

std::string Enc(const std::u16string& s, int cp) {
    std::string out;
    EncodeCodePage(s, cp, out);
    return out;
}

// As in the window test, the count line is independent of items, so a file can promise more than
// it holds.
std::string Legacy(const std::string& count, int items) {
    std::string out = Enc(u"本", 932) + "\r\n" + count + "\r\n";
    for (int i = 0; i < items; ++i)
        out += Enc(u"水", 932) + "\r\n" + Enc(u"ナーム", 932) + "\r\n\r\n" + Enc(u"น้ำ", 874) + "\r\n";
    return out;
}

TEST(ConvertCli, EachFileReportedAndShortFilesDoNotStopTheOthers) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "out");
    WriteBytes(dir.path() / "a.twd", Legacy("2", 2));
    WriteBytes(dir.path() / "short.twd", Legacy("5", 1));
    WriteBytes(dir.path() / "z.twd", Legacy("1", 1));
    // missing.twd is never written. The exit is 1, stdout lists only the full successes, and the
    // short and unreadable files are reported on stderr.
    const CliRun r = Book(dir, "a.twd short.twd missing.twd z.twd --to out");
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "a.twd → a.utx: 2語\nz.twd → z.utx: 1語\n");
    EXPECT_NE(r.err.find("short.twd → short.utx: 1語（5語とありますが"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("missing.twd: ファイルを読めませんでした"), std::string::npos) << r.err;
    const ParsedBook z = ParseBookBytes(ReadBytes(dir.path() / "out" / "z.utx"));
    ASSERT_EQ(z.items.size(), 1u);
    EXPECT_EQ(z.items[0].word, u"น้ำ");
    EXPECT_EQ(ParseBookBytes(ReadBytes(dir.path() / "out" / "short.utx")).items.size(), 1u);

    // With every file converted, the exit is 0 and stderr stays empty.
    const CliRun ok = Book(dir, "a.twd --to out");
    EXPECT_EQ(ok.exit, 0);
    EXPECT_TRUE(ok.err.empty());
}

TEST(ConvertCli, BadUseAndMissingFolder) {
    TempFolder dir;
    WriteBytes(dir.path() / "a.twd", Legacy("0", 0));
    // Each of these is bad use and gives 2: no --to, no files, --to without a folder, or an
    // unknown option.
    EXPECT_EQ(Book(dir, "a.twd").exit, 2);
    EXPECT_EQ(Book(dir, "--to out").exit, 2);
    EXPECT_EQ(Book(dir, "a.twd --to").exit, 2);
    EXPECT_EQ(Book(dir, "a.twd --bogus --to .").exit, 2);
    // A destination folder that does not exist is a failure, exit 1, not bad use.
    const CliRun r = Book(dir, "a.twd --to nowhere");
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("変換先フォルダーが見つかりません"), std::string::npos);
}

}  // namespace
}  // namespace quillora::wordbook
#endif
