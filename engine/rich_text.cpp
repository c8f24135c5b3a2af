#include "rich_text.h"

#include <cstdint>

namespace almavor {

std::vector<std::string> RtfDocumentLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out{"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs16"};
    for (const std::string& line : lines) {
        std::string rtf;
        for (std::size_t i = 0; i < line.size();) {
            const auto c = static_cast<unsigned char>(line[i]);
            std::uint32_t code = c;
            std::size_t length = 1;
            // The lead byte picks the sequence length. When too few bytes remain, the next shorter
            // form is tried; a byte left undecoded keeps its own value.
            if (c >= 0xF0 && i + 3 < line.size()) {
                code = ((c & 0x07u) << 18) | ((line[i + 1] & 0x3Fu) << 12) | ((line[i + 2] & 0x3Fu) << 6) | (line[i + 3] & 0x3Fu);
                length = 4;
            } else if (c >= 0xE0 && i + 2 < line.size()) {
                code = ((c & 0x0Fu) << 12) | ((line[i + 1] & 0x3Fu) << 6) | (line[i + 2] & 0x3Fu);
                length = 3;
            } else if (c >= 0xC0 && i + 1 < line.size()) {
                code = ((c & 0x1Fu) << 6) | (line[i + 1] & 0x3Fu);
                length = 2;
            }
            i += length;
            if (code == '\\' || code == '{' || code == '}') rtf += "\\" + std::string(1, static_cast<char>(code));
            else if (code == '\t') rtf += "\\tab ";
            else if (code == '\r') continue;
            else if (code < 0x80) rtf += static_cast<char>(code);
            else if (code <= 0xFFFF) rtf += "\\u" + std::to_string(static_cast<std::int16_t>(code)) + "?";
            else rtf += "?";
        }
        out.push_back(rtf + "\\par");
    }
    out.emplace_back("}");
    return out;
}

}  // namespace almavor
