#include "app/CodeChecker.h"

#include "common/qt/qt_text.h"

#include "app/TMainFrm.h"
#include "app/core/code_values.h"

#include <QPlainTextEdit>

namespace quillora::app {

QString CodeCheckText(const QString& memoText) {
    QString text = memoText;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return qs(CodeValues(u16(text)));
}

void WireCodeChecker(TMainFrm& frm) {
    frm.bindCommand(TMainFrm::CmdCodeChecker, [&frm] {
        const QString text = frm.Memo1()->toPlainText();
        if (text.isEmpty()) return;
        frm.dialogs().information(&frm, CodeCheckText(text));
    });
}

}  // namespace quillora::app
