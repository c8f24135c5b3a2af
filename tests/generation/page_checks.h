// Checks shared by the page tests: whether every element a page opens is
// closed, in order, and the text of a file.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace almavor::testing {

// Empty when every opened element is closed in the right order (names
// compared without case; void elements such as <BR> and <IMG> need no end
// tag); otherwise what went wrong.
inline std::string UnbalancedTags(const std::string& html) {
    static const std::set<std::string> kVoid{"br", "img", "meta", "link", "hr", "input", "!doctype"};
    std::vector<std::string> open;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos) {
        if (html.compare(i, 4, "<!--") == 0) {
            i = html.find("-->", i);
            if (i == std::string::npos) return "unclosed comment";
            continue;
        }
        const std::size_t end = html.find('>', i);
        if (end == std::string::npos) return "unclosed tag at " + std::to_string(i);
        const bool closing = html[i + 1] == '/';
        std::size_t p = i + (closing ? 2 : 1);
        std::string name;
        while (p < end && (std::isalnum(static_cast<unsigned char>(html[p])) || html[p] == '!'))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[p++])));
        if (name.empty()) return "a '<' that opens no tag at " + std::to_string(i);
        if (closing) {
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes " + (open.empty() ? std::string("nothing") : "<" + open.back() + ">");
            open.pop_back();
        } else if (!kVoid.count(name) && html[end - 1] != '/') {
            open.push_back(name);
            if (name == "style" || name == "script") {  // raw text up to its end tag
                const std::size_t close = html.find("</" + name, end);
                if (close == std::string::npos) return "unclosed <" + name + ">";
                i = close;
                continue;
            }
        }
        i = end + 1;
    }
    if (!open.empty()) return "<" + open.back() + "> never closed";
    return {};
}

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> FileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Every file below a folder.
inline std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace almavor::testing
