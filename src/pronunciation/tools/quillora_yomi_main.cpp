// quillora-yomi: the pronunciation engine on the command line. Reads UTF-8 lines (stdin or the
// files named), writes one tab-separated line per input line:
//   input  allThai  allKana  allIPA  allPat  colour
#include "app/core/folders.h"
#include "common/utf8.h"
#include "platform/core/console.h"

#include <system_error>
#include "pronunciation/engine/yomi.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using quillora::yomi::YomiOptions;

constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "使い方: quillora-yomi [オプション] [ファイル ...]\n"
    "Usage: quillora-yomi [options] [file ...]\n"
    "\n"
    "Reads Thai text as UTF-8 lines from the files (or standard input, also for \"-\") and\n"
    "writes per line, separated by tabs: the input, allThai, allKana, allIPA, allPat and the\n"
    "colour (blue: read completely, red: something unread, yellow: abbreviation expanded or\n"
    "repeated characters collapsed; with --lab: green, lime instead of yellow).\n"
    "\n"
    "Options:\n"
    "  --table-folder DIR   folder of the reference files (default: the program's user table\n"
    "                       folder, e.g. ~/.local/share/Brenwick/QuilloraTen/Tbl)\n"
    "  --no-files           do not consult the word lists (UseFilesFlg=false)\n"
    "  --set NAME=true|false  set an engine option, e.g. --set LengthMarkFlg=false\n"
    "  --lab                the laboratory's colours (YomiConv1)\n"
    "  --help               this text\n"
    "\n"
    "Engine options: BarUFlg EndOFlg EndIFlg LengthMarkFlg ArrowFlg RemNakaTenFlg KanaDiFlg\n"
    "  KanaHeadNgFlg KanaEndNgFlg TsuToFlg FinalSmallFlg ShortPlainFlg UseFilesFlg DoPreCutFlg\n"
    "  DoSeqConsFlg DoMidCutFlg DoExtractFlg AbbreSkipFlg\n";

struct BoolOption {
    const char* name;
    bool YomiOptions::*field;
};
const BoolOption kOptions[] = {
    {"BarUFlg", &YomiOptions::BarUFlg},
    {"EndOFlg", &YomiOptions::EndOFlg},
    {"EndIFlg", &YomiOptions::EndIFlg},
    {"LengthMarkFlg", &YomiOptions::LengthMarkFlg},
    {"ArrowFlg", &YomiOptions::ArrowFlg},
    {"RemNakaTenFlg", &YomiOptions::RemNakaTenFlg},
    {"KanaDiFlg", &YomiOptions::KanaDiFlg},
    {"KanaHeadNgFlg", &YomiOptions::KanaHeadNgFlg},
    {"KanaEndNgFlg", &YomiOptions::KanaEndNgFlg},
    {"TsuToFlg", &YomiOptions::TsuToFlg},
    {"FinalSmallFlg", &YomiOptions::FinalSmallFlg},
    {"ShortPlainFlg", &YomiOptions::ShortPlainFlg},
    {"UseFilesFlg", &YomiOptions::UseFilesFlg},
    {"DoPreCutFlg", &YomiOptions::DoPreCutFlg},
    {"DoSeqConsFlg", &YomiOptions::DoSeqConsFlg},
    {"DoMidCutFlg", &YomiOptions::DoMidCutFlg},
    {"DoExtractFlg", &YomiOptions::DoExtractFlg},
    {"AbbreSkipFlg", &YomiOptions::AbbreSkipFlg},
};

