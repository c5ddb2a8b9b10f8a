// export, import and check of quillora-book.
#include "wordbook/tools/book_commands.h"

#include "app/core/folders.h"
#include "app/core/settings.h"
#include "common/utf8.h"
#include "platform/core/console.h"
#include "pronunciation/engine/yomi.h"
#include "wordbook/core/book_tsv.h"
#include "wordbook/core/safe_file.h"
#include "wordbook/core/utx_format.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;
namespace wb = quillora::wordbook;
using quillora::text::FromUtf8;
using quillora::text::ToUtf8;

namespace quillora::book_tool {

// On Windows the UTF-8 argument is turned into UTF-16 and each unit copied into a wide string, so
// the path takes its native wide form; elsewhere the bytes go into the path as they are.
fs::path PathFromArg(const std::string& utf8) {
#ifdef _WIN32
    const std::u16string w = FromUtf8(utf8);
    return fs::path(std::wstring(w.begin(), w.end()));
#else
    return fs::path(utf8);
#endif
}

// The prefix, message and newline are joined first and written with a single fwrite on standard
// error.
void Complain(const std::string& message) {
    std::string line = "quillora-book: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Standard output is buffered, so a full disk or closed pipe may only show up at the flush; its
// result is returned too, and callers then report errno through strerror.
bool WriteStdout(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) return false;
    return std::fflush(stdout) == 0;
}

namespace {

std::string U8(std::u16string_view s) { return ToUtf8(s); }

// Turns a path back into UTF-8 for messages, the reverse of PathFromArg: on Windows through the
// wide string, elsewhere the native bytes.
std::string ArgText(const fs::path& p) {
#ifdef _WIN32
    const std::wstring w = p.wstring();
    return ToUtf8(std::u16string(w.begin(), w.end()));
#else
    return p.string();
#endif
}

// Builds "what: path (reason)", with the FileResult's reason converted to UTF-8.
std::string FileFailure(const std::string& what, const fs::path& p, const wb::FileResult& r) {
    return what + ": " + ArgText(p) + " (" + U8(r.reason) + ")";
}

// Reads a book; prints why not and returns nullopt when it is missing, unreadable or no book.
std::optional<wb::ParsedBook> ReadBook(const fs::path& p, std::string* rawBytes = nullptr) {
    std::string bytes;
    const wb::FileResult r = wb::ReadWholeFile(p, bytes);
    if (!r.ok) {
        Complain(FileFailure("単語帳を読めません", p, r));
        return std::nullopt;
    }
    // A book without its three header lines comes back with hasHeader false and is refused here,
    // not by the caller.
    wb::ParsedBook book = wb::ParseBookBytes(bytes);
    if (!book.hasHeader) {
        Complain("単語帳ではありません（見出しの 3 行がありません）: " + ArgText(p));
        return std::nullopt;
    }
    // The raw bytes are handed over only once the book has parsed, so the caller's string stays
    // untouched on any failure; RunCheck uses them for its byte-order-mark test.
    if (rawBytes) *rawBytes = std::move(bytes);
    return book;
}

// Splits "--name VALUE" / "--name=VALUE" options from positional words. Unknown options and
// missing values are reported; returns false then.
struct OptionDef {
    // Matched exactly against the part of a word before '=', so "-o" and "--output" need separate
    // entries.
    const char* name;
    bool takesValue;     // "--x VALUE" or "--x=VALUE"
    bool optionalValue;  // only "--x" or "--x=VALUE"
};
// Options are kept in command-line order as name and value pairs; the value is nullopt when a flag
// was given bare.
struct ParsedArgs {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::optional<std::string>>> options;
    // The outer optional is empty when the option never appeared, the inner one when it appeared
    // without a value: absent "--fill-pronunciation" gives nullopt, a bare "--fill-pronunciation"
    // gives an engaged optional holding nullopt.
    std::optional<std::optional<std::string>> Get(const std::string& n) const {
        std::optional<std::optional<std::string>> v;
        for (const auto& o : options)
            if (o.first == n) v = o.second;  // the last one wins
        return v;
    }
};
bool ParseArgs(const std::vector<std::string>& args, std::initializer_list<OptionDef> specs,
               ParsedArgs& out) {
    bool endOfOptions = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" (standard input), any word not starting with '-', and every word after "--"
        // are positional.
        if (endOfOptions || a == "-" || a.rfind("-", 0) != 0) {
            out.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            endOfOptions = true;
            continue;
        }
        // Without '=', eq is npos and the whole word becomes the name.
        const std::size_t eq = a.find('=');
        const std::string name = a.substr(0, eq);
        const OptionDef* def = nullptr;
        for (const OptionDef& s : specs)
            if (name == s.name) def = &s;
        if (!def) {
            Complain("不明なオプションです: " + a + " (unknown option; see --help)");
            return false;
        }
        // "--x=" stores an empty string, not nullopt, so an empty value is still a value.
        if (eq != std::string::npos) {
            if (!def->takesValue && !def->optionalValue) {
                Complain(name + " は値を取りません (no value expected)");
                return false;
            }
            out.options.emplace_back(name, a.substr(eq + 1));
        } else if (def->takesValue) {
            if (i + 1 >= args.size()) {
                Complain(name + " には値が必要です (missing value)");
                return false;
            }
            out.options.emplace_back(name, args[++i]);
        } else {
            // A bare flag without a value is recorded with nullopt, which Get reports as present
            // but valueless.
            out.options.emplace_back(name, std::nullopt);
        }
    }
    return true;
}

std::string Num(std::size_t n) { return std::to_string(n); }

// --- fill-pronunciation: the program's own settings and tables --------------------------------

struct EngineSetup {
    quillora::yomi::YomiOptions options;
    bool kanaMode = false;  // the program's KanaFlg
    // The folder of pronunciation tables passed to every YomiConv2 call.
    fs::path tableFolder;
};

// The executable's folder as UTF-16, one of the candidates ChooseProgFolder picks the program
// folder from.
std::u16string ExeDir() {
    const fs::path p = quillora::platform::ExecutableFolder();
#ifdef _WIN32
    const std::wstring w = p.wstring();
    return std::u16string(w.begin(), w.end());
#else
    return FromUtf8(p.string());
#endif
}

// A path that is not a directory, or whose directory check fails, counts as having no files.
bool FolderHasFiles(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec) && !fs::is_empty(p, ec);
}

