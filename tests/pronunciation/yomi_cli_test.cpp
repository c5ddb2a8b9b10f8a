// quillora-yomi: tab-separated answers, options, exit codes, and one answer per line as the
// lines arrive.
#include "yomi_test_util.h"

#include <gtest/gtest.h>

#if defined(QUILLORA_YOMI_CLI) && !defined(_WIN32)
#include <sys/wait.h>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using yomi_test::FixtureLists;
using yomi_test::TempDir;

namespace {

// status stays -1 when popen fails or the shell did not exit normally.
struct Outcome {
    std::string out;
    int status = -1;
};

// Runs the tool through the shell with `input` on standard input.
Outcome RunCli(const std::string& args, const std::string& input, const TempDir& tmp) {
    // Input goes through a file so that popen only has to read standard output. Standard error
    // lands in err.txt, which TellsSkippedTableLinesOncePerFile reads back.
    const auto inFile = tmp.path() / "in.txt";
    const auto errFile = tmp.path() / "err.txt";
    std::ofstream(inFile, std::ios::binary) << input;
    // The child runs with QUILLORA_HOME set to the temp folder. Paths are single-quoted here, but
    // args are pasted as given, so callers quote their own paths with Quote.
    std::string cmd = std::string("QUILLORA_HOME='") + tmp.path().string() + "' '" + QUILLORA_YOMI_CLI +
                      "' " + args + " < '" + inFile.string() + "' 2> '" + errFile.string() + "'";
    Outcome o;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return o;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) o.out.append(buf, n);
    int st = pclose(p);
    // The shell's exit code, which for this single command is the tool's. A signal gives -1.
    o.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return o;
}

// Shell quoting of a path (built with append: GCC 12 warns falsely on "'" + s + "'").
std::string Quote(const std::filesystem::path& p) {
    std::string q;
    q.push_back('\'');
    q.append(p.string());
    q.push_back('\'');
    return q;
}

// Every separator ends a field and the end of the string closes the last one. So "a\n" gives {"a",
// ""}, "" gives {""}, and the count is always separators + 1.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> v;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            v.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return v;
}

// One input covers a BOM, a CR LF line, an abbreviation, an empty line and a last line without a
// newline. The fields are 0 input, 1 Thai, 2 kana, 3 IPA, 4 pattern numbers and 5 colour.
TEST(YomiCli, AnswersEveryLine) {
    TempDir tmp;
    std::string lists = "--table-folder ";
    lists.append(Quote(FixtureLists()));
    auto o = RunCli(lists, "\xEF\xBB\xBFจันทร์ ไทย\r\nก\nก.ม.\n\nlast line without end", tmp);
    ASSERT_EQ(o.status, 0);
    auto lines = Split(o.out, '\n');
    ASSERT_EQ(lines.size(), 6u);  // five answers and the empty rest after the final newline
    auto f = Split(lines[0], '\t');
    ASSERT_EQ(f.size(), 6u);
    EXPECT_EQ(f[0], "จันทร์ ไทย");  // neither the BOM nor the CR of a CR LF line is input
    EXPECT_EQ(f[1], "จันทร์ ไทย");
    EXPECT_EQ(f[2], "ヂャン   タイ");
    EXPECT_EQ(f[3], "can  thay");
    // The 500 comes from the fixture lists: with --no-files it is absent (checked below).
    EXPECT_EQ(f[4], " 500 0 306");
    EXPECT_EQ(f[5], "blue");
    // ก answers red and ก.ม. yellow. The empty line (lines[3]) still gets an answer, which keeps
    // later answers on their own line numbers.
    EXPECT_EQ(Split(lines[1], '\t')[5], "red");
    EXPECT_EQ(Split(lines[2], '\t')[5], "yellow");
    EXPECT_EQ(Split(lines[4], '\t')[0], "last line without end");

    // With --lab the same abbreviation's colour field reads green.
    auto lab = RunCli(lists + " --lab", "ก.ม.\n", tmp);
    EXPECT_EQ(Split(Split(lab.out, '\n')[0], '\t')[5], "green");
    auto noFiles = RunCli(lists + " --no-files", "จันทร์\n", tmp);
    EXPECT_EQ(Split(Split(noFiles.out, '\n')[0], '\t')[4].find("500"), std::string::npos);
    // Both "--set k=v" and "--set=k=v" are accepted, and values are read without regard to case
    // (true, False).
    auto set = RunCli(lists + " --set AbbreSkipFlg=true --set=LengthMarkFlg=False", "ก.ม.\n", tmp);
    EXPECT_EQ(Split(Split(set.out, '\n')[0], '\t')[1], "⁕⁕⁕⁕");
}

// Usage errors give 2, an input file that can't be read gives 1, and --help gives 0. An option
// missing its value counts as a usage error.
TEST(YomiCli, ExitCodes) {
    TempDir tmp;
    struct {
        std::string args;
        int status;
    } cases[] = {
        {"--help", 0},
        {"--bogus", 2},
        {"--set NoSuchFlg=true", 2},
        {"--set LengthMarkFlg=maybe", 2},
        {"--set LengthMarkFlg", 2},
        {"--table-folder", 2},
        {Quote(tmp.path() / "missing.txt"), 1},
    };
    // Each case runs on empty standard input.
    for (const auto& c : cases) EXPECT_EQ(RunCli(c.args, "", tmp).status, c.status) << c.args;
    // Files named on the command line are read in order; a missing one does not stop the rest.
    std::ofstream(tmp.path() / "a.txt") << "ไทย\n";
    std::string both = Quote(tmp.path() / "missing.txt");
    both.push_back(' ');
    both.append(Quote(tmp.path() / "a.txt"));
    // The missing file comes first, yet a.txt is still answered, while the status still reports
    // the failure.
    auto o = RunCli(both, "", tmp);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.out.find("ไทย\tไทย"), std::string::npos);
}

