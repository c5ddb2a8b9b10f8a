/*
 * Builds the transfer object from the window's controls and settings, then routes its signal and
 * the application's events into it. Each destination change is mirrored into the shared variables,
 * the lamp Shape4 and the window caption.
 */
#include "app/MainFrmTransfer.h"

#include "app/FeatureContext.h"
#include "thai_input/TTransfer.h"

#include <QCheckBox>
#include <QGuiApplication>

namespace quillora::app {

thai::TTransfer* WireTransfer(const FeatureContext& ctx) {
    thai::TTransfer::Env env;
    env.platform = &ctx.platform;
    env.Memo1 = ctx.Memo1;
    env.Edit1 = ctx.Edit1;
    env.RichBuffer = ctx.transfer.RichBuffer;
    env.IPABuffer = ctx.transfer.IPABuffer;
    // These are getters, not values: the transfer asks for each flag whenever it needs it, so a
    // later toggle reaches it without rewiring.
    env.TSMainFlg = [ctx] { return ctx.vars.TSMainFlg; };
    env.AutoPasteFlg = [ctx] { return ctx.settings.AutoPasteFlg; };
    env.TransClearFlg = [ctx] { return ctx.settings.TransClearFlg; };
    env.information = [ctx](const QString& text) { ctx.dialogs.information(ctx.window, text); };
    auto* t = new thai::TTransfer(std::move(env), ctx.window);

    QObject::connect(t, &thai::TTransfer::destinationChanged, ctx.window,
                     [ctx, t](bool known, const QString& caption) {
                         // DestWH comes from the transfer's own destination record, not from the
                         // signal's arguments.
                         ctx.vars.DestWH = t->dest().DestWH;
                         ctx.vars.FindDestFlg = known;
                         ctx.transfer.Shape4->setColor(known ? QColor(Qt::red) : QColor(Qt::white));
                         ctx.window->setWindowTitle(caption);
                     });
    // Switching auto paste off forgets the destination (the window resets its own state).
    QObject::connect(ctx.transfer.CheckBox5, &QCheckBox::toggled, t, [t](bool on) {
        if (!on) t->CantAutoPaste();
    });
    // Any state other than active counts as deactivation, whether inactive, hidden or suspended.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, t, [t](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) t->ApplicationActivate();
        else t->ApplicationDeactivate();
    });
    ctx.bindCommand(MainFrmIds::CmdTransfer, [t] { t->TransferExecute(); });
    return t;
}

}  // namespace quillora::app