// The user table folder exactly as the program computes it (UsrTblFolder).
std::filesystem::path DefaultTableFolder() {
    namespace app = quillora::app;
    const app::Folders f = app::SetFolderVars(app::ReadFolderInputs(app::ProcessEnvironment(), {}));
    return app::ToFsPath(f.UsrTblFolder);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// "NAME=true|false" into the options; false with a message on error.
bool ApplySet(std::string_view arg, YomiOptions& opt) {
    auto eq = arg.find('=');
    if (eq == std::string_view::npos) {
        std::fprintf(stderr, "quillora-yomi: --set には NAME=true|false を指定してください (got \"%.*s\")\n",
                     static_cast<int>(arg.size()), arg.data());
        return false;
    }
    std::string_view name = arg.substr(0, eq), value = arg.substr(eq + 1);
    bool v;
    if (EqualsNoCase(value, "true")) v = true;
    else if (EqualsNoCase(value, "false")) v = false;
    else {
        std::fprintf(stderr, "quillora-yomi: %.*s の値は true または false です (got \"%.*s\")\n",
                     static_cast<int>(name.size()), name.data(), static_cast<int>(value.size()),
                     value.data());
        return false;
    }
    for (const BoolOption& o : kOptions) {
        if (name == o.name) {
            opt.*o.field = v;
            return true;
        }
    }
    std::fprintf(stderr,
                 "quillora-yomi: 不明なエンジンオプションです: %.*s (unknown engine option; see --help)\n",
                 static_cast<int>(name.size()), name.data());
    return false;
}

// quillora::text::ToUtf8 appended to `out` in place (the answers are most of the work of a
// long file's output).
void AppendUtf8(std::u16string_view s, std::string& out) {
    std::size_t at = out.size();
    out.resize(at + 3 * s.size());
    char* p = out.data() + at;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;  // two UTF-16 units become four bytes: within the room reserved
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // lone surrogate
        }
        if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *p++ = static_cast<char>(0xF0 | (c >> 18));
            *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

struct Run {
    quillora::yomi::YomiEngine engine;
    YomiOptions opt;
    std::filesystem::path folder;
    bool lab = false;
    std::string out;         // answers not yet written
    std::size_t lineNo = 0;  // of the current input
    std::uint64_t reportedGeneration = 0;
    std::set<std::string> reported;  // files whose skipped lines were told, with those lines

    // Converts one line and appends its answer to `dst`.
    void Answer(std::string_view raw, std::string& dst) {
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::u16string text = quillora::text::FromUtf8(raw);
        auto r = lab ? engine.YomiConv1(text, opt, folder) : engine.YomiConv2(text, opt, folder);
        AppendUtf8(text, dst);
        for (const std::u16string* s : {&r.allThai, &r.allKana, &r.allIPA, &r.allPat}) {
            dst.push_back('\t');
            AppendUtf8(*s, dst);
        }
        dst.push_back('\t');
        dst += quillora::yomi::ColorName(r.yColor);
        dst.push_back('\n');
    }

    void Line(std::string_view raw) {
        ++lineNo;
        if (raw.find('\0') != std::string_view::npos) {
            Rejected(std::string(raw));
            return;
        }
        Answer(raw, out);
        if (engine.TablesGeneration() != reportedGeneration) ReportSkipped();
    }

    // The lines one read brought. Many lines (a file, not a person typing) are shared with a
    // second thread: the lines are independent and the engine may convert on several threads.
    void Lines(const std::vector<std::string_view>& lines) {
        // The table folder is looked at once per block: an edit shows from the next read on.
        struct Batch {
            quillora::yomi::YomiEngine& e;
            explicit Batch(quillora::yomi::YomiEngine& engine) : e(engine) {}
            ~Batch() { e.EndBatch(); }
        } batch(engine);
        if (!lines.empty()) {
            Line(lines[0]);  // looks at the folder
            engine.BeginBatch();
        }
        constexpr std::size_t kShareFrom = 256;
        bool anyNul = false;
        for (std::string_view l : lines) anyNul = anyNul || l.find('\0') != std::string_view::npos;
        if (lines.size() < kShareFrom || anyNul) {  // (rejected lines are told in order)
            for (std::size_t i = 1; i < lines.size(); ++i) Line(lines[i]);
            return;
        }
        const std::size_t half = (lines.size() + 1) / 2;
        std::string second;
        bool shared = true;
        std::thread helper;
        try {
            helper = std::thread([&] {
                for (std::size_t i = half; i < lines.size(); ++i) Answer(lines[i], second);
            });
        } catch (const std::exception&) {
            shared = false;  // no thread to be had: all on this one
        }
        for (std::size_t i = 1; i < (shared ? half : lines.size()); ++i) Answer(lines[i], out);
        if (shared) {
            helper.join();
            out += second;
        }
        lineNo += lines.size() - 1;
        if (engine.TablesGeneration() != reportedGeneration) ReportSkipped();
    }

    void Flush() {
        if (out.empty()) return;
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
        out.clear();
    }

    // Table lines the engine leaves out, on standard error, once per file.
    void ReportSkipped() {
        reportedGeneration = engine.TablesGeneration();
        const auto skipped = engine.SkippedEntries(folder, opt);
        for (std::size_t i = 0; i < skipped.size();) {
            std::size_t j = i;
            std::string key = skipped[i].file.string();
            while (j < skipped.size() && skipped[j].file == skipped[i].file) {
                key.push_back(':');
                key += std::to_string(skipped[j++].line);
            }
            if (reported.insert(key).second) {
                std::fprintf(
                    stderr,
                    "quillora-yomi: %s: 使えない項目を %zu 件読み飛ばしました (skipped unusable entries)\n",
                    skipped[i].file.string().c_str(), j - i);
                for (std::size_t k = i; k < j; ++k)
                    std::fprintf(stderr, "  %d 行目: %s: %s\n", skipped[k].line,
                                 quillora::text::ToUtf8(skipped[k].reasonText).c_str(),
                                 quillora::text::ToUtf8(skipped[k].text).c_str());
            }
            i = j;
        }
    }

    // Answers every line as soon as it is complete, writing the answers of all the lines that
    // one read brought before reading again: behind a pipe each line is answered at once, and a
    // file costs a write per block instead of per line. A NUL byte is part of its line.
    bool Stream(std::FILE* f) {
        std::string pending;
        std::vector<char> buf(1 << 18);
        std::vector<std::string_view> lines;
        bool first = true;
        for (;;) {
            const std::ptrdiff_t got = quillora::platform::ReadAvailable(f, buf.data(), buf.size());
            if (got < 0) {
                Flush();
                return false;
            }
            if (got == 0) break;
            pending.append(buf.data(), static_cast<std::size_t>(got));
            std::size_t from = 0;
            if (first && pending.size() >= 3) {
                // A UTF-8 byte-order mark (as some editors write) is not part of the text.
                if (pending.compare(0, 3, "\xEF\xBB\xBF") == 0) from = 3;
                first = false;
            }
            lines.clear();
            for (std::size_t nl; (nl = pending.find('\n', from)) != std::string::npos; from = nl + 1)
                lines.push_back(std::string_view(pending).substr(from, nl - from));
            Lines(lines);
            pending.erase(0, from);
            Flush();
        }
        if (first && pending.compare(0, 3, "\xEF\xBB\xBF") == 0) pending.erase(0, 3);
        if (!pending.empty()) Line(pending);
        Flush();
        return true;
    }

    // A line holding a NUL byte is no text: it gets its answer line (input with U+FFFD for each
    // NUL, nothing read, red) and a message, and is never merged with the next line.
    void Rejected(std::string raw) {
        std::fprintf(
            stderr,
            "quillora-yomi: %zu 行目に NUL 文字があるため読みません (line %zu holds a NUL byte: not read)\n",
            lineNo, lineNo);
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string shown;
        for (char c : raw) {
            if (c == '\0') shown += "\xEF\xBF\xBD";
            else shown.push_back(c);
        }
        shown = quillora::text::ToUtf8(quillora::text::FromUtf8(shown));
        shown += "\t\t\t\t\tred\n";
        out += shown;
    }
};

}  // namespace

