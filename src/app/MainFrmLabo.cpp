#include "app/MainFrmLabo.h"

#include "app/AppFonts.h"
#include "app/FeatureContext.h"
#include "kana_tool/TJTConvFrm.h"
#include "pronunciation/TLaboFrm.h"

#include <QPlainTextEdit>

namespace quillora::app {

LaboratoryState* Laboratory(QObject& host) {
    return host.findChild<LaboratoryState*>(QStringLiteral("Laboratory"), Qt::FindDirectChildrenOnly);
}

void WireLaboratory(const FeatureContext& ctx) {
    auto* state = new LaboratoryState(ctx.window);
    state->setObjectName(QStringLiteral("Laboratory"));
    // Opened once the key or click that asked for it has been handled: F8 comes through the
    // main window's key preview, and a modal loop run inside that delivery would see the same
    // key again when the focus moves back on closing (and open a second time).
    auto open = [ctx, state] {
        static bool opened = false;  // one laboratory at a time
        if (opened) return;
        opened = true;
        const AppFonts& f = appFonts();
        pronun::TLaboFrm::Env env;
        env.platform = &ctx.platform;
        env.dialogs = &ctx.dialogs;
        env.engine = &ctx.engine;
        env.options = &ctx.settings.Yomi;
        env.tableFolder = ToFsPath(ctx.folders.UsrTblFolder);
        env.position = &state->LaboFrmRect;
        env.fonts = {ctx.vars.SysMainFont.isEmpty() ? f.thai : ctx.vars.SysMainFont, f.japanese, f.ipa};
        pronun::TLaboFrm labo(ctx.window, env, ctx.Memo1->toPlainText());
        labo.exec();
        opened = false;
        ctx.Memo1->setFocus();
    };
    ctx.bindCommand(MainFrmIds::CmdLaboratory,
                    [ctx, open] { QMetaObject::invokeMethod(ctx.window, open, Qt::QueuedConnection); });
}

void WireKanaTool(const FeatureContext& ctx) {
    ctx.bindCommand(MainFrmIds::CmdKanaTool, [ctx] {
        const AppFonts& f = appFonts();
        const kana::TJTConvFrm::Fonts fonts{ctx.vars.SysMainFont.isEmpty() ? f.thai : ctx.vars.SysMainFont,
                                            f.japanese, f.ipa};
        kana::TJTConvFrm tool(ctx.window, ctx.platform, ctx.dialogs, ToFsPath(ctx.folders.UsrTblFolder),
                              ctx.settings.AO_flg, fonts);
        tool.exec();
    });
}

}  // namespace quillora::app
