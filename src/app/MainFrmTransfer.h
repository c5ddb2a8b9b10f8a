// Transfer ("転送", F9) wired into the main window: the command, the auto-paste box, the
// destination lamp Shape4 and the caption, and the application's activate/deactivate events
// that start and stop the destination tracking.
#pragma once

namespace quillora::thai {
class TTransfer;
}

namespace quillora::app {

struct FeatureContext;

// Binds CmdTransfer (called once by WireMainWindow). The transfer object lives as long as
// the window.
thai::TTransfer* WireTransfer(const FeatureContext& ctx);

}  // namespace quillora::app
