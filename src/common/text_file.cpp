/*
 * Decodes file bytes into text or lines, encodes text back, splits comma records, and reads or
 * replaces whole files through the platform layer. Detect strips a byte-order mark and picks an
 * encoding from it or from the caller's Unmarked rule, and Decode dispatches on that choice.
 * DecodeLines leaves that path only for UTF-8 under BadUtf8::DropLine, where it decodes line by
 * line. WriteFileAtomically hands the platform writer a temp-name generator and two fault hooks
 * that share the mutex-guarded WriteFaults state with SetWriteFaultsForTesting. After a successful
 * write, it sweeps up temporary files left by dead processes.
 */
#include "common/text_file.h"

#include "common/utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>

#include "platform/core/file_io.h"

namespace quillora::text {

namespace fs = std::filesystem;

// ---- decoding ---------------------------------------------------------------------------------

namespace {

enum class Encoding { Utf16LE, Utf16BE, Utf8, CodePage };

// Strips a byte-order mark and says what the rest is.
Encoding Detect(std::string_view& b, Unmarked unmarked) {
    // substr clamps to the view's size, so input shorter than a mark simply fails the comparison.
    auto starts = [&](std::string_view mark) { return b.substr(0, mark.size()) == mark; };
    if (starts("\xFF\xFE")) {
        b.remove_prefix(2);
        return Encoding::Utf16LE;
    }
    if (starts("\xFE\xFF")) {
        b.remove_prefix(2);
        return Encoding::Utf16BE;
    }
    if (starts("\xEF\xBB\xBF")) {
        b.remove_prefix(3);
        return Encoding::Utf8;
    }
    // Only bytes without a mark reach this point; Utf16IfNulElseUtf8 falls through to the NUL test
    // below.
    switch (unmarked) {
    case Unmarked::Utf16LE: return Encoding::Utf16LE;
    case Unmarked::SystemCodePage:
#ifdef _WIN32
        return Encoding::CodePage;
#else
        return Encoding::Utf8;
#endif
    case Unmarked::Utf16IfNulElseUtf8: break;
    }
    // Example: bytes 41 00 0D 00 hold NULs at odd offsets 1 and 3, so oddNul 2 > evenNul 0 and the
    // result is LE; a tie also gives LE.
    if (b.find('\0') == std::string_view::npos) return Encoding::Utf8;
    // The side holding more NULs is the high byte of Latin characters and line ends.
    std::size_t evenNul = 0, oddNul = 0;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i] == '\0') ++((i % 2) ? oddNul : evenNul);
    return evenNul > oddNul ? Encoding::Utf16BE : Encoding::Utf16LE;
}

std::u16string DecodeUtf16(std::string_view b, bool bigEndian) {
    // Sized once and filled in place (the table files are read at every start).
    std::u16string s(b.size() / 2, u'\0');
    // hiAt is the offset of the high byte within each pair: LE bytes 41 00 give lo 0x41, hi 0, so
    // 'A'.
    const int hiAt = bigEndian ? 0 : 1;
    for (std::size_t k = 0; k < s.size(); ++k) {
        const auto lo = static_cast<unsigned char>(b[2 * k + 1 - hiAt]);
        const auto hi = static_cast<unsigned char>(b[2 * k + hiAt]);
        s[k] = static_cast<char16_t>(lo | (hi << 8));
    }
    return s;
}

std::u16string DecodeCodePage(std::string_view b) {
#ifdef _WIN32
    // The wide string is copied unit by unit, which keeps every UTF-16 unit because wchar_t is 16
    // bits on Windows.
    const std::wstring w = platform::CodePageToWide(b);
    return std::u16string(w.begin(), w.end());
#else
    return FromUtf8(b);
#endif
}

std::u16string Decode(std::string_view b, Encoding e) {
    switch (e) {
    case Encoding::Utf16LE: return DecodeUtf16(b, false);
    case Encoding::Utf16BE: return DecodeUtf16(b, true);
    case Encoding::Utf8: return FromUtf8(b);
    case Encoding::CodePage: return DecodeCodePage(b);
    }
    // Reached only for a value outside the enum; the result is then empty text.
    return {};
}

}  // namespace

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c == u'\n' || c == u'\r') {
            lines.emplace_back(text.substr(start, i - start));
            // CR followed by LF is one break: "a\r\nb" gives "a" and "b", while "a\r\rb" gives
            // "a", "", "b".
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    // Text ending in a break adds no empty last line; text ending without one keeps its last line.
    if (start < n) lines.emplace_back(text.substr(start));
    return lines;
}

std::u16string DecodeText(std::string_view bytes, Unmarked unmarked) {
    const Encoding e = Detect(bytes, unmarked);
    return Decode(bytes, e);
}

