// quillora-book convert FILE... --to FOLDER: older word books (legacy code pages) into .utx
// books, on the same core as the converter window. One line per file with its item count;
// a file that fails is reported and the others are still converted.
#include "common/utf8.h"
#include "wordbook/convert/legacy_convert.h"
#include "wordbook/tools/book_commands.h"

#include <cstdio>
#include <system_error>

namespace quillora::book_tool {

int RunConvert(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::string to;
    bool haveTo = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--to") {
            if (i + 1 >= args.size()) {
                Complain("--to のあとに変換先フォルダーを指定して下さい (--to needs a folder)");
                return kExitUsage;
            }
            to = args[++i];
            haveTo = true;
        } else if (args[i].rfind("--to=", 0) == 0) {
            to = args[i].substr(5);
            haveTo = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            Complain("不明なオプションです: " + args[i] + " (unknown option)");
            return kExitUsage;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty() || !haveTo || to.empty()) {
        Complain("使い方: quillora-book convert FILE... --to FOLDER");
        return kExitUsage;
    }
    const std::filesystem::path dest = PathFromArg(to);
    std::error_code ec;
    if (!std::filesystem::is_directory(dest, ec)) {
        Complain("変換先フォルダーが見つかりません: " + to);
        return kExitFile;
    }
    int status = kExitOk;
    for (const std::string& f : files) {
        const std::filesystem::path src = PathFromArg(f);
        const wordbook::ConvertResult r = wordbook::ConvertLegacyFile(src, dest);
        const std::string line = text::ToUtf8(wordbook::DescribeConvertResult(src.filename().u16string(), r));
        if (r.failed()) {
            Complain(line);
            status = kExitFile;
        } else {
            WriteStdout(line + "\n");
        }
    }
    return status;
}

}  // namespace quillora::book_tool
