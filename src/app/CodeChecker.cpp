/*
 * Binds the code-checker command, which shows the input area's text, turned into code values by
 * CodeValues, in a notice.
 */
#include "app/CodeChecker.h"

#include "common/qt/qt_text.h"

#include "app/FeatureContext.h"
#include "app/core/code_values.h"

#include <QPlainTextEdit>

namespace quillora::app {

QString CodeCheckText(const QString& memoText) {
    QString text = memoText;
    // "a\nb" becomes "a\r\nb": four code units, not three.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return qs(CodeValues(u16(text)));
}

void WireCodeChecker(const FeatureContext& ctx) {
    ctx.bindCommand(MainFrmIds::CmdCodeChecker, [ctx] {
        const QString text = ctx.Memo1->toPlainText();
        if (text.isEmpty()) return;
        ctx.dialogs.information(ctx.window, CodeCheckText(text));
    });
}

}  // namespace quillora::app
