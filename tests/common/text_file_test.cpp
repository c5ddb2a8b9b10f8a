// The text layer: decoding rules, comma records, whole-file reads and safe replacement.
#include "common/text_file.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quillora::text {
namespace {

namespace fs = std::filesystem;

using test_support::ReadBytes;
using test_support::TempDir;
using test_support::WriteBytes;

// Keeps embedded NULs: N counts the array including its final NUL, so N-1 bytes are copied. For
// example, Bytes("ab\0c") is four bytes, where a std::string built from the const char* would stop
// after "ab".
template <std::size_t N>
std::string Bytes(const char (&lit)[N]) {
    return std::string(lit, N - 1);
}

// The folder's file names, sorted, so a test can compare the whole listing and see any temporary
// file left behind.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using Lines = std::vector<std::u16string>;

// The byte order mark decides the decoding whatever Unmarked says: the same lines come out for
// marked LE, BE and UTF-8 input under all three formats. The mark itself never appears in a line,
// and CR LF, LF and CR each end a line.
TEST(TextDecode, MarkDecidesWhateverTheFormatSays) {
    for (Unmarked u : {Unmarked::Utf16LE, Unmarked::SystemCodePage, Unmarked::Utf16IfNulElseUtf8}) {
        EXPECT_EQ(DecodeLines(Bytes("\xFF\xFE"
                                    "a\0\x01\x0E\r\0\n\0b\0"),
                              u),
                  (Lines{u"aก", u"b"}));
        EXPECT_EQ(DecodeLines(Bytes("\xFE\xFF"
                                    "\0a\x0E\x01\0\n"),
                              u),
                  (Lines{u"aก"}));
        EXPECT_EQ(DecodeLines(Bytes("\xEF\xBB\xBF"
                                    "a\xE0\xB8\x81\rb"),
                              u),
                  (Lines{u"aก", u"b"}));
    }
}

// Without a mark, Utf16IfNulElseUtf8 treats input containing NULs as UTF-16 and otherwise as
// UTF-8. The byte order is chosen by where the NULs stand. Outside Windows, SystemCodePage reads
// these bytes as UTF-8.
TEST(TextDecode, UnmarkedBytesFollowTheFormat) {
    // "aก" as UTF-16 LE without a mark, and as UTF-8.
    const std::string u16 = Bytes("a\0\x01\x0E");
    const std::string u8 = "a\xE0\xB8\x81";
    EXPECT_EQ(DecodeText(u16, Unmarked::Utf16LE), u"aก");
    EXPECT_EQ(DecodeText(u16, Unmarked::Utf16IfNulElseUtf8), u"aก");
    EXPECT_EQ(DecodeText(u8, Unmarked::Utf16IfNulElseUtf8), u"aก");
#ifndef _WIN32
    EXPECT_EQ(DecodeText(u8, Unmarked::SystemCodePage), u"aก");
#endif
    // Big-endian without a mark: the NULs stand first in each pair.
    EXPECT_EQ(DecodeText(Bytes("\0a\0b\x0E\x01"), Unmarked::Utf16IfNulElseUtf8), u"abก");
    // A last odd byte is no character.
    EXPECT_EQ(DecodeText(Bytes("\xFF\xFE"
                               "a\0b"),
                         Unmarked::Utf16LE),
              u"a");
}

// The middle line is invalid UTF-8. DropLine loses that whole line, while Replace keeps it with
// U+FFFD in place of the bad byte and keeps the "(" after it.
TEST(TextDecode, MalformedUtf8IsReplacedOrCostsItsLine) {
    const std::string bytes = "ok\n\xC3(\nfine";
    EXPECT_EQ(DecodeLines(bytes, Unmarked::Utf16IfNulElseUtf8, BadUtf8::DropLine), (Lines{u"ok", u"fine"}));
    EXPECT_EQ(DecodeLines(bytes, Unmarked::Utf16IfNulElseUtf8, BadUtf8::Replace),
              (Lines{u"ok", u"\uFFFD(", u"fine"}));
}

TEST(TextDecode, LineBreaks) {
    // Mixed breaks each end one line.
    EXPECT_EQ(SplitLines(u"a\r\nb\rc\nd"), (Lines{u"a", u"b", u"c", u"d"}));
    // An empty line in the middle is kept, but a final break makes no empty last line.
    EXPECT_EQ(SplitLines(u"a\n\nb\n"), (Lines{u"a", u"", u"b"}));
    // Empty text gives no lines at all.
    EXPECT_EQ(SplitLines(u""), Lines{});
}

// The flag true writes the FF FE mark first. lossy is preset to true, so the check proves the
// encoder clears it when every character fits.
TEST(TextEncode, Utf16LEAndCodePage) {
    EXPECT_EQ(EncodeUtf16LE(u"aก", true), Bytes("\xFF\xFE"
                                                "a\0\x01\x0E"));
    EXPECT_EQ(EncodeUtf16LE(u"a", false), Bytes("a\0"));
    bool lossy = true;
    EXPECT_EQ(EncodeSystemCodePage(u"Segoe UI", &lossy), "Segoe UI");
    EXPECT_FALSE(lossy);
}

#ifdef _WIN32
// Skips unless the ANSI code page is 932. The bytes must round-trip between encoding and decoding,
// and Thai must set lossy.
TEST(TextCodePage, Cp932LikeAJapaneseWindows) {
    // The Windows run sets a Japanese locale; elsewhere this says nothing.
    if (GetACP() != 932) GTEST_SKIP() << "ANSI code page " << GetACP();
    bool lossy = true;
    EXPECT_EQ(EncodeSystemCodePage(u"ＭＳ ゴシック", &lossy),
              "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E");
    EXPECT_FALSE(lossy);
    EXPECT_EQ(DecodeText("\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E", Unmarked::SystemCodePage),
              u"ＭＳ ゴシック");
    EncodeSystemCodePage(u"Leelawadee UI ภาษาไทย", &lossy);
    EXPECT_TRUE(lossy);  // Thai has no place in code page 932
}
#endif

// Both modes trim spaces around fields, split on a bare space, keep quoted commas, read "" as one
// quote, give a trailing comma an empty field and run an unclosed quote to the end. U+3000 does
// not separate. Only the NUL differs: EndsRecord stops at it, so "a\0b,c" gives "a", while Blank
// splits there as on a space, giving a, b and c.
TEST(CommaRecord, OneRuleWithTheNulAsTheOnlyDifference) {
    struct Case {
        std::u16string_view record;
        Lines ends, blank;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {u"a,b"sv, {u"a", u"b"}, {u"a", u"b"}},
        {u"  a  ,  b  "sv, {u"a", u"b"}, {u"a", u"b"}},
        {u"a b"sv, {u"a", u"b"}, {u"a", u"b"}},
        {u"\"a, b\",c"sv, {u"a, b", u"c"}, {u"a, b", u"c"}},
        {u"\"say \"\"hi\"\"\""sv, {u"say \"hi\""}, {u"say \"hi\""}},
        {u"a,"sv, {u"a", u""}, {u"a", u""}},
        {u"a,,b"sv, {u"a", u"", u"b"}, {u"a", u"", u"b"}},
        {u"\"open"sv, {u"open"}, {u"open"}},
        {u"a\u3000b"sv, {u"a\u3000b"}, {u"a\u3000b"}},
        {u"a\0b,c"sv, {u"a"}, {u"a", u"b", u"c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCommaRecord(c.record, CommaNul::EndsRecord), c.ends);
        EXPECT_EQ(SplitCommaRecord(c.record, CommaNul::Blank), c.blank);
    }
}

// Errors come back as FileError values. A missing file and a missing folder both give NotFound, a
// folder gives NotAFile, and content containing NULs is read whole.
TEST(FileRead, ResultsInsteadOfExceptions) {
    TempDir dir;
    WriteBytes(dir.path() / "f.txt", Bytes("ab\0c"));
    const FileBytes ok = ReadFileBytes(dir.path() / "f.txt");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok.bytes, Bytes("ab\0c"));
    EXPECT_EQ(ReadFileBytes(dir.path() / "missing.txt").result.error, FileError::NotFound);
    EXPECT_EQ(ReadFileBytes(dir.path() / "no" / "f.txt").result.error, FileError::NotFound);
    EXPECT_EQ(ReadFileBytes(dir.path()).result.error, FileError::NotAFile);
}

#ifdef __linux__
TEST(FileRead, FailingReadIsAResult) {
    // A regular file whose read fails with an I/O error, as a failing disk does.
    TempDir dir;
    fs::create_symlink("/proc/self/mem", dir.path() / "t.txt");
    const FileBytes r = ReadFileBytes(dir.path() / "t.txt");
    EXPECT_EQ(r.result.error, FileError::ReadFailed);
    // A failed read returns no partial bytes.
    EXPECT_TRUE(r.bytes.empty());
}

// Reading a FIFO with no writer would block; the test passes only because the pipe is refused as
// NotAFile and never read.
TEST(FileRead, NamedPipeDoesNotHang) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "p").c_str(), 0600), 0);
    EXPECT_EQ(ReadFileBytes(dir.path() / "p").result.error, FileError::NotAFile);
}
#endif

