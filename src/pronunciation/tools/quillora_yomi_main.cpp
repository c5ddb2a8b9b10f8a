// quillora-yomi: the pronunciation engine on the command line. Reads UTF-8 lines (stdin or the
// files named), writes one tab-separated line per input line:
//   input  allThai  allKana  allIPA  allPat  colour
#include "app/core/folders.h"
#include "common/utf8.h"

#include <system_error>
#include "pronunciation/engine/yomi.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <sys/types.h>
#endif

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
                     static_cast<int>(name.size()), name.data(), static_cast<int>(value.size()), value.data());
        return false;
    }
    for (const BoolOption& o : kOptions) {
        if (name == o.name) {
            opt.*o.field = v;
            return true;
        }
    }
    std::fprintf(stderr, "quillora-yomi: 不明なエンジンオプションです: %.*s (unknown engine option; see --help)\n",
                 static_cast<int>(name.size()), name.data());
    return false;
}

// A path from a UTF-8 argument: wide on Windows (any script), the bytes as given elsewhere.
std::filesystem::path PathFromArg(std::string_view a) {
#ifdef _WIN32
    const std::u16string w = quillora::text::FromUtf8(a);
    return std::filesystem::path(std::wstring(w.begin(), w.end()));
#else
    return std::filesystem::path(std::string(a));
#endif
}

// One line without its LF, NUL bytes included (a C-string read would cut the line there and
// merge the rest with the next line). False at the end of the input.
bool ReadRawLine(std::FILE* f, std::string& line) {
    line.clear();
#ifdef _WIN32
    int c;
    while ((c = std::getc(f)) != EOF) {
        if (c == '\n') return true;
        line.push_back(static_cast<char>(c));
    }
    return !line.empty();
#else
    static char* buf = nullptr;
    static std::size_t cap = 0;
    const ssize_t n = ::getline(&buf, &cap, f);
    if (n <= 0) return false;
    line.assign(buf, static_cast<std::size_t>(n));
    if (line.back() == '\n') line.pop_back();
    return true;
#endif
}

struct Run {
    quillora::yomi::YomiEngine engine;
    YomiOptions opt;
    std::filesystem::path folder;
    bool lab = false;
    std::string out;
    std::size_t lineNo = 0;  // of the current input

    void Line(std::string_view raw) {
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::u16string text = quillora::text::FromUtf8(raw);
        auto r = lab ? engine.YomiConv1(text, opt, folder) : engine.YomiConv2(text, opt, folder);
        out.clear();
        out += quillora::text::ToUtf8(text);
        for (const std::u16string* s : {&r.allThai, &r.allKana, &r.allIPA, &r.allPat}) {
            out.push_back('\t');
            out += quillora::text::ToUtf8(*s);
        }
        out.push_back('\t');
        out += quillora::yomi::ColorName(r.yColor);
        out.push_back('\n');
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);  // one line in, one line out: usable behind a pipe
    }

    void Stream(std::FILE* f) {
        // Each line is answered as soon as it is complete, so the tool works behind a pipe.
        std::string line;
        bool first = true;
        while (ReadRawLine(f, line)) {
            if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
                line.erase(0, 3);  // a UTF-8 byte-order mark (as some editors write) is not text
            first = false;
            ++lineNo;
            if (line.find('\0') == std::string::npos) Line(line);
            else Rejected(line);
        }
    }

    // A line holding a NUL byte is no text: it gets its answer line (input with U+FFFD for each
    // NUL, nothing read, red) and a message, and is never merged with the next line.
    void Rejected(std::string raw) {
        std::fprintf(stderr, "quillora-yomi: %zu 行目に NUL 文字があるため読みません (line %zu holds a NUL byte: not read)\n",
                     lineNo, lineNo);
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string shown;
        for (char c : raw) {
            if (c == '\0') shown += "\xEF\xBF\xBD";
            else shown.push_back(c);
        }
        shown = quillora::text::ToUtf8(quillora::text::FromUtf8(shown));
        shown += "\t\t\t\t\tred\n";
        std::fwrite(shown.data(), 1, shown.size(), stdout);
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    // The arguments as the user typed them (any script), not as the ANSI code page can hold them.
    std::vector<std::string> wideArgs;
    std::vector<char*> wideArgv;
    if (int n = 0; LPWSTR* w = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int k = 0; k < n; ++k) {
            const std::wstring_view a(w[k]);
            wideArgs.push_back(quillora::text::ToUtf8(std::u16string(a.begin(), a.end())));
        }
        LocalFree(w);
        for (std::string& a : wideArgs) wideArgv.push_back(a.data());
        wideArgv.push_back(nullptr);
        argc = n;
        argv = wideArgv.data();
    }
#endif
    Run run;
    bool folderGiven = false;
    std::vector<std::string> files;
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (endOfOptions || a == "-" || a.substr(0, 1) != "-") {
            files.emplace_back(a);
            continue;
        }
        auto value = [&](std::string_view name, std::string_view& v) -> bool {
            // "--name VALUE" or "--name=VALUE"
            if (a.size() > name.size() && a.substr(0, name.size()) == name && a[name.size()] == '=') {
                v = a.substr(name.size() + 1);
                return true;
            }
            if (a != name) return false;
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quillora-yomi: %.*s には値が必要です (missing value)\n",
                             static_cast<int>(name.size()), name.data());
                std::exit(kExitUsage);
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--") {
            endOfOptions = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--no-files") {
            run.opt.UseFilesFlg = false;
        } else if (a == "--lab") {
            run.lab = true;
        } else if (value("--table-folder", v)) {
            run.folder = PathFromArg(v);
            // Absolute, so that the engine can watch the folder instead of checking every list at
            // every line (a relative folder follows the working folder and is never watched).
            if (std::error_code ec; !run.folder.empty()) {
                std::filesystem::path full = std::filesystem::absolute(run.folder, ec);
                if (!ec) run.folder = std::move(full);
            }
            folderGiven = true;
        } else if (value("--set", v)) {
            if (!ApplySet(v, run.opt)) return kExitUsage;
        } else {
            std::fprintf(stderr, "quillora-yomi: 不明なオプションです: %s (unknown option; see --help)\n", argv[i]);
            return kExitUsage;
        }
    }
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
                std::fprintf(stderr,
                             "quillora-yomi: 表フォルダを読めません: \"%s\" (table folder missing or unreadable; "
                             "--no-files reads without the word lists)\n",
                             shown.c_str());
                return kExitBadInput;
            }
            // The program's own folder is made at its first start; until then read without lists.
            std::fprintf(stderr,
                         "quillora-yomi: 表フォルダがありません: \"%s\" (no table folder yet: reading without the "
                         "word lists)\n",
                         shown.c_str());
        }
    }

    if (files.empty()) files.emplace_back("-");
    int status = 0;
    for (const std::string& name : files) {
        if (name == "-") {
            run.Stream(stdin);
            continue;
        }
#ifdef _WIN32
        std::FILE* f = _wfopen(PathFromArg(name).c_str(), L"rb");
#else
        std::FILE* f = std::fopen(name.c_str(), "rb");
#endif
        if (!f) {
            std::fprintf(stderr, "quillora-yomi: 入力ファイルを読めません: %s (%s)\n", name.c_str(),
                         std::strerror(errno));
            status = kExitBadInput;
            continue;
        }
        run.Stream(f);
        if (std::ferror(f)) {
            std::fprintf(stderr, "quillora-yomi: 入力ファイルの読み込みに失敗しました: %s\n", name.c_str());
            status = kExitBadInput;
        }
        std::fclose(f);
    }
    return status;
}
