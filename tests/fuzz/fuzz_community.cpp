// The templates of the community calendar (ledra/CAL_*.txt): each is filled
// for one Hebrew year under its own variant, as the run fills them.
#include <cstdint>

#include "community_calendar.h"
#include "fuzz_support.h"

using namespace almavor;

namespace {
// The first months of one year, computed once and lent to the ten variants
// (a whole year per variant takes longer than the fuzzer waits for a start).
const CommunityYearData& Year() {
    static const CommunityYearData data = [] {
        CommunityYearData d;
        d.hebrewYear = 5786;
        d.kind = CalendarKind::CommunityTables;
        d.title = "Communauté";
        d.variants = CommunityVariants({"PARIS (75)", "France", "48°52'N", "02°20'E", "+1"}, 3);
        YearCalendarOptions o;
        o.direction = CalendarDirection::HebrewToCivil;
        o.firstYear = d.hebrewYear;
        o.firstMonth = 1, o.lastMonth = 2;
        o.opinion = d.variants.front().opinion;
        o.place = d.variants.front().place;
        o.communityMode = true;
        o.kind = CalendarKind::CommunityTables;
        d.years.assign(d.variants.size(), BuildCalendarYear(o, d.hebrewYear));
        d.feastLines = {"Roch Hachana 5786", "Kippour"};
        d.moladLines = {"Molad Tichri"};
        d.levanaLines = {"DL", "FL"};
        return d;
    }();
    return data;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = fuzz::WrittenLines("CAL_P_E1.txt", {reinterpret_cast<const char*>(data), size});
    if (!lines) return 0;
    CommunityYearData year = Year();
    year.kind = size % 2 ? CalendarKind::CommunityCalendar : CalendarKind::CommunityTables;
    const auto out = FillCommunityTemplate(*lines, TemplateVariant(size % 3 ? "CAL_P_E1.txt" : "CAL_GrE0.txt"), year);
    MarkersLeft(out);
    return 0;
}
