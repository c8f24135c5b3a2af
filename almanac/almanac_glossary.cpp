// The glossary entries of a table's subject, from the lines of glossair.dta.
#include <algorithm>

#include "almanac.h"

namespace almavor {

// Goes through the kind's keys in order and, for each key that is not empty, takes only the first
// title line holding it; each key scans the whole file again, so two keys matching the same title
// add that entry twice.
std::vector<std::string> AlmanacGlossaryEntries(const std::vector<std::string>& glossaryLines, AlmanacTableKind kind) {
    std::vector<std::string> out;
    // A title starts with "@" and has no "@@"; a line with "@@" is not a title, and since it
    // starts with "@" it also ends any body before it.
    const auto isTitle = [](const std::string& l) {
        return !l.empty() && l.front() == '@' && l.find("@@") == std::string::npos;
    };
    for (std::string_view key : KindInfo(kind).glossaryKeys) {
        if (key.empty()) continue;
        for (std::size_t i = 0; i < glossaryLines.size(); ++i) {
            const std::string& line = glossaryLines[i];
            if (!isTitle(line) || line.find(key) == std::string::npos) continue;
            // The title: its name between the first two "@", then the subtitle.
            const std::size_t close = line.find('@', 1);
            // The name runs from after the leading "@" to the next "@", or to the end of the line
            // when there is none: "@Molad@\tLunaison" gives "Molad".
            std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            std::string subtitle;
            // The subtitle is everything from the first tab, with its leading tabs stripped.
            if (const std::size_t tab = line.find('\t'); tab != std::string::npos) {
                subtitle = line.substr(tab);
                subtitle.erase(0, subtitle.find_first_not_of('\t'));
            }
            // Entries are separated by one blank line, with none before the first.
            if (!out.empty()) out.emplace_back();
            out.push_back(subtitle.empty() ? name : name + " : " + subtitle);
            out.emplace_back();
            for (std::size_t j = i + 1; j < glossaryLines.size(); ++j) {
                const std::string& body = glossaryLines[j];
                // A body ends at the next line starting with "@" or "_"; lines starting with ";"
                // are skipped, and empty lines are kept.
                if (!body.empty() && (body.front() == '@' || body.front() == '_')) break;
                if (!body.empty() && body.front() == ';') continue;
                out.push_back(body);
            }
            break;  // one entry per key
        }
    }
    return out;
}

}  // namespace almavor
