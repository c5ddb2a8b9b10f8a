#include "platform/x11/x11_platform.h"

#include "platform/null_platform.h"

#include <X11/Xlib.h>

namespace quillora::platform {

namespace {

class X11Platform : public NullPlatform {
public:
    explicit X11Platform(Display* d) : dpy_(d) {}
    ~X11Platform() override { XCloseDisplay(dpy_); }

private:
    Display* dpy_;
};

}  // namespace

std::unique_ptr<Platform> createX11Platform() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return nullptr;
    return std::make_unique<X11Platform>(d);
}

}  // namespace quillora::platform
