/*
 * Reads Thai digits one by one: every line listed for a digit adds its Thai, IPA and kana after a
 * space, and each string is then closed in braces.
 */
#include "pronunciation/engine/thai_number.h"

#include "pronunciation/engine/kana.h"
#include "pronunciation/engine/notation.h"

namespace quillora::yomi {

RunResult ConvThaiNumber(std::u16string_view run, const ThaiNumberList* list, const YomiOptions& opt) {
    RunResult r;
    r.pat = u"800";
    if (!list) {
        r.thai = r.kana = r.ipa = std::u16string(run);
        return r;
    }
    for (char16_t c : run) {
        const std::vector<ThaiNumberEntry>* lines =
            (c >= 0x0E50 && c <= 0x0E59) ? &list->byDigit[c - 0x0E50] : nullptr;
        // A character outside ๐..๙, or a digit with no line, is dropped from all three strings and
        // only marks the run unread.
        if (!lines || lines->empty()) {
            r.unread = true;
            continue;
        }
        for (const ThaiNumberEntry& e : *lines) {
            r.thai += u' ';
            r.thai += e.thai;
            r.ipa += u' ';
            r.ipa += e.ipa;
            r.kana += u' ';
            r.kana += e.kana;
        }
    }
    r.thai = u"{" + r.thai + u" }";
    r.ipa = DecodeIpa(u"{" + r.ipa + u" }", opt);
    r.kana = DecodeKana(u"{" + r.kana + u" }", opt);
    return r;
}

}  // namespace quillora::yomi
