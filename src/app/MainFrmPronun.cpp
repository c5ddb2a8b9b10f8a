#include "app/MainFrmPronun.h"

#include "app/FeatureContext.h"
#include "app/core/folders.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <exception>
#include <filesystem>

namespace quillora::app {

quillora::yomi::YomiEngine& AppYomiEngine() {
    static quillora::yomi::YomiEngine engine;
    return engine;
}

QColor YomiColorToQColor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

MainFrmPronun::MainFrmPronun(const FeatureContext& ctx) : QObject(ctx.window), ctx_(ctx) {}

MainFrmPronun::~MainFrmPronun() {
    if (preload_.joinable()) preload_.join();
}

void MainFrmPronun::PreloadTables() {
    if (preload_.joinable()) return;
    // The engine is safe to share: a conversion started meanwhile waits for the same lists.
    const quillora::yomi::YomiOptions opt = ctx_.settings.Yomi;
    const std::filesystem::path folder = ToFsPath(ctx_.folders.UsrTblFolder);
    try {
        preload_ = std::thread([opt, folder] { AppYomiEngine().SkippedEntries(folder, opt); });
    } catch (const std::exception&) {
        // No thread: the first conversion reads the tables itself.
    }
}

void MainFrmPronun::PronunConvExecute() {
    const QString text = ctx_.Memo1->toPlainText();
    if (text.isEmpty()) {
        ctx_.Shape1->setColor(Qt::white);
        return;
    }
    const auto r =
        ctx_.engine.YomiConv2(text.toStdU16String(), ctx_.settings.Yomi, ToFsPath(ctx_.folders.UsrTblFolder));
    ctx_.Edit1->setText(QString::fromStdU16String(ctx_.settings.KanaFlg ? r.allKana : r.allIPA));
    ctx_.Shape1->setColor(YomiColorToQColor(r.yColor));
    ctx_.Edit1->setFocus();
}

MainFrmPronun* WirePronunciation(const FeatureContext& ctx) {
    auto* p = new MainFrmPronun(ctx);
    ctx.bindCommand(MainFrmIds::CmdPronunConv, [p] { p->PronunConvExecute(); });
    // Runs once the event loop turns, that is after the window is shown.
    QTimer::singleShot(0, p, [p] { p->PreloadTables(); });
    return p;
}

}  // namespace quillora::app
