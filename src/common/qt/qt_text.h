// The window layer's bridge between the cores' UTF-16 strings and QString (both UTF-16, so
// this is a copy). The only Qt header under src/common: the cores never include it.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace quillora {

inline QString qs(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}
inline QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }
inline QString qs(const char16_t* s) { return qs(std::u16string_view(s)); }
inline std::u16string u16(const QString& s) { return s.toStdU16String(); }

}  // namespace quillora