// Rebuilds what the program itself would use: the folders are derived from the environment and
// candidate program folders, the start settings are given what ReadRngFile reads from the system
// folder, and their Yomi options and KanaFlg are kept.
EngineSetup LoadEngineSetup(const std::optional<std::string>& tableFolderArg) {
    namespace app = quillora::app;
    EngineSetup e;
    const app::EnvLookup env = app::ProcessEnvironment();
    const std::u16string prog = app::ChooseProgFolder(env, ExeDir(), FromUtf8(QUILLORA_SOURCE_DATA_DIR),
                                                      FromUtf8(QUILLORA_INSTALLED_DATA_DIR));
    const app::Folders f = app::SetFolderVars(app::ReadFolderInputs(env, prog));
    app::Settings s = app::MakeStartSettings(u"", 0);
    app::ReadRngFile(f.SysFolder, s, 0);
    e.options = s.Yomi;
    e.kanaMode = s.KanaFlg;
    if (tableFolderArg) {
        // An explicit table folder is taken as given, without checking that it exists or holds
        // files.
        e.tableFolder = PathFromArg(*tableFolderArg);
    } else {
        // The user's table folder once the program has installed it, else the shipped one.
        e.tableFolder = app::ToFsPath(f.UsrTblFolder);
        // A user table folder that is missing or empty falls back to the Tbl folder under the
        // program folder.
        if (!FolderHasFiles(e.tableFolder))
            e.tableFolder = app::ToFsPath(app::JoinPath(f.ProgFolder, u"Tbl"));
    }
    return e;
}

}  // namespace