TEST(YomiCli, TellsSkippedTableLinesOncePerFile) {
    TempDir tmp;
    const auto folder = tmp.path() / "Tbl";
    std::filesystem::create_directories(folder);
    yomi_test::WriteUtf16(folder / "precut.txt", {u"1,ผู้", u"1,\" \""});
    yomi_test::WriteUtf16(folder / "midCut.txt", {u"1,ก,\"ก ก\"", u"1,ปลาทอง,\"ปลา ทอง\"", u"1,\u03A6Z,x"});
    // Enough lines to be shared between two threads: the answers keep the order of the lines.
    std::string input;
    // Odd and even lines alternate, and the counter makes every line unique, so any reordering is
    // caught.
    for (int i = 0; i < 700; ++i) input += (i % 2 ? "ผู้ใหญ่ " : "ปลาทอง ") + std::to_string(i) + "\n";
    auto o = RunCli("--table-folder " + Quote(folder), input, tmp);
    ASSERT_EQ(o.status, 0);
    const auto lines = Split(o.out, '\n');
    // 700 answers plus the empty rest after the last newline.
    ASSERT_EQ(lines.size(), 701u);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(Split(lines[i], '\t')[0], (i % 2 ? "ผู้ใหญ่ " : "ปลาทอง ") + std::to_string(i));
    std::ifstream errIn(tmp.path() / "err.txt", std::ios::binary);
    const std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t p = err.find(what); p != std::string::npos; p = err.find(what, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count((folder / "precut.txt").string() + ":"), 1u) << err;
    EXPECT_EQ(count((folder / "midCut.txt").string() + ":"), 1u) << err;
    // Counts the line marker 行目 across all messages.
    EXPECT_EQ(count("行目"), 3u) << err;
    EXPECT_NE(err.find("2 行目"), std::string::npos) << err;
    EXPECT_NE(err.find("3 行目"), std::string::npos) << err;
}

TEST(YomiCli, EveryLineGetsOneAnswerNulLinesIncluded) {
    TempDir tmp;
    std::string lists = "--table-folder ";
    lists.append(Quote(FixtureLists()));
    // The length 12 keeps the embedded NUL, which a C-string literal would end on.
    auto o = RunCli(lists, std::string("abc\0def\nxyz\n", 12), tmp);
    EXPECT_EQ(o.status, 0);
    auto lines = Split(o.out, '\n');
    ASSERT_EQ(lines.size(), 3u);
    // The NUL comes back as U+FFFD (EF BF BD in UTF-8), and the line still gets one answer with
    // its colour.
    EXPECT_EQ(Split(lines[0], '\t')[0],
              "abc\xEF\xBF\xBD"
              "def");  // nothing lost, no NUL written
    EXPECT_EQ(Split(lines[0], '\t')[5], "red");
    EXPECT_EQ(Split(lines[1], '\t')[0], "xyz");
}

// A missing or empty table folder is an error (status 1). With --no-files the folder is not needed
// and the line is answered.
TEST(YomiCli, MissingTableFolderIsAnError) {
    TempDir tmp;
    const std::string missing = Quote(tmp.path() / "tbl");
    EXPECT_EQ(RunCli("--table-folder " + missing, "ไทย\n", tmp).status, 1);
    EXPECT_EQ(RunCli("--table-folder=", "ไทย\n", tmp).status, 1);
    auto noLists = RunCli("--no-files --table-folder " + missing, "ไทย\n", tmp);
    EXPECT_EQ(noLists.status, 0);
    EXPECT_NE(noLists.out.find("ไทย\t"), std::string::npos);
}

// The tool must flush each answer before it reads more input. Otherwise the blocking read below
// would wait for ever, since the next line is only written after it.
TEST(YomiCli, AnswersEachLineAsItArrives) {
    // A co-process: write one line, read its answer before writing the next.
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // Child: the pipes become standard input and output, and the parent's ends are closed. _exit
    // runs only if execl fails and skips the test framework's exit handlers in the forked copy.
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[1]);
        close(fromChild[0]);
        execl(QUILLORA_YOMI_CLI, QUILLORA_YOMI_CLI, "--no-files", "--table-folder", "/nonexistent", nullptr);
        _exit(127);
    }
    // The parent keeps only its ends. Without closing fromChild[1], a read would never see end of
    // stream if the tool died.
    close(toChild[0]);
    close(fromChild[1]);
    for (const char* line : {"ไทย\n", "abc\n"}) {
        ASSERT_EQ(write(toChild[1], line, strlen(line)), static_cast<ssize_t>(strlen(line)));
        std::string answer;
        char c;
        while (read(fromChild[0], &c, 1) == 1 && c != '\n') answer += c;
        EXPECT_EQ(answer.substr(0, answer.find('\t')), std::string(line, strlen(line) - 1));
    }
    // End of input lets the tool finish; waitpid then collects its exit status.
    close(toChild[1]);
    int st = 0;
    waitpid(pid, &st, 0);
    close(fromChild[0]);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
}

}  // namespace
#endif
