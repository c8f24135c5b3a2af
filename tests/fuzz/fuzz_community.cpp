// The templates of the community calendar (ledra/CAL_*.txt): each is filled
// for one Hebrew year under its own variant, as the run fills them.
#include <cstdint>

#include "community_calendar.h"
#include "fuzz_support.h"
#include "text_file.h"

using namespace almavor;

namespace {
// One year of the ten variants, computed once.
const CommunityYearData& Year() {
    static const CommunityYearData data = [] {
        CommunityYearData d;
        d.hebrewYear = 5786;
        d.kind = CalendarKind::CommunityTables;
        d.title = "Communauté";
        d.variants = CommunityVariants({"PARIS (75)", "France", "48°52'N", "02°20'E", "+1"}, 3);
        for (const CommunityVariant& v : d.variants) {
            YearCalendarOptions o;
            o.direction = CalendarDirection::HebrewToCivil;
            o.firstYear = d.hebrewYear;
            o.firstMonth = 1, o.lastMonth = 13;
            o.opinion = v.opinion;
            o.place = v.place;
            o.communityMode = true;
            o.kind = CalendarKind::CommunityTables;
            d.years.push_back(BuildCalendarYear(o, d.hebrewYear));
        }
        d.feastLines = {"Roch Hachana 5786", "Kippour"};
        d.moladLines = {"Molad Tichri"};
        d.levanaLines = {"DL", "FL"};
        return d;
    }();
    return data;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto folder = fuzz::ScratchFolder();
    fuzz::WriteFile(folder / "CAL_P_E1.txt", bytes);
    const auto lines = ReadTextLines(folder / "CAL_P_E1.txt");
    if (!lines) return 0;
    CommunityYearData year = Year();
    year.kind = size % 2 ? CalendarKind::CommunityCalendar : CalendarKind::CommunityTables;
    const auto out = FillCommunityTemplate(*lines, TemplateVariant(size % 3 ? "CAL_P_E1.txt" : "CAL_GrE0.txt"), year);
    MarkersLeft(out);
    return 0;
}
