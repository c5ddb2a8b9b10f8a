// quillora-kana: the hiragana-to-Thai tool on the command line, for word lists. Reads UTF-8
// lines (stdin or the files named) and writes one tab-separated line per input line:
//   input  romaji  IPA  Thai
// Special phrases of n_special.txt are taken without asking.
#include "app/core/folders.h"
#include "common/utf8.h"
#include "kana_tool/core/kana_conv.h"
#include "platform/core/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Status 1 marks a missing table or an unreadable input file; the run still goes on through the
// remaining files.
constexpr int kExitBadInput = 1;
// A bad option ends the run at once with status 2, before any input is read.
constexpr int kExitUsage = 2;

const char kUsage[] =
    "使い方: quillora-kana [オプション] [ファイル ...]\n"
    "Usage: quillora-kana [options] [file ...]\n"
    "\n"
    "Reads hiragana as UTF-8 lines from the files (or standard input, also for \"-\") and writes\n"
    "per line, separated by tabs: the input, the romaji, the IPA and the Thai spelling. Special\n"
    "phrases of n_special.txt are taken without asking.\n"
    "\n"
    "Options:\n"
    "  --table-folder DIR   folder of kana_rome.txt, rome_ipa.txt, ipa_thai.txt, n_special.txt\n"
    "                       (default: the program's user table folder)\n"
    "  --no-ao              do not lengthen a and o in non-final syllables (AO_flg off)\n"
    "  --help               this text\n";

// Evaluated only when --table-folder is absent; the folder comes from the process environment's
// folder settings.
std::filesystem::path DefaultTableFolder() {
    namespace app = quillora::app;
    const app::Folders f = app::SetFolderVars(app::ReadFolderInputs(app::ProcessEnvironment(), {}));
    return app::ToFsPath(f.UsrTblFolder);
}

// Holds the tables read once for every line, the AO option and a reused output buffer; lineNo
// counts across all inputs.
struct Run {
    quillora::kana::KanaTables files;  // read once for the whole run
    bool ao = true;
    long lineNo = 0;
    std::string out;

    void Line(std::string_view raw) {
        ++lineNo;
        // Drops the CR of a CRLF line so that it does not end up inside the Thai field.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        namespace k = quillora::kana;
        const std::u16string text = quillora::text::FromUtf8(raw);
        // A null callback accepts every special phrase, because the tool asks nothing.
        const std::u16string rome = k::GetKanaToRome(text, files, nullptr);
        // A step with empty input is skipped, so a blank line gives the input followed by three
        // empty fields, which is just three tabs.
        const std::u16string ipa = rome.empty() ? std::u16string() : k::GetRomeToIPA(rome, files, ao);
        k::ThaiResult thai;
        if (!ipa.empty()) thai = k::GetIPAToThai(ipa, files);
        out = quillora::text::ToUtf8(text);
        for (const std::u16string* s : {&rome, &ipa, static_cast<const std::u16string*>(&thai.thai)}) {
            out.push_back('\t');
            out += quillora::text::ToUtf8(*s);
        }
        out.push_back('\n');
        std::fwrite(out.data(), 1, out.size(), stdout);
        // Flushing after each line lets a reader of a pipe see every result as soon as it is made.
        std::fflush(stdout);
        // The stdout line is written even when tokens were dropped; the report goes to stderr with
        // the line number.
        if (thai.dropped > 0) {
            std::string tokens;
            for (const auto& t : thai.droppedTokens) {
                tokens.push_back(' ');
                tokens += quillora::text::ToUtf8(t);
            }
            std::fprintf(stderr, "quillora-kana: %ld 行目: タイ文字にできない発音記号 %d 個を省きました:%s\n",
                         lineNo, thai.dropped, tokens.c_str());
        }
    }

    // fgets reads at most 65535 bytes at a time; a longer line comes in pieces that are collected
    // in `line` until its newline.
    void Stream(std::FILE* f) {
        std::string line;
        char buf[65536];
        bool first = true;
        while (std::fgets(buf, sizeof buf, f)) {
            std::size_t n = std::strlen(buf);
            // A UTF-8 byte order mark is removed only from the first chunk of each stream; n - 2
            // bytes move the n - 3 text bytes plus the terminating NUL, so for n = 5, bytes 3..5
            // are moved.
            if (first && n >= 3 && std::memcmp(buf, "\xEF\xBB\xBF", 3) == 0) {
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
        // A last line with no final newline is still converted.
        if (!line.empty()) Line(line);
    }
};

}  // namespace

int main(int argc, char** argv) {
    quillora::platform::SetBinaryStdio();
    Run run;
    std::filesystem::path folder;
    bool folderGiven = false;
    // The arguments as the user typed them (on Windows any script, not only what the ANSI code
    // page can hold).
    quillora::platform::ToolArgs args("quillora-kana", quillora::platform::ToolArguments(argc, argv));
    std::string v;
    while (args.Next()) {
        if (args.Is("--help") || args.Is("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (args.Is("--no-ao")) {
            run.ao = false;
        } else if (args.Value("--table-folder", v)) {
            folder = quillora::platform::PathFromUtf8(v);
            folderGiven = true;
        } else {
            args.Unknown();
        }
        // Checked after each argument, so the first bad option stops the run.
        if (args.Failed()) return kExitUsage;
    }
    std::vector<std::string> files = args.Files();
    const quillora::kana::KanaFiles tables =
        quillora::kana::KanaFilesIn(folderGiven ? folder : DefaultTableFolder());
    // Missing tables load as empty tables, so conversion can still run below.
    run.files = quillora::kana::KanaTables::Load(tables);

    // With no file named, standard input is read.
    if (files.empty()) files.emplace_back("-");
    int status = 0;
    // Without a table the lines are still answered as the steps give them (kana passed through,
    // no IPA, no Thai), but the run says which file it lacked and ends with status 1.
    for (const auto& p : quillora::kana::MissingKanaTables(
             {tables.kanaRome, tables.romeIpa, tables.ipaThai, tables.nSpecial})) {
        std::fprintf(stderr, "quillora-kana: 表ファイルが見つかりません: %s\n",
                     quillora::text::ToUtf8(p.u16string()).c_str());
        // Each missing table is reported on its own, but the lines are still converted.
        status = kExitBadInput;
    }
    for (const std::string& name : files) {
        // "-" may appear among the files and reads standard input at that point.
        if (name == "-") {
            run.Stream(stdin);
            continue;
        }
        std::FILE* f = quillora::platform::OpenForReading(quillora::platform::PathFromUtf8(name));
        if (!f) {
            std::fprintf(stderr, "quillora-kana: 入力ファイルを読めません: %s (%s)\n", name.c_str(),
                         std::strerror(errno));
            status = kExitBadInput;
            continue;
        }
        run.Stream(f);
        // A read error is checked after Stream, so lines read before the failure have already been
        // written.
        if (std::ferror(f)) {
            std::fprintf(stderr, "quillora-kana: 入力ファイルの読み込みに失敗しました: %s\n", name.c_str());
            status = kExitBadInput;
        }
        std::fclose(f);
    }
    return status;
}