std::vector<std::u16string> DecodeLines(std::string_view b, Unmarked unmarked, BadUtf8 bad) {
    const Encoding e = Detect(b, unmarked);
    if (e != Encoding::Utf8 || bad == BadUtf8::Replace) return SplitLines(Decode(b, e));
    // Line by line, so that one malformed line costs only itself. CR and LF bytes never occur
    // inside a multi-byte sequence, so the lines are those of the decoded text.
    std::vector<std::u16string> lines;
    std::u16string line;
    std::size_t start = 0;
    // The loop runs to i == size so that a last line without a break is still decoded.
    for (std::size_t i = 0; i <= b.size(); ++i) {
        if (i == b.size() || b[i] == '\n' || b[i] == '\r') {
            // A break at the very end adds no empty line, matching SplitLines.
            if (i == b.size() && start == i) break;
            // A line that fails strict decoding is left out while the others stay; line is reused
            // as a buffer from one line to the next.
            if (FromUtf8Strict(b.substr(start, i - start), line)) lines.push_back(line);
            if (i < b.size() && b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    return lines;
}

std::string EncodeUtf16LE(std::u16string_view text, bool withMark) {
    std::string out;
    // Two bytes per unit plus room for the mark.
    out.reserve(text.size() * 2 + 2);
    if (withMark) out.append("\xFF\xFE", 2);
    for (char16_t u : text) {
        // Low byte first, as UTF-16 LE requires.
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

std::string EncodeSystemCodePage(std::u16string_view text, bool* lossy) {
    // Cleared first, so on platforms other than Windows, where UTF-8 holds every character, lossy
    // stays false.
    if (lossy) *lossy = false;
#ifdef _WIN32
    return platform::WideToCodePage(std::wstring(text.begin(), text.end()), lossy);
#else
    return ToUtf8(text);
#endif
}

// ---- comma records ----------------------------------------------------------------------------

std::size_t SplitCommaRecordInto(std::u16string_view s, CommaNul nul, std::vector<std::u16string>& fields) {
    // Under CommaNul::Blank a NUL is kept and counts as a blank, since blank() tests s[k] <=
    // U+0020.
    if (nul == CommaNul::EndsRecord) {
        if (const std::size_t at = s.find(u'\0'); at != std::u16string_view::npos) s = s.substr(0, at);
    }
    std::size_t count = 0;
    // next() reuses the string already at fields[count], growing the vector only past its size;
    // count is the number of fields filled for this record.
    auto next = [&]() -> std::u16string& {
        if (count == fields.size()) fields.emplace_back();
        std::u16string& f = fields[count++];
        f.clear();
        return f;
    };
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto blank = [&](std::size_t k) { return s[k] <= u' '; };
    while (i < n && blank(i)) ++i;
    while (i < n) {
        std::u16string& f = next();
        // Example: "a""b",c gives the fields a"b and c; a quote never closed runs to the end of
        // the record.
        if (s[i] == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == u'"') {
                    if (i + 1 < n && s[i + 1] == u'"') {
                        f.push_back(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;  // closing quote
                    break;
                }
                // Copied in pieces up to the next quote.
                std::size_t q = i;
                while (q < n && s[q] != u'"') ++q;
                f.append(s.substr(i, q - i));
                i = q;
            }
        } else {
            // An unquoted field ends at a blank or a comma, so "a b" gives two fields.
            const std::size_t b = i;
            while (i < n && !blank(i) && s[i] != u',') ++i;
            f.assign(s.substr(b, i - b));
        }
        while (i < n && blank(i)) ++i;
        // One comma is consumed after each field; "a,,b" gives a, "" and b, because the second
        // comma stops the unquoted scan at once.
        if (i < n && s[i] == u',') {
            // Checked before stepping past the comma: "k," gives k and an empty field.
            if (i + 1 == n) next();  // trailing comma: empty last field
            ++i;
            while (i < n && blank(i)) ++i;
        }
    }
    return count;
}

std::vector<std::u16string> SplitCommaRecord(std::u16string_view s, CommaNul nul) {
    std::vector<std::u16string> fields;
    // fields starts empty, so after the call its size already equals the count.
    fields.resize(SplitCommaRecordInto(s, nul, fields));
    return fields;
}

// ---- files ------------------------------------------------------------------------------------

const char* FileErrorName(FileError e) {
    switch (e) {
    case FileError::None: return "no error";
    case FileError::NotFound: return "not found";
    case FileError::FolderMissing: return "folder missing";
    case FileError::PermissionDenied: return "permission denied";
    case FileError::DiskFull: return "disk full";
    case FileError::NotAFile: return "not a file";
    case FileError::ReadFailed: return "read failed";
    case FileError::Other: return "failed";
    }
    // Reached only for a value outside the enum.
    return "failed";
}

namespace {

// faults is shared by SpendBudget, RefuseCreate and SetWriteFaultsForTesting, each of which locks
// this mutex.
std::mutex faultsMu;
WriteFaults faults;

// Removes the temporary files of earlier writes of `target` whose writer is gone.
void RemoveLeftovers(const fs::path& target) {
    // A target given without a folder is looked up in the current directory.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::path name = target.filename();
    const std::uint64_t own = platform::CurrentProcessId();
    std::error_code ec;
    // An unreadable folder ends the sweep without a result; removal errors are ignored as well.
    fs::directory_iterator it(dir, ec);
    if (ec) return;
    // The paths are collected first and removed only after the scan, so the folder is not changed
    // while it is being iterated.
    std::vector<fs::path> doomed;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::uint64_t pid = 0;
        // This process's own are a write in progress on another thread, or cleaned by it.
        if (IsOwnTempName(name, it->path().filename(), &pid) && pid != own && platform::ProcessGone(pid)) {
            std::error_code fec;
            if (it->is_regular_file(fec)) doomed.push_back(it->path());
        }
    }
    for (const fs::path& p : doomed) fs::remove(p, ec);
}

fs::path TempNameFor(const fs::path& target, unsigned n) {
    fs::path temp = target;
    // Example: target Quillora.rng, process 1234, n 0 gives Quillora.rng.qtmp1234-0, the form
    // IsOwnTempName accepts.
    temp += ".qtmp" + std::to_string(platform::CurrentProcessId()) + "-" + std::to_string(n);
    return temp;
}

// Takes `count` bytes out of the injected disk budget; false when the disk is "full".
bool SpendBudget(std::size_t count) {
    std::lock_guard<std::mutex> lock(faultsMu);
    // Without a budget, writes are unlimited; an overdraft sets the budget to zero, so later
    // writes fail too.
    if (!faults.diskBytesLeft) return true;
    if (*faults.diskBytesLeft < count) {
        *faults.diskBytesLeft = 0;
        return false;
    }
    *faults.diskBytesLeft -= count;
    return true;
}

bool RefuseCreate() {
    std::lock_guard<std::mutex> lock(faultsMu);
    return faults.refuseCreate;
}

// Gives each temporary name within one process its own n, even across threads.
std::atomic<unsigned> tempCounter{0};

}  // namespace

bool IsOwnTempName(const fs::path& targetName, const fs::path& candidate, std::uint64_t* pid) {
    using Str = fs::path::string_type;
    const Str& t = targetName.native();
    const Str& c = candidate.native();
    const Str mark = fs::path(".qtmp").native();
    // The candidate must be longer than name plus mark, so at least one character follows ".qtmp".
    if (c.size() <= t.size() + mark.size() || c.compare(0, t.size(), t) != 0 ||
        c.compare(t.size(), mark.size(), mark) != 0)
        return false;
    // <pid>-<n>, both decimal
    std::size_t i = t.size() + mark.size();
    std::uint64_t id = 0;
    const std::size_t idStart = i;
    for (; i < c.size() && c[i] >= '0' && c[i] <= '9'; ++i) {
        // At most 19 digits, so the id stays below 10^19 and fits in 64 bits.
        if (i - idStart >= 19) return false;
        id = id * 10 + static_cast<std::uint64_t>(c[i] - '0');
    }
    // The pid digits must be present and be followed by '-'.
    if (i == idStart || i >= c.size() || c[i] != '-') return false;
    const std::size_t nStart = ++i;
    for (; i < c.size() && c[i] >= '0' && c[i] <= '9'; ++i) {}
    // At least one digit of n, and nothing after it.
    if (i == nStart || i != c.size()) return false;
    if (pid) *pid = id;
    return true;
}

void SetWriteFaultsForTesting(const WriteFaults& f) {
    std::lock_guard<std::mutex> lock(faultsMu);
    faults = f;
}

namespace {

FileResult FromOutcome(const platform::FileOutcome& o) {
    // The cast maps each fault to the same-named error; the static_assert below pins that order.
    return FileResult{static_cast<FileError>(o.fault), o.systemCode};
}

static_assert(static_cast<int>(platform::FileFault::None) == static_cast<int>(FileError::None) &&
                  static_cast<int>(platform::FileFault::NotFound) == static_cast<int>(FileError::NotFound) &&
                  static_cast<int>(platform::FileFault::FolderMissing) ==
                      static_cast<int>(FileError::FolderMissing) &&
                  static_cast<int>(platform::FileFault::PermissionDenied) ==
                      static_cast<int>(FileError::PermissionDenied) &&
                  static_cast<int>(platform::FileFault::DiskFull) == static_cast<int>(FileError::DiskFull) &&
                  static_cast<int>(platform::FileFault::NotAFile) == static_cast<int>(FileError::NotAFile) &&
                  static_cast<int>(platform::FileFault::ReadFailed) ==
                      static_cast<int>(FileError::ReadFailed) &&
                  static_cast<int>(platform::FileFault::Other) == static_cast<int>(FileError::Other),
              "FileError mirrors platform::FileFault");

}  // namespace

FileBytes ReadFileBytes(const fs::path& path) {
    FileBytes out;
    out.result = FromOutcome(platform::ReadWholeFile(path, out.bytes));
    return out;
}

FileResult WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    platform::DurableWrite how;
    // Called for each temporary name needed; the counter increments with every call.
    how.tempName = [](const fs::path& t) { return TempNameFor(t, tempCounter++); };
    how.refuseCreate = RefuseCreate;
    how.spend = SpendBudget;
    fs::path replaced;
    const FileResult r = FromOutcome(platform::WriteFileDurably(target, bytes, how, &replaced));
    // The sweep runs only after success, and on the path the platform writer reports in replaced.
    if (r) RemoveLeftovers(replaced);
    return r;
}

}  // namespace quillora::text
