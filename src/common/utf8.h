// UTF-8 <-> UTF-16 for the toolkit-free code (the engine, the app core, the command-line tool).
// Malformed input never throws: a bad sequence or a lone surrogate becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace quillora::text {

namespace detail {
// Appends one code point as UTF-16 (a surrogate pair above U+FFFF).
inline void AppendUtf16(std::u16string& out, char32_t c) {
    // From U+10000 up, the 20 bits left after subtracting 0x10000 are split ten and ten; e.g.
    // U+1F600 gives 0xF600, so 0xD83D then 0xDE00.
    if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}
}  // namespace detail

inline std::string ToUtf8(std::u16string_view s) {
    std::string out;
    // One byte per unit is only a lower bound; the string grows past it for text outside ASCII.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A lead surrogate is combined only when a trail follows it; e.g. 0xD83D 0xDE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and i skips the trail.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // lone surrogate
        }
        // Picks 1 to 4 bytes by range; e.g. U+20AC takes the three-byte branch and yields E2 82
        // AC.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

inline std::u16string FromUtf8(std::string_view s) {
    std::u16string out;
    // UTF-16 never needs more units than the UTF-8 had bytes, so this covers the whole output.
    out.reserve(s.size());
    std::size_t i = 0;
    const std::size_t n = s.size();
    // Checking the bound here keeps a truncated sequence at the end from reading past the input.
    auto cont = [&](std::size_t k) { return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // A lead that fails its checks is dropped alone, and each following continuation byte is
        // then replaced on its own; e.g. a truncated E2 82 gives two U+FFFD.
        char32_t c = 0xFFFD;
        std::size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
            // Leads C0 and C1 would only encode values below 0x80, so they take the replacement.
            c = ((b & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
            c = ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;  // overlong or encoded surrogate
            len = 3;
        } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            c = ((b & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            // F4 followed by 90 or more passes the lead check but exceeds U+10FFFF; the four bytes
            // are still consumed.
            if (c < 0x10000 || c > 0x10FFFF) c = 0xFFFD;
            len = 4;
        }
        detail::AppendUtf16(out, c);
        i += len;
    }
    return out;
}

// Strict decoding for table files: false (and `out` unspecified) on any malformed sequence,
// so a reader can skip the line instead of guessing.
inline bool FromUtf8Strict(std::string_view s, std::u16string& out) {
    out.clear();
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c;
        std::size_t len;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            c = b & 0x1F;
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            c = b & 0x0F;
            len = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            c = b & 0x07;
            len = 4;
        } else return false;
        // A sequence cut off by the end of the input fails before any continuation byte is read.
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            c = (c << 6) | (cc & 0x3F);
        }
        // Two-byte leads start at C2, so their values are never overlong and need no check here.
        if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
            (c >= 0xD800 && c <= 0xDFFF))
            return false;
        detail::AppendUtf16(out, c);
        i += len;
    }
    return true;
}

}  // namespace quillora::text
