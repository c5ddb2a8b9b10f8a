// The laboratory ("Laboratory（タイ語発音変換研究室）", F8, the "L" button) and the hiragana-to-Thai
// tool ("ひらがなタイ文字変換ツール") opened from the main window.
#pragma once

namespace quillora::app {

class TMainFrm;

// Binds TMainFrm::CmdLaboratory (called once by WireMainWindow).
void WireLaboratory(TMainFrm& frm);
// Binds TMainFrm::CmdKanaTool (called once by WireMainWindow).
void WireKanaTool(TMainFrm& frm);

}  // namespace quillora::app
