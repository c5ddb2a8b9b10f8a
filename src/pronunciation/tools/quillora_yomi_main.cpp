// quillora-yomi: the pronunciation engine on the command line. Reads UTF-8 lines (stdin or the
// files named), writes one tab-separated line per input line:
//   input  allThai  allKana  allIPA  allPat  colour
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
#include <fcntl.h>
#include <io.h>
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

std::u16string FromUtf8(std::string_view b) {
    std::u16string out;
    out.reserve(b.size());
    std::size_t i = 0;
    while (i < b.size()) {
        unsigned c = static_cast<unsigned char>(b[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char16_t>(c));
            ++i;
            continue;
        }
        int len = 0;
        unsigned cp = 0;
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
        bool ok = len > 0 && i + len <= b.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned cc = static_cast<unsigned char>(b[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

void AppendUtf8(std::string& out, std::u16string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The user table folder as the program computes it (UsrTblFolder).
std::filesystem::path DefaultTableFolder() {
    namespace fs = std::filesystem;
    std::string home = Env("QUILLORA_HOME");
    fs::path appData;
    if (!home.empty()) {
        appData = fs::path(home) / "AppData";
    } else {
#ifdef _WIN32
        if (const wchar_t* a = _wgetenv(L"APPDATA")) appData = fs::path(a);
#else
        std::string xdg = Env("XDG_DATA_HOME");
        if (!xdg.empty()) appData = fs::path(xdg);
        else appData = fs::path(Env("HOME")) / ".local" / "share";
#endif
    }
    return appData / "Brenwick" / "QuilloraTen" / "Tbl";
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

struct Run {
    quillora::yomi::YomiEngine engine;
    YomiOptions opt;
    std::filesystem::path folder;
    bool lab = false;
    std::string out;

    void Line(std::string_view raw) {
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::u16string text = FromUtf8(raw);
        auto r = lab ? engine.YomiConv1(text, opt, folder) : engine.YomiConv2(text, opt, folder);
        out.clear();
        AppendUtf8(out, text);
        for (const std::u16string* s : {&r.allThai, &r.allKana, &r.allIPA, &r.allPat}) {
            out.push_back('\t');
            AppendUtf8(out, *s);
        }
        out.push_back('\t');
        out += quillora::yomi::ColorName(r.yColor);
        out.push_back('\n');
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);  // one line in, one line out: usable behind a pipe
    }

    void Stream(std::FILE* f) {
        // fgets returns at each line end, so every line is answered as soon as it arrives.
        std::string line;
        char buf[65536];
        bool first = true;
        while (std::fgets(buf, sizeof buf, f)) {
            std::size_t n = std::strlen(buf);
            if (first && n >= 3 && std::memcmp(buf, "\xEF\xBB\xBF", 3) == 0) {
                // A UTF-8 byte-order mark (as some editors write) is not part of the text.
                std::memmove(buf, buf + 3, n - 2);
                n -= 3;
            }
            first = false;
            if (n > 0 && buf[n - 1] == '\n') {
                line.append(buf, n - 1);
                Line(line);
                line.clear();
            } else {
                line.append(buf, n);
            }
        }
        if (!line.empty()) Line(line);
    }
};

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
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
            run.folder = std::filesystem::path(std::string(v));
            folderGiven = true;
        } else if (value("--set", v)) {
            if (!ApplySet(v, run.opt)) return kExitUsage;
        } else {
            std::fprintf(stderr, "quillora-yomi: 不明なオプションです: %s (unknown option; see --help)\n", argv[i]);
            return kExitUsage;
        }
    }
    if (!folderGiven) run.folder = DefaultTableFolder();

    if (files.empty()) files.emplace_back("-");
    int status = 0;
    for (const std::string& name : files) {
        if (name == "-") {
            run.Stream(stdin);
            continue;
        }
        std::FILE* f = std::fopen(name.c_str(), "rb");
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
