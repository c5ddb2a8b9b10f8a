// The hook that turns a field into an IPA field: in IPA mode an upper-case letter, "/", ":" or
// "@" typed into it is not inserted but opens the candidate window, which writes the chosen
// symbol at the caret. One call per field.
#pragma once

#include <functional>

class QWidget;

namespace quillora::ipa {

// `field`: a QLineEdit, QPlainTextEdit or QTextEdit. `callNumber`: the caller code of the
// candidate window (CallMainPronunciation, CallRegistration, CallEdit, CallSearch).
// `ipaMode`: asked on every key; the trigger applies only while it returns true (kana mode,
// "英代替", another question type or search field: letters are typed as usual).
// The hook lives as long as the field.
void AttachIpaInput(QWidget* field, int callNumber, std::function<bool()> ipaMode);

}  // namespace quillora::ipa
