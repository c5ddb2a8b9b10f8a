#include "app/MainFrmLabo.h"

#include "app/AppFonts.h"
#include "app/MainFrmPronun.h"
#include "app/TMainFrm.h"
#include "kana_tool/TJTConvFrm.h"
#include "pronunciation/TLaboFrm.h"

#include <QPlainTextEdit>

namespace quillora::app {

void WireLaboratory(TMainFrm& frm) {
    // Opened once the key or click that asked for it has been handled: F8 comes through the
    // main window's key preview, and a modal loop run inside that delivery would see the same
    // key again when the focus moves back on closing (and open a second time).
    auto open = [&frm] {
        static bool opened = false;  // one laboratory at a time
        if (opened) return;
        opened = true;
        const AppFonts& f = appFonts();
        pronun::TLaboFrm::Env env;
        env.platform = &frm.platform();
        env.dialogs = &frm.dialogs();
        env.engine = &AppYomiEngine();
        env.options = &frm.settings().Yomi;
        env.tableFolder = ToFsPath(frm.folders().UsrTblFolder);
        env.position = &frm.vars().LaboFrmRect;
        env.fonts = {frm.vars().SysMainFont.isEmpty() ? f.thai : frm.vars().SysMainFont, f.japanese, f.ipa};
        pronun::TLaboFrm labo(&frm, env, frm.Memo1()->toPlainText());
        labo.exec();
        opened = false;
        frm.Memo1()->setFocus();
    };
    frm.bindCommand(TMainFrm::CmdLaboratory,
                    [&frm, open] { QMetaObject::invokeMethod(&frm, open, Qt::QueuedConnection); });
}

void WireKanaTool(TMainFrm& frm) {
    frm.bindCommand(TMainFrm::CmdKanaTool, [&frm] {
        const AppFonts& f = appFonts();
        const kana::TJTConvFrm::Fonts fonts{
            frm.vars().SysMainFont.isEmpty() ? f.thai : frm.vars().SysMainFont, f.japanese, f.ipa};
        kana::TJTConvFrm tool(&frm, frm.platform(), frm.dialogs(), ToFsPath(frm.folders().UsrTblFolder),
                              frm.settings().AO_flg, fonts);
        tool.exec();
    });
}

}  // namespace quillora::app
