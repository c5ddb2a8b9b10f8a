// The pronunciation command of the main window ("発音変換", F7): the input area read by the
// engine with the options of the settings file and the user table folder; kana or IPA into
// the pronunciation line, the trust colour onto its lamp.
#pragma once

#include "app/FeatureContext.h"
#include "pronunciation/engine/yomi.h"

#include <QColor>
#include <QObject>

#include <thread>

namespace quillora::app {

// The program's one engine (it keeps the parsed table files between conversions); the word
// registration and edit windows convert with it too.
quillora::yomi::YomiEngine& AppYomiEngine();

// 0x00BBGGRR as the engine gives it.
QColor YomiColorToQColor(std::uint32_t bgr);

class MainFrmPronun : public QObject {
    Q_OBJECT
public:
    explicit MainFrmPronun(const FeatureContext& ctx);
    ~MainFrmPronun() override;

    // Reads the engine's tables on a thread of its own, so that the first F7 finds them ready
    // (started once the window is on the screen).
    void PreloadTables();

    // PronunConvExecute: empty input paints the lamp white and changes nothing else.
    void PronunConvExecute();

private:
    FeatureContext ctx_;
    std::thread preload_;
};

// Binds F7 / "発音変換" of the main window (called once by WireMainWindow).
MainFrmPronun* WirePronunciation(const FeatureContext& ctx);

}  // namespace quillora::app
