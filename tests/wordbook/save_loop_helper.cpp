// Test helper: saves the book FOLDER/loop.utx again and again, alternating two contents,
// until it is killed. Prints "ready" once the first save is done.
#include "save_loop_content.h"

#include "common/utf8.h"

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);  // the test may stop listening; saving goes on
#endif
    const std::u16string folder = quillora::text::FromUtf8(argv[1]);
    quillora::wordbook::OpenBook books[2] = {quillora::wordbook::testing::SaveLoopBook(0),
                                             quillora::wordbook::testing::SaveLoopBook(1)};
    for (unsigned i = 0;; ++i) {
        auto r = quillora::wordbook::SaveCurrentWB(folder, books[(i + 1) % 2], true);
        if (r.status != quillora::wordbook::SaveStatus::Saved) return 1;
        if (i == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
