// The hexadecimal code checker of the input area ("コード値チェッカー（16進）").
#pragma once

#include <string>
#include <string_view>

namespace quillora::app {

// Every UTF-16 code unit of `text`, in order, as four upper-case hexadecimal digits followed
// by " /": "กา" -> "0E01 /0E32 /", a line break "\r\n" -> "000D /000A /".
std::u16string CodeValues(std::u16string_view text);

}  // namespace quillora::app