int main(int argc, char** argv) {
    quillora::platform::SetBinaryStdio();
    Run run;
    bool folderGiven = false;
    // The arguments as the user typed them (on Windows any script, not only what the ANSI code
    // page can hold).
    quillora::platform::ToolArgs args("quillora-yomi", quillora::platform::ToolArguments(argc, argv));
    std::string v;
    while (args.Next()) {
        if (args.Is("--help") || args.Is("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (args.Is("--no-files")) {
            run.opt.UseFilesFlg = false;
        } else if (args.Is("--lab")) {
            run.lab = true;
        } else if (args.Value("--table-folder", v)) {
            run.folder = quillora::platform::PathFromUtf8(v);
            // Absolute, so that the engine can watch the folder instead of checking every list at
            // every line (a relative folder follows the working folder and is never watched).
            if (std::error_code ec; !run.folder.empty()) {
                std::filesystem::path full = std::filesystem::absolute(run.folder, ec);
                if (!ec) run.folder = std::move(full);
            }
            folderGiven = true;
        } else if (args.Value("--set", v)) {
            if (!ApplySet(v, run.opt)) return kExitUsage;
        } else {
            args.Unknown();
        }
        if (args.Failed()) return kExitUsage;
    }
    std::vector<std::string> files = args.Files();
    if (!folderGiven) run.folder = DefaultTableFolder();
    if (run.opt.UseFilesFlg) {
        // A folder that is not there reads thousands of lines differently without a word: say so.
        std::error_code ec;
        const bool isDir = !run.folder.empty() && std::filesystem::is_directory(run.folder, ec);
        std::filesystem::directory_iterator probe;
        if (isDir) probe = std::filesystem::directory_iterator(run.folder, ec);
        if (!isDir || ec) {
#ifdef _WIN32
            const std::wstring& w = run.folder.native();
            const std::string shown = quillora::text::ToUtf8(std::u16string(w.begin(), w.end()));
#else
            const std::string shown = run.folder.native();
#endif
            if (folderGiven) {
                std::fprintf(
                    stderr,
                    "quillora-yomi: 表フォルダを読めません: \"%s\" (table folder missing or unreadable; "
                    "--no-files reads without the word lists)\n",
                    shown.c_str());
                return kExitBadInput;
            }
            // The program's own folder is made at its first start; until then read without lists.
            std::fprintf(
                stderr,
                "quillora-yomi: 表フォルダがありません: \"%s\" (no table folder yet: reading without the "
                "word lists)\n",
                shown.c_str());
        }
    }

    run.ReportSkipped();

    if (files.empty()) files.emplace_back("-");
    int status = 0;
    for (const std::string& name : files) {
        if (name == "-") {
            if (!run.Stream(stdin)) {
                std::fprintf(stderr, "quillora-yomi: 標準入力の読み込みに失敗しました\n");
                status = kExitBadInput;
            }
            continue;
        }
        std::FILE* f = quillora::platform::OpenForReading(quillora::platform::PathFromUtf8(name));
        if (!f) {
            std::fprintf(stderr, "quillora-yomi: 入力ファイルを読めません: %s (%s)\n", name.c_str(),
                         std::strerror(errno));
            status = kExitBadInput;
            continue;
        }
        if (!run.Stream(f)) {
            std::fprintf(stderr, "quillora-yomi: 入力ファイルの読み込みに失敗しました: %s\n", name.c_str());
            status = kExitBadInput;
        }
        std::fclose(f);
    }
    return status;
}
