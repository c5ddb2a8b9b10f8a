#include "platform/null_platform.h"

#if defined(_WIN32)
#include "platform/win32/win32_platform.h"
#elif defined(QUILLORA_HAVE_X11)
#include <cstdlib>
#include <string_view>
#include "platform/x11/x11_platform.h"
#endif

namespace quillora::platform {

#if defined(QUILLORA_HAVE_X11) && !defined(_WIN32)
namespace {

// The X server's layouts only reach our own windows when the toolkit draws them through X.
// On a native Wayland connection, or offscreen (tests), the X server is someone else's: leave
// it alone and report the capabilities as missing.
bool windowsGoThroughX() {
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    if (qpa && *qpa) return std::string_view(qpa).substr(0, 3) == "xcb";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(wayland && *wayland);
}

}  // namespace
#endif

std::unique_ptr<Platform> createSystemPlatform() {
#if defined(_WIN32)
    return createWin32Platform();
#elif defined(QUILLORA_HAVE_X11)
    if (windowsGoThroughX()) {
        if (auto p = createX11Platform()) return p;
    }
#endif
    return std::make_unique<NullPlatform>();
}

}  // namespace quillora::platform