// After two writes only the second content is there, and the folder listing is just doc.txt, so no
// temporary file is left behind.
TEST(FileWrite, ReplacesWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    const fs::path f = dir.path() / "doc.txt";
    ASSERT_TRUE(WriteFileAtomically(f, "first"));
    ASSERT_TRUE(WriteFileAtomically(f, "second"));
    EXPECT_EQ(ReadBytes(f), "second");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"doc.txt"});
}

// A missing parent folder gives FolderMissing and is not created; a folder as the target gives
// NotAFile and the folder stays.
TEST(FileWrite, FailuresSayWhy) {
    TempDir dir;
    EXPECT_EQ(WriteFileAtomically(dir.path() / "missing" / "f.txt", "x").error, FileError::FolderMissing);
    fs::create_directory(dir.path() / "d");
    EXPECT_EQ(WriteFileAtomically(dir.path() / "d", "x").error, FileError::NotAFile);
    EXPECT_TRUE(fs::is_directory(dir.path() / "d"));
}

// Injected faults: a full disk part-way and a refused permission leave the old file as it was.
TEST(FileWrite, InjectedFullDiskAndRefusalKeepTheOldFile) {
    // The faults are cleared with {} before any check runs, so a failing expectation never leaves
    // them set for later tests. Neither failing write may touch "old" or leave a temporary file.
    TempDir dir;
    const fs::path f = dir.path() / "Quillora.rng";
    WriteBytes(f, "old");
    SetWriteFaultsForTesting({10, false});
    const FileResult full = WriteFileAtomically(f, std::string(4096, 'x'));
    SetWriteFaultsForTesting({std::nullopt, true});
    const FileResult refused = WriteFileAtomically(f, "new");
    SetWriteFaultsForTesting({});
    EXPECT_EQ(full.error, FileError::DiskFull);
    EXPECT_EQ(refused.error, FileError::PermissionDenied);
    EXPECT_EQ(ReadBytes(f), "old");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"Quillora.rng"});
}

