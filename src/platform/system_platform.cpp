#include "platform/null_platform.h"

#if defined(_WIN32)
#include "platform/win32/win32_platform.h"
#elif defined(QUILLORA_HAVE_X11)
#include "platform/x11/x11_platform.h"
#endif

namespace quillora::platform {

std::unique_ptr<Platform> createSystemPlatform() {
#if defined(_WIN32)
    return createWin32Platform();
#elif defined(QUILLORA_HAVE_X11)
    if (auto p = createX11Platform()) return p;
#endif
    return std::make_unique<NullPlatform>();
}

}  // namespace quillora::platform
