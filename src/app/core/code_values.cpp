/*
 * Formats every UTF-16 code unit of a text as four hexadecimal digits plus " /" for the code
 * checker.
 */
#include "app/core/code_values.h"

namespace quillora::app {

std::u16string CodeValues(std::u16string_view text) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string out;
    out.reserve(text.size() * 6);
    for (char16_t c : text) {
        // Shifts of 12, 8, 4 and 0 take the nibbles high to low, so 0x0E01 gives "0E01".
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        out += u" /";
    }
    return out;
}

}  // namespace quillora::app