// Temporary names have the form name.qtmpPID-N. Only the leftover whose process is gone is
// removed. A live writer's file survives, and so do names with another base, an extra suffix, no
// "-N" or a non-digit PID.
TEST(FileWrite, LeftoversOfKilledWritesGoOthersStay) {
    TempDir dir;
    const fs::path f = dir.path() / "doc.txt";
    // 999999999 is no process id of any system here: a writer that is gone.
    const std::string dead = "doc.txt.qtmp999999999-3";
#ifdef _WIN32
    // A write in progress of this very process (another thread's) is never touched.
    const std::string alive = "doc.txt.qtmp" + std::to_string(GetCurrentProcessId()) + "-99";
#else
    const std::string alive = "doc.txt.qtmp1-1";  // init, alive
#endif
    const std::vector<std::string> others = {"doc.txt.bak", "doc.txt.qtmp12", "doc.txt.qtmpx-1",
                                             "other.txt.qtmp999999999-3", "doc.txt.qtmp999999999-3.txt"};
    for (const std::string& n : others) WriteBytes(dir.path() / n, "keep");
    WriteBytes(dir.path() / dead, "half");
    WriteBytes(dir.path() / alive, "in use");
    ASSERT_TRUE(WriteFileAtomically(f, "doc"));
    EXPECT_FALSE(fs::exists(dir.path() / dead));
    EXPECT_TRUE(fs::exists(dir.path() / alive));
    for (const std::string& n : others) EXPECT_TRUE(fs::exists(dir.path() / n)) << n;
}

// The PID is parsed out of the name. Digits are needed on both sides of "-", the base must match,
// and "qtmp" must be lower case.
TEST(FileWrite, OwnTempNames) {
    std::uint64_t pid = 0;
    EXPECT_TRUE(IsOwnTempName("a.txt", "a.txt.qtmp42-7", &pid));
    EXPECT_EQ(pid, 42u);
    EXPECT_FALSE(IsOwnTempName("a.txt", "a.txt.qtmp42-"));
    EXPECT_FALSE(IsOwnTempName("a.txt", "a.txt.qtmp-7"));
    EXPECT_FALSE(IsOwnTempName("a.txt", "b.txt.qtmp42-7"));
    EXPECT_FALSE(IsOwnTempName("a.txt", "a.txt.QTMP42-7"));
}

#ifndef _WIN32
// Writing through a symlink leaves the link a link, replaces the target's content and keeps its
// 0640 mode.
TEST(FileWrite, KeepsRightsAndReplacesTheLinkedFile) {
    TempDir dir;
    const fs::path real = dir.path() / "real.txt";
    const fs::path link = dir.path() / "link.txt";
    WriteBytes(real, "old");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    fs::create_symlink(real, link);
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "new");
    struct stat st;
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}
#endif

}  // namespace
}  // namespace quillora::text
