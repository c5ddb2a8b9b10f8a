#include "platform/win32/win32_platform.h"

#include "platform/null_platform.h"

namespace quillora::platform {

std::unique_ptr<Platform> createWin32Platform() { return std::make_unique<NullPlatform>(); }

}  // namespace quillora::platform