// --- export ----------------------------------------------------------------------------------

int RunExport(const std::vector<std::string>& args) {
    ParsedArgs pa;
    // Both spellings are accepted; "-o" is looked up first, so when both are given "-o" wins
    // whatever their order, and within one spelling the last occurrence wins.
    if (!ParseArgs(args, {{"-o", true, false}, {"--output", true, false}}, pa)) return kExitUsage;
    if (pa.positional.size() != 1) {
        Complain(
            "export には単語帳ファイルを 1 つ指定してください: quillora-book export BOOK.utx [-o FILE.tsv]");
        return kExitUsage;
    }
    const fs::path bookPath = PathFromArg(pa.positional[0]);
    auto out = pa.Get("-o");
    if (!out) out = pa.Get("--output");
    // Options that take a value always carry one, so *out is engaged; no option or "-" means
    // standard output.
    if (out && *out && **out != "-") {
        std::error_code ec;
        // equivalent reports false when the output does not exist yet, so only an existing file
        // that is the book itself, also under another name or through a link, is refused before it
        // could be overwritten with the TSV.
        if (fs::equivalent(PathFromArg(**out), bookPath, ec)) {
            Complain("書き出し先が単語帳そのものです。別のファイル名を指定してください: " + **out);
            return kExitUsage;
        }
    }
    std::string bytes;
    const wb::FileResult rr = wb::ReadWholeFile(bookPath, bytes);
    if (!rr.ok) {
        Complain(FileFailure("単語帳を読めません", bookPath, rr));
        return kExitFile;
    }
    std::string tsv;
    std::size_t dropped = 0;
    // Straight from the bytes: no item objects for a 100,000-item book.
    if (!wb::BookBytesToTsv(bytes, tsv, &dropped)) {
        Complain("単語帳ではありません（見出しの 3 行がありません）: " + ArgText(bookPath));
        return kExitFile;
    }
    // Releases the book's bytes before writing, so only the TSV is held while output goes out.
    bytes = std::string();
    // The warning goes to standard error so that a TSV on standard output stays clean.
    if (dropped)
        Complain("警告: 単語リストに表示されない " + Num(dropped) +
                 " 行は書き出していません（quillora-book check で確かめられます）");
    if (out && *out && **out != "-") {
        const fs::path outPath = PathFromArg(**out);

        // The output file is replaced as a whole; on failure the reason goes to standard error and
        // the exit status is 1.
        const wb::FileResult r = wb::ReplaceFileAtomically(outPath, tsv);
        if (!r.ok) {
            Complain(FileFailure("書き出せません", outPath, r));
            return kExitFile;
        }
        return kExitOk;
    }
    if (!WriteStdout(tsv)) {
        // errno here is whatever the failing fwrite or fflush left.
        Complain(std::string("標準出力に書き出せません (") + std::strerror(errno) + ")");
        return kExitFile;
    }
    return kExitOk;
}

// --- import ----------------------------------------------------------------------------------

