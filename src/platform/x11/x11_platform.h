// X11 implementation: XKB groups for keyboard layouts, XTest for injected keys,
// _NET_ACTIVE_WINDOW for the foreground window.
#pragma once

#include "platform/platform.h"

namespace quillora::platform {

// Returns nullptr when no X display can be opened.
std::unique_ptr<Platform> createX11Platform();

}  // namespace quillora::platform
