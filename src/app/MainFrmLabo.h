// The laboratory ("Laboratory（タイ語発音変換研究室）", F8, the "L" button) and the hiragana-to-Thai
// tool ("ひらがなタイ文字変換ツール") opened from the main window.
#pragma once

#include <QObject>
#include <QRect>

namespace quillora::app {

struct FeatureContext;

// What the laboratory keeps between its openings within one run (a child of the main window).
class LaboratoryState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QRect LaboFrmRect{-1, -1, -1, -1};  // its last place and size; -1 = not yet shown
};
// The state of the laboratory wired into `host` (the main window); null before WireLaboratory.
LaboratoryState* Laboratory(QObject& host);

// Binds MainFrmIds::CmdLaboratory (called once by WireMainWindow).
void WireLaboratory(const FeatureContext& ctx);
// Binds MainFrmIds::CmdKanaTool (called once by WireMainWindow).
void WireKanaTool(const FeatureContext& ctx);

}  // namespace quillora::app
