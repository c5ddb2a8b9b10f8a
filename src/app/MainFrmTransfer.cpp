#include "app/MainFrmTransfer.h"

#include "app/TMainFrm.h"
#include "thai_input/TTransfer.h"

#include <QCheckBox>
#include <QGuiApplication>

namespace quillora::app {

thai::TTransfer* WireTransfer(TMainFrm& frm) {
    thai::TTransfer::Env env;
    env.platform = &frm.platform();
    env.Memo1 = frm.Memo1();
    env.Edit1 = frm.Edit1();
    env.RichBuffer = frm.RichBuffer();
    env.IPABuffer = frm.IPABuffer();
    env.TSMainFlg = [&frm] { return frm.vars().TSMainFlg; };
    env.AutoPasteFlg = [&frm] { return frm.settings().AutoPasteFlg; };
    env.TransClearFlg = [&frm] { return frm.settings().TransClearFlg; };
    env.information = [&frm](const QString& text) { frm.dialogs().information(&frm, text); };
    auto* t = new thai::TTransfer(std::move(env), &frm);

    QObject::connect(t, &thai::TTransfer::destinationChanged, &frm,
                     [&frm, t](bool known, const QString& caption) {
                         frm.vars().DestWH = t->dest().DestWH;
                         frm.vars().FindDestFlg = known;
                         frm.Shape4()->setColor(known ? QColor(Qt::red) : QColor(Qt::white));
                         frm.setWindowTitle(caption);
                     });
    // Switching auto paste off forgets the destination (the window resets its own state).
    QObject::connect(frm.CheckBox5(), &QCheckBox::toggled, t, [t](bool on) {
        if (!on) t->CantAutoPaste();
    });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, t, [t](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) t->ApplicationActivate();
        else t->ApplicationDeactivate();
    });
    frm.bindCommand(TMainFrm::CmdTransfer, [t] { t->TransferExecute(); });
    return t;
}

}  // namespace quillora::app