int RunImport(const std::vector<std::string>& args) {
    ParsedArgs pa;
    if (!ParseArgs(args,
                   {{"--title", true, false},
                    {"--group", true, false},
                    {"--type", true, false},
                    {"--fill-pronunciation", false, true},
                    {"--table-folder", true, false}},
                   pa))
        return kExitUsage;
    if (pa.positional.size() != 2) {
        Complain(
            "import には TSV ファイルと単語帳ファイルを指定してください: quillora-book import FILE.tsv "
            "BOOK.utx");
        return kExitUsage;
    }
    std::optional<wb::ProblemType> type;
    // "--type" always carries a value, since it takes one; anything but VB, FB or CO is a usage
    // error.
    if (auto t = pa.Get("--type")) {
        const std::string v = t->value_or("");
        if (v == "VB") type = wb::ProblemType::Vocabulary;
        else if (v == "FB") type = wb::ProblemType::FillIn;
        else if (v == "CO") type = wb::ProblemType::Composition;
        else {
            Complain("--type は VB, FB, CO のどれかです (got \"" + v + "\")");
            return kExitUsage;
        }
    }
    // Settings stands for a bare "--fill-pronunciation" and is resolved from the program's kana
    // mode once the settings are loaded.
    enum class Fill { None, Ipa, Kana, Both, Settings } fill = Fill::None;
    if (auto f = pa.Get("--fill-pronunciation")) {
        if (!*f) fill = Fill::Settings;
        else if (**f == "ipa") fill = Fill::Ipa;
        else if (**f == "kana") fill = Fill::Kana;
        else if (**f == "both") fill = Fill::Both;
        else {
            Complain("--fill-pronunciation の値は ipa, kana, both のどれかです (got \"" + **f + "\")");
            return kExitUsage;
        }
    }
    // Checked before any file is read, so a misused option costs no I/O.
    if (pa.Get("--table-folder") && fill == Fill::None) {
        Complain("--table-folder は --fill-pronunciation と一緒に使います");
        return kExitUsage;
    }

    // The TSV.
    const std::string& tsvArg = pa.positional[0];
    {
        std::error_code ec;
        // Reading from "-" skips the check; equivalent is false while the book does not exist yet.
        if (tsvArg != "-" && fs::equivalent(PathFromArg(tsvArg), PathFromArg(pa.positional[1]), ec)) {
            Complain("TSV ファイルと単語帳が同じファイルです: " + tsvArg);
            return kExitUsage;
        }
    }
    std::string raw;
    if (tsvArg == "-") {
        // Reads standard input in 64 KiB pieces until fread returns 0, then ferror tells a read
        // error from the end of input.
        char buf[1 << 16];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) raw.append(buf, n);
        if (std::ferror(stdin)) {
            Complain("標準入力を読めません");
            return kExitFile;
        }
    } else {
        const wb::FileResult r = wb::ReadWholeFile(PathFromArg(tsvArg), raw);
        if (!r.ok) {
            Complain(FileFailure("TSV ファイルを読めません", PathFromArg(tsvArg), r));
            return kExitFile;
        }
    }
    const std::string_view utf8 = wb::TextBytesAsUtf8(raw);

    // The book is read before the TSV so that each item goes straight into the new book's bytes
    // (no item objects for 100,000 lines); what is wrong with it is still said after what is
    // wrong with the TSV. Existing lines are kept exactly (also those the word list cannot show).
    const fs::path bookPath = PathFromArg(pa.positional[1]);
    std::vector<std::u16string> lines;
    std::string bookError;
    {
        std::string existing;
        const wb::FileResult rr = wb::ReadWholeFile(bookPath, existing);
        if (rr.ok) {
            lines = wb::DecodeUtxLines(existing);
            // Fewer than three lines is not a book; like every book error, it is only recorded
            // here and reported after the TSV's own problems.
            if (lines.size() < 3)
                bookError =
                    "単語帳ではありません（見出しの 3 行がありません）。上書きしません: " + ArgText(bookPath);
        } else if (rr.error == ENOENT) {
            std::u16string stem;
#ifdef _WIN32
            const std::wstring w = bookPath.stem().wstring();
            stem.assign(w.begin(), w.end());
#else
            stem = FromUtf8(bookPath.stem().string());
#endif
            lines = {stem, u"インポート", std::u16string(wb::kTypeVocabulary)};
        } else {
            bookError = FileFailure("単語帳を読めません", bookPath, rr);
        }
    }
    if (bookError.empty()) {
        // Header options change the lines only when the book was usable; each of these options
        // always carries a value.
        if (auto t = pa.Get("--title")) lines[0] = FromUtf8(t->value_or(""));
        if (auto g = pa.Get("--group")) lines[1] = FromUtf8(g->value_or(""));
        if (type) lines[2] = std::u16string(wb::TypeKeyword(*type));
        else if (lines[2] == u"単語理解") lines[2] = std::u16string(wb::kTypeVocabulary);
    }
    // Filling is allowed only for vocabulary books; a refusal is reported after the TSV's problems
    // and the book error, and nothing is written.
    const bool fillRefused =
        bookError.empty() && fill != Fill::None && wb::TypeOfKeyword(lines[2]) != wb::ProblemType::Vocabulary;
    const bool filling = bookError.empty() && fill != Fill::None && !fillRefused;

    std::optional<EngineSetup> setup;
    bool wantIpa = false, wantKana = false;
    if (filling) {
        // The settings and table folder are loaded only when filling, so other imports read no
        // settings files.
        setup = LoadEngineSetup(pa.Get("--table-folder") ? pa.Get("--table-folder")->value()
                                                         : std::optional<std::string>());
        // A bare flag becomes kana when the program's kana mode is on, else IPA.
        if (fill == Fill::Settings) fill = setup->kanaMode ? Fill::Kana : Fill::Ipa;
        wantIpa = fill == Fill::Ipa || fill == Fill::Both;
        wantKana = fill == Fill::Kana || fill == Fill::Both;
    }
    std::optional<quillora::yomi::YomiEngine> engine;
    // One engine is built and reused for every item.
    if (filling) engine.emplace();
    std::size_t filled = 0, unread = 0, items = 0;
    std::string out;
    if (bookError.empty()) {
        // The new book starts with the header and existing lines re-encoded; each TSV item is
        // appended to the same string.
        out = wb::EncodeUtxLines(lines);
        // A book line takes about two bytes per TSV byte; pages reserved and never written cost nothing.
        out.reserve(out.size() + 3 * utf8.size() + 64);
    }
    const wb::TsvParse tsv = wb::ForEachTsvItem(utf8, [&](wb::BookItem& it) {
        // With a book error the items are still parsed, only not stored, so TSV problems are found
        // and reported first.
        if (!bookError.empty()) return;
        if (filling) {
            // Only fields empty after trimming are filled: with "both", an item with IPA but no
            // kana gets only kana. filled counts items, not fields, and unread counts those the
            // engine marked red.
            const bool needIpa = wantIpa && wb::Trim(it.pron).empty();
            const bool needKana = wantKana && wb::Trim(it.kana).empty();
            const std::u16string word = wb::Trim(it.word);
            if ((needIpa || needKana) && !word.empty()) {
                const auto r = engine->YomiConv2(word, setup->options, setup->tableFolder);
                if (needIpa) it.pron = r.allIPA;
                if (needKana) it.kana = r.allKana;
                ++filled;
                if (r.yColor == quillora::yomi::kColorRed) ++unread;
            }
        }
        wb::AppendItemLine(out, it);
        ++items;
    });
    // The reading checked the text on its way; one that stopped early did not see it all.
    std::size_t bad = tsv.badUtf8At;
    // When the reading stopped on an error it may not have looked at the rest of the text, so the
    // whole text is scanned for bad UTF-8 again.
    if (bad == std::string_view::npos && !tsv.error.empty()) bad = wb::FirstNonUtf8(utf8);
    if (bad != std::string_view::npos) {
        const std::size_t line =
            1 + static_cast<std::size_t>(
                    std::count(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(bad), '\n'));
        Complain("TSV ファイルが UTF-8 ではありません（" + Num(line) +
                 " 行目）。UTF-8 か、バイトオーダーマーク付きの UTF-16 で保存してください: " + tsvArg);
        return kExitFile;
    }
    // The order of reports is encoding (status 1), TSV error (2), warnings, book error (1), fill
    // refusal (2); the book is written only after all of them.
    if (!tsv.error.empty()) {
        Complain(tsv.error);
        return kExitUsage;
    }
    for (const std::string& w : tsv.warnings) Complain("警告: " + w);
    if (!bookError.empty()) {
        Complain(bookError);
        return kExitFile;
    }
    if (fillRefused) {
        Complain("--fill-pronunciation は語彙力増強 (VB) の単語帳だけで使えます");
        return kExitUsage;
    }
    if (filling)
        Complain(Num(filled) + " 件の発音をエンジンで埋めました" +
                 (unread ? "（うち " + Num(unread) + " 件は読み切れなかった文字を含みます）" : ""));

    // Replaced as a whole, so a failed write leaves the old book as it was, as the message says.
    const wb::FileResult w = wb::ReplaceFileAtomically(bookPath, out);
    if (!w.ok) {
        Complain(FileFailure("単語帳を書き込めません（元のファイルはそのままです）", bookPath, w));
        return kExitFile;
    }
    // The summary also goes to standard error, leaving standard output empty.
    Complain(Num(items) + " 件を " + ArgText(bookPath) + " に取り込みました");
    return kExitOk;
}

