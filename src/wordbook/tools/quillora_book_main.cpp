// quillora-book: bring word books in and out of Quillora from the command line.
#include "common/utf8.h"
#include "platform/core/console.h"
#include "wordbook/tools/book_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace qb = quillora::book_tool;

namespace {

// One line per subcommand; a new one is one more entry here.
const qb::Subcommand kSubcommands[] = {
    {"export", qb::RunExport,
     "  export BOOK.utx [-o FILE.tsv]\n"
     "      the items as UTF-8 TSV (header #separator:tab, #html:false, #columns:) on standard\n"
     "      output or, with -o, written whole to FILE.tsv\n"},
    {"import", qb::RunImport,
     "  import FILE.tsv BOOK.utx [--title T] [--group G] [--type VB|FB|CO]\n"
     "         [--fill-pronunciation[=ipa|kana|both]] [--table-folder DIR]\n"
     "      appends the TSV's items to BOOK.utx, creating it when missing (title: the file name,\n"
     "      group: \"インポート\", type: VB); the options also change an existing book's header.\n"
     "      --fill-pronunciation lets the engine fill empty IPA or kana fields of vocabulary books\n"
     "      (without a value: IPA, or kana when the program's kana mode is on). FILE.tsv may be\n"
     "      \"-\" for standard input; UTF-8, or UTF-16 with a byte-order mark.\n"},
#ifdef QUILLORA_BOOK_CONVERT
    {"convert", qb::RunConvert,
     "  convert FILE... --to FOLDER\n"
     "      word books of the older products (.twd .kwd .rwd .vwd .ewd ... in their code pages)\n"
     "      as .utx books in FOLDER, one line per file with its item count; a file whose count\n"
     "      line promises more items than it holds is converted as far as it goes and reported\n"},
#endif
    {"check", qb::RunCheck,
     "  check BOOK.utx\n"
     "      the header, the item count, and every line the word list would not show\n"},
};

// Bilingual heading printed before every subcommand's usage text.
const char kIntro[] =
    "使い方: quillora-book <コマンド> ...\n"
    "Usage: quillora-book <command> ...\n"
    "\n"
    "Commands:\n";
// The three statuses match kExitOk, kExitFile and kExitUsage.
const char kOutro[] =
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written (nothing was half written),\n"
    "2 bad use.\n";

// Goes to standard output when help is asked for, to standard error when no command was given.
void Usage(std::FILE* to) {
    std::fputs(kIntro, to);
    for (const qb::Subcommand& c : kSubcommands) std::fputs(c.usage, to);
    std::fputs(kOutro, to);
}

// argv[0] is the program name and argv[1] the subcommand; the words after it are passed on in
// order.
int Dispatch(const std::vector<std::string>& argv) {
    if (argv.size() < 2) {
        Usage(stderr);
        return qb::kExitUsage;
    }
    const std::string& cmd = argv[1];
    // These are tested before the table, so no subcommand can be called "help", "-h" or "--help".
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        Usage(stdout);
        return qb::kExitOk;
    }
    for (const qb::Subcommand& c : kSubcommands) {
        if (cmd != c.name) continue;
        std::vector<std::string> rest(argv.begin() + 2, argv.end());
        // Any "--help" or "-h" among the remaining words prints only that subcommand's usage and
        // exits 0 without running it, even when it stands after "--" or where an option value
        // would go, as in "export B.utx -o -h".
        for (const std::string& a : rest)
            if (a == "--help" || a == "-h") {
                std::fputs("使い方 / Usage: quillora-book\n", stdout);
                std::fputs(c.usage, stdout);
                return qb::kExitOk;
            }
        return c.run(rest);
    }
    // An unknown command is a usage error with status 2.
    qb::Complain("不明なコマンドです: " + cmd + " (unknown command; see --help)");
    return qb::kExitUsage;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** wargv) {
    // Set before any output is written.
    quillora::platform::SetBinaryStdio();
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        std::u16string w;
        // Each wide character is copied into UTF-16 and then turned into UTF-8, so Dispatch and
        // the subcommands see UTF-8 on every platform.
        for (const wchar_t* p = wargv[i]; *p; ++p) w.push_back(static_cast<char16_t>(*p));
        args.push_back(quillora::text::ToUtf8(w));
    }
    return Dispatch(args);
}
#else
// Outside Windows the arguments are passed on byte for byte and read as UTF-8 by the subcommands.
int main(int argc, char** argv) { return Dispatch(std::vector<std::string>(argv, argv + argc)); }
#endif
