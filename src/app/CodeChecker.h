// "コード値チェッカー（16進）" (ツール menu): the input area's UTF-16 code units in hexadecimal,
// shown in a notice.
#pragma once

#include <QString>

namespace quillora::app {

struct FeatureContext;

// The text the checker shows for the input area's text; line breaks count as CR LF, as the
// input area keeps them in a text file.
QString CodeCheckText(const QString& memoText);

// Binds the menu item (called once by WireMainWindow). Empty input: nothing happens.
void WireCodeChecker(const FeatureContext& ctx);

}  // namespace quillora::app
