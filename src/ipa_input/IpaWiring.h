// IPA input in the main window: the trigger keys of the pronunciation line (Edit1) in IPA
// mode, and "発音記号入力方法" (the guide).
#pragma once

namespace quillora::app {
struct FeatureContext;
}

namespace quillora::ipa {

void WireIpaInput(const app::FeatureContext& ctx);

// Places the guide beside the main window's input area, below its tool bar.
class TGuideFrm;
void PlaceGuide(TGuideFrm& guide, const app::FeatureContext& ctx);

}  // namespace quillora::ipa
