// quillora-kana: four tab-separated fields per line, special phrases taken without asking,
// --table-folder, and the exit status of bad options and unreadable files.
#include <gtest/gtest.h>

#if defined(QUILLORA_KANA_CLI) && !defined(_WIN32)
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What one run of the tool produced. The status stays -1 when popen fails or when the process did
// not end with a normal exit, for example when a signal ended it.
struct Outcome {
    std::string out, err;
    int status = -1;
};

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is shared by every test in the process. With the clock count, it keeps two
        // directory names apart even when two SetUp calls read the same tick.
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("quillora-kana-cli-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                std::to_string(counter++));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(dir_, ec);
    }
    // QUILLORA_HOME points at the fresh directory, so a run without --table-folder finds no user
    // tables. The args are pasted into the shell line as they are, so callers quote paths
    // themselves, as kTables does.
    Outcome Run(const std::string& args, const std::string& input) {
        // The temporary stream is destroyed at the end of this statement, so the input is flushed
        // and closed before the tool reads it.
        std::ofstream(dir_ / "in.txt", std::ios::binary) << input;
        const std::string cmd = "QUILLORA_HOME='" + dir_.string() + "' '" + QUILLORA_KANA_CLI + "' " + args +
                                " < '" + (dir_ / "in.txt").string() + "' 2> '" + (dir_ / "err.txt").string() +
                                "'";
        Outcome o;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return o;
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) o.out.append(buf, n);
        // pclose waits for the tool to end, so err.txt is complete before it is read below.
        const int st = pclose(p);
        o.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        std::ifstream e(dir_ / "err.txt");
        o.err.assign(std::istreambuf_iterator<char>(e), {});
        return o;
    }
    fs::path dir_;
};

// The macro joins the literal at compile time. The single quotes keep a source path with spaces as
// one argument.
const std::string kTables = "--table-folder '" QUILLORA_SOURCE_DIR "/data/Tbl'";

TEST_F(CliTest, FourFieldsPerLineAndSpecialPhrasesWithoutAsking) {
    // The CR before the LF is expected to go, U+3000 (bytes E3 80 80) becomes $SP$, and the empty
    // last line still gives its three tabs.
    const Outcome o = Run(kTables, "たなか\nとうきょう\xE3\x80\x80たなか\r\n\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out,
              "たなか\tta na ka\tthaa naa ka\tทานากะ\n"
              "とうきょう\u3000たなか\t$TOKYO$ $SP$ ta na ka\t$TOKYO$ $SP$ thaa naa ka\tโตเกียว ทานากะ\n"
              "\t\t\t\n");
}

TEST_F(CliTest, NoAoAndTableFolderAndDroppedTokens) {
    // With --no-ao the non-final a is not lengthened: "thaa naa" becomes "tha na".
    EXPECT_EQ(Run(kTables + " --no-ao", "たなか\n").out, "たなか\tta na ka\ttha na ka\tทะนะกะ\n");
    // Without --table-folder the user table folder under QUILLORA_HOME is used: empty here, so
    // characters pass through step 1 and step 2 gives nothing ...
    const Outcome empty = Run("", "か\n");
    EXPECT_EQ(empty.out, "か\tか\t\t\n");
    // ... and the run names the tables it lacked and ends with status 1.
    EXPECT_EQ(empty.status, 1);
    for (const char* t : {"kana_rome.txt", "rome_ipa.txt", "ipa_thai.txt", "n_special.txt"})
        EXPECT_NE(empty.err.find(t), std::string::npos) << empty.err;
    // A token without Thai is reported on standard error.
    fs::create_directories(dir_ / "t");
    std::ofstream(dir_ / "t" / "kana_rome.txt") << "か,ka\nき,ki\n";
    std::ofstream(dir_ / "t" / "rome_ipa.txt") << "ka,ka\nki,ki\n";
    std::ofstream(dir_ / "t" / "ipa_thai.txt") << "ka,กะ\n";
    // ipa_thai.txt has no "ki", so that token is left out of the Thai field and counted on
    // standard error.
    const Outcome o = Run("--no-ao --table-folder '" + (dir_ / "t").string() + "'", "かき\n");
    EXPECT_EQ(o.out, "かき\tka ki\tka ki\tกะ\n");
    EXPECT_NE(o.err.find("1 個"), std::string::npos) << o.err;
}

TEST_F(CliTest, BadOptionsAndFiles) {
    // An unknown option or an option missing its value ends with 2, --help with 0, and an
    // unreadable input file with 1.
    EXPECT_EQ(Run("--frobnicate", "").status, 2);
    EXPECT_EQ(Run("--table-folder", "").status, 2);
    EXPECT_EQ(Run("--help", "").status, 0);
    EXPECT_EQ(Run(kTables + " '" + dir_.string() + "/missing.txt'", "").status, 1);
}

}  // namespace
#endif
