/*
 * Returns Windows' ANSI code page number from GetACP, otherwise 0.
 */
#include "platform/core/code_page.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quillora::platform {

int AnsiCodePage() {
#ifdef _WIN32
    return static_cast<int>(GetACP());
#else
    return 0;
#endif
}

}  // namespace quillora::platform
