// IPA input in the main window: the trigger keys of the pronunciation line (Edit1) in IPA
// mode, and "発音記号入力方法" (the guide).
#pragma once

namespace quillora::app {
class TMainFrm;
}

namespace quillora::ipa {

void WireIpaInput(app::TMainFrm& frm);

// Places the guide beside the main window's input area, below its tool bar.
class TGuideFrm;
void PlaceGuide(TGuideFrm& guide, app::TMainFrm& frm);

}  // namespace quillora::ipa
