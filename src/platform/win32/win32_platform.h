// Win32 implementation of the platform seam. Compiled on Windows only.
#pragma once

#include "platform/platform.h"

namespace quillora::platform {

std::unique_ptr<Platform> createWin32Platform();

}  // namespace quillora::platform
