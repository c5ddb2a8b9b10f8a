// The system's ANSI code page, toolkit-free: what Windows takes text without a byte-order mark
// to be in. Behind the platform seam so that the cores stay free of system headers.
#pragma once

namespace quillora::platform {

// The ANSI code page number (932 on a Japanese Windows, 874 on a Thai one ...); 0 on a system
// that has none.
int AnsiCodePage();

}  // namespace quillora::platform
