/*
 * Pure functions over a TransferDest and strings. Each tracking tick passes the foreground window
 * to SearchStep, which cuts its title, filters it through IsDestinationCandidate and records the
 * window and title. DestCaption formats the caption from that record, and ForgetDest clears it.
 * TransferHtml turns the text into one styled span inside a small HTML document built from a
 * TransferFont.
 */
#include "thai_input/core/transfer.h"

namespace quillora::thai {

using platform::WindowId;
using platform::WindowKind;

bool IsDestinationCandidate(WindowId window, WindowKind kind, std::u16string_view title) {
    if (window == 0 || kind != WindowKind::Normal) return false;
    return title != u"Program Manager" && title != u"スタート メニュー";
}

bool SearchStep(TransferDest& dest, WindowId window, WindowKind kind, std::u16string_view title) {
    // Returns false for the window already recorded, so the caption is not rebuilt on every tick;
    // a title change of that same window is not picked up.
    if (window == dest.DestWH && dest.FindDestFlg) return false;
    // Filtering and the stored title both use the cut title, so a 300-unit title is judged by its
    // first 254 units.
    const std::u16string cut = CutTitle(title);
    if (!IsDestinationCandidate(window, kind, cut)) return false;
    dest.DestWH = window;
    dest.FindDestFlg = true;
    dest.title = cut;
    return true;
}

void ForgetDest(TransferDest& dest) {
    dest.DestWH = 0;
    dest.FindDestFlg = false;
    dest.title.clear();
}

std::u16string DestCaption(const TransferDest& dest) {
    if (!dest.FindDestFlg) return u"Quillora";
    return u"Quillora  転送先: [ " + dest.title + u" ]";
}

std::u16string CutTitle(std::u16string_view title) {
    if (title.size() <= MaxTitleLength) return std::u16string(title);
    std::size_t n = MaxTitleLength;
    // Keep a surrogate pair whole or not at all.
    if (title[n - 1] >= 0xD800 && title[n - 1] <= 0xDBFF) --n;
    return std::u16string(title.substr(0, n));
}

namespace {

// Only content escaping is needed here because the text always lands inside the span, never inside
// an attribute.
void appendEscaped(std::u16string& out, char16_t c) {
    switch (c) {
    case u'&': out += u"&amp;"; break;
    case u'<': out += u"&lt;"; break;
    case u'>': out += u"&gt;"; break;
    case u'"': out += u"&quot;"; break;
    default: out += c; break;
    }
}

}  // namespace

std::u16string TransferHtml(std::u16string_view text, const TransferFont& font) {
    std::u16string style = u"white-space:pre-wrap;";
    if (!font.family.empty()) {
        // The family goes between single quotes inside a double-quoted attribute: characters
        // that would end either are left out (no real family name has them).
        std::u16string fam;
        for (char16_t c : font.family) {
            // Control characters below 0x20 are dropped too, so a family such as "A;B" becomes
            // "AB".
            if (c == u'\'' || c == u'"' || c == u'\\' || c == u'<' || c == u'>' || c == u'&' || c == u';' ||
                c < 0x20)
                continue;
            fam += c;
        }
        style += u" font-family:'" + fam + u"';";
    }
    if (font.pointSize > 0) {
        const std::string n = std::to_string(font.pointSize);
        style += u" font-size:" + std::u16string(n.begin(), n.end()) + u"pt;";
    }
    // The weight is always written, so a non-bold font explicitly gets 400 rather than inheriting
    // a weight.
    style += font.bold ? u" font-weight:700;" : u" font-weight:400;";

    std::u16string body;
    body.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            // A CR followed by LF counts as one break: "a\r\nb" gives "a<br />b", and a lone CR or
            // LF each give one break.
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            body += u"<br />";
        } else if (c == u'\n') {
            body += u"<br />";
        } else {
            appendEscaped(body, c);
        }
    }
    return u"<html><head><meta charset=\"utf-8\"></head><body><span style=\"" + style + u"\">" + body +
           u"</span></body></html>";
}

}  // namespace quillora::thai
