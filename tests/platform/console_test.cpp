// A console tool's argument walk: options up to "--", files on the way, "NAME VALUE" and
// "NAME=VALUE", a missing value and an unknown option told once.
#include "platform/core/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quillora::platform::ToolArgs;

namespace {

struct Walk {
    std::vector<std::string> options, values, files;
    bool failed = false;
};

Walk WalkArgs(std::vector<std::string> argv) {
    ToolArgs args("quillora-test", std::move(argv));
    Walk w;
    std::string v;
    while (args.Next()) {
        if (args.Is("--flag")) w.options.push_back(args.Current());
        else if (args.Value("--folder", v)) w.values.push_back(v);
        else args.Unknown();
        if (args.Failed()) break;
    }
    w.failed = args.Failed();
    w.files = args.Files();
    return w;
}

}  // namespace

TEST(ToolArgs, OptionsValuesAndFiles) {
    struct Case {
        std::vector<std::string> argv;
        std::vector<std::string> options, values, files;
        bool failed;
    } cases[] = {
        {{}, {}, {}, {}, false},
        {{"a.txt", "--flag", "-", "b.txt"}, {"--flag"}, {}, {"a.txt", "-", "b.txt"}, false},
        {{"--folder", "x y", "--folder=z", "--folder="}, {}, {"x y", "z", ""}, {}, false},
        // After "--" everything is a file, options included; an empty argument is a file.
        {{"--", "--flag", "-x", ""}, {}, {}, {"--flag", "-x", ""}, false},
        {{"--folder"}, {}, {}, {}, true},      // value missing
        {{"--flagx", "a"}, {}, {}, {}, true},  // unknown, the rest not looked at
        {{"--folderx=1"}, {}, {}, {}, true},   // a longer name is not the option
    };
    for (const Case& c : cases) {
        const Walk w = WalkArgs(c.argv);
        EXPECT_EQ(w.options, c.options);
        EXPECT_EQ(w.values, c.values);
        EXPECT_EQ(w.files, c.files);
        EXPECT_EQ(w.failed, c.failed);
    }
}
