// The city lists of the batch runs: villcons.cal (phone calendars),
// willefr.cal (page sets, 'hamets list), villetset.txt (nightfall tables)
// and villactu.cal (times of the day for a list of places). The same input
// is each of them; each is read as its run reads it, and the daily list of
// villactu.cal computes the times of one day for its first places.
#include <cstdint>

#include "batch_pages.h"
#include "batch_tables.h"
#include "day_times.h"
#include "fuzz_support.h"
#include "mobile_calendar.h"
#include "places.h"
#include "text_file.h"

using namespace almavor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every place of a list costs a day's times: keep the inputs small.
    if (size > 800) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto folder = fuzz::ScratchFolder();
    for (const char* name : {kMobileListFile, "willefr.cal", "villetset.txt", kDailyPlacesInput})
        fuzz::WriteFile(folder / name, bytes);

    for (const PlaceLine& p : ReadPlacesFile(folder / kMobileListFile)) MobileCityName(p.city);
    for (const PlaceLine& p : ListPlaces(folder, "willefr.cal")) {
        CityWithoutDistrict(p.city);
        WebPagePath(folder, p.city);
    }
    if (const auto lines = ReadTextLines(folder / "villetset.txt"))
        for (const std::string& line : *lines)
            if (const auto p = ParsePlaceLine(line)) {
                int error = 0;
                ValidatePlace(error, p->country, p->city, p->latitudeText, p->gmtText, p->longitudeText);
            }
    static ZmanimContext ctx;
    ctx = ZmanimContext{};
    ctx.programFolder = folder;
    ResetZmanimDefaults(ctx);
    TableOptions o;
    o.fromDay = 19, o.fromMonth = 6, o.fromYear = 2026;
    DailyPlacesList(ctx, o, folder, size % 2 == 1);
    return 0;
}
