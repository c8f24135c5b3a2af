#include "calendar_memo.h"

#include <array>

#include "calendar_day_times.h"
#include "text_pad.h"

namespace almavor {
namespace {

// The first field: "Mercredi  1 Janv 2026" (civil direction), "Chabbat   1
// Hechvan  5787" (Hebrew direction); the other calendar's date after the
// notes: "12 Tevet   5786", "12 Sept  2026".
constexpr int kCivilFirstWidth = 21;
constexpr int kHebrewFirstWidth = 24;
constexpr int kHebrewDateWidth = 15;
constexpr int kCivilDateWidth = 13;
constexpr int kCalendarTimeWidth = 5;  // "16.47"; the entry cell " --.--" has its blank before
// The longest entry/exit note after the times ("S.CH E.2e RH:19.58").
constexpr int kShortNoteWidth = 18;
// One column a caption of the times.
constexpr int kTimeColumns = static_cast<int>(std::tuple_size_v<decltype(kCalendarTimeTitles)>);

}  // namespace

std::vector<CalendarMemoTab> CalendarMemoTabs(CalendarDirection direction) {
    const bool civil = direction == CalendarDirection::CivilToHebrew;
    std::vector<CalendarMemoTab> tabs;
    int column = (civil ? kCivilFirstWidth : kHebrewFirstWidth) + 1;
    tabs.push_back({column, false});
    column += kDayNoteWidth + 1;
    tabs.push_back({column, false});
    column += kSecondNoteWidth + 1;
    tabs.push_back({column, false});
    // A blank, then each time ends its column of six.
    column += (civil ? kHebrewDateWidth : kCivilDateWidth) + 1;
    for (int i = 0; i < kTimeColumns; ++i) {
        column += i == 0 ? kCalendarTimeWidth : kCalendarTimeWidth + 1;
        tabs.push_back({column, true});
    }
    tabs.push_back({column + 1, false});
    return tabs;
}

int CalendarMemoWidth(CalendarDirection direction) {
    return CalendarMemoTabs(direction).back().column + kShortNoteWidth;
}

std::vector<std::string> CalendarMemoLines(const std::vector<std::string>& lines, CalendarDirection direction) {
    const std::string caption = CalendarTimesHeader();
    // The legend starts at the other calendar's date and ends with the lines.
    const std::size_t legendWidth =
        static_cast<std::size_t>(CalendarMemoWidth(direction) - CalendarMemoTabs(direction)[2].column);
    std::vector<std::string> shown;
    shown.reserve(lines.size() + 2);
    for (const std::string& line : lines) {
        if (line != caption) {
            shown.push_back(line);
            continue;
        }
        std::string legend;
        for (const char* title : kCalendarTimeTitles) {
            if (!legend.empty() && Utf8Length(legend) + 2 + Utf8Length(title) > legendWidth) {
                shown.push_back("\t\t\t" + legend);
                legend.clear();
            }
            legend += (legend.empty() ? "" : "  ") + std::string(title);
        }
        shown.push_back("\t\t\t" + legend);
        std::string numbers = "\t\t\t";
        for (int i = 1; i <= kTimeColumns; ++i) numbers += "\t" + std::to_string(i) + ".";
        shown.push_back(numbers);
    }
    return shown;
}

}  // namespace almavor
