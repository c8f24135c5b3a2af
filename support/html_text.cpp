/*
 * Turns any text into pieces that can sit inside a web page. HtmlEscape replaces the five markup
 * characters with entities. JavaScriptEscape rewrites a text byte by byte for a quoted script
 * string and copies every other UTF-8 byte unchanged.
 */
#include "html_text.h"

namespace almavor {

std::string HtmlEscape(std::string_view text) {
    std::string out;
    // Reserving the input size is only a start; each escaped character makes the output grow
    // further.
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string JavaScriptEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto unicode = [](std::string& out, unsigned code) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '"': case '\'': case '<': case '>': case '&': unicode(out, c); break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    unicode(out, c);
                } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                           (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                            static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
                    // U+2028 and U+2029 end a line inside older JavaScript strings.
                    unicode(out, static_cast<unsigned char>(text[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
                    // Skips the two continuation bytes that the escape has already replaced.
                    i += 2;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

}  // namespace almavor