// --- check -----------------------------------------------------------------------------------

int RunCheck(const std::vector<std::string>& args) {
    ParsedArgs pa;
    // An empty option table makes every option-like word except "-" and "--" an unknown option.
    if (!ParseArgs(args, {}, pa)) return kExitUsage;
    if (pa.positional.size() != 1) {
        Complain("check には単語帳ファイルを 1 つ指定してください: quillora-book check BOOK.utx");
        return kExitUsage;
    }
    const fs::path bookPath = PathFromArg(pa.positional[0]);
    std::string bytes;
    auto book = ReadBook(bookPath, &bytes);
    if (!book) return kExitFile;
    const wb::ProblemType t = wb::TypeOfKeyword(book->typeLine);
    std::string o;
    o += "ファイル: " + ArgText(bookPath) + "\n";
    // A missing byte-order mark is only a notice; the contents were still read as UTF-16 LE.
    if (!(bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
          static_cast<unsigned char>(bytes[1]) == 0xFE))
        o += "注意: バイトオーダーマークがありません（UTF-16 LE として読みました）\n";
    o += "タイトル: " + U8(book->title) + "\n";
    o += "グループ: " + U8(book->group) + "\n";
    o += "タイプ: " + U8(wb::TypeKeyword(t)) + " (" + U8(wb::TypeCode(t)) + ")";
    // The literal type line is shown too when it differs from the keyword of the type it was read
    // as.
    if (book->typeLine != wb::TypeKeyword(t)) o += "  ファイルの記述: \"" + U8(book->typeLine) + "\"";
    o += "\n";
    o += "単語リストに表示される項目: " + Num(book->items.size()) + "\n";
    o += "カタログの個数（見出しのあとの行数）: " + Num(book->CountAfterHeader()) + "\n";
    std::size_t notShown = 0;
    // Lines flagged reserveLost are left out of this count but still listed below with their own
    // message.
    for (const wb::UnshownLine& u : book->unshown)
        if (!u.reserveLost) ++notShown;
    o += "表示されない行: " + Num(notShown) + "\n";
    for (const wb::UnshownLine& u : book->unshown) {
        o += "  " + Num(u.lineNo) + " 行目: ";
        if (u.reserveLost) o += "予備の項目に文字があります（保存すると消えます）";
        else if (u.blank) o += "空行";
        else o += "項目の数が " + Num(u.fields) + " です（6 か 7 のときだけ表示されます）";
        if (!u.blank) o += ": " + U8(u.text);
        o += "\n";
    }
    // The whole report is built first and written in one call, so a write failure gives status 1.
    if (!WriteStdout(o)) {
        Complain(std::string("標準出力に書き出せません (") + std::strerror(errno) + ")");
        return kExitFile;
    }
    return kExitOk;
}

}  // namespace quillora::book_tool
