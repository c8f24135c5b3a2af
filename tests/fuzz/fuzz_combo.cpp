// The combo item files of the feasts window (s_fetes.dta, s_jeunes.dta,
// s_touts.dta): each item becomes a filter of the list, as when picked.
#include <cstdint>

#include "calendar_state.h"
#include "feast_list.h"
#include "fuzz_support.h"
#include "text_file.h"

using namespace almavor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto folder = fuzz::ScratchFolder();
    fuzz::WriteFile(folder / "s_touts.dta", bytes);
    const auto path = FindFileNoCase(folder, "S_TOUTS.DTA");
    const auto items = path ? ReadTextLines(*path) : std::nullopt;
    if (!items) return 0;
    const int mode = static_cast<int>(size % 3);
    int index = 0;
    for (const std::string& item : *items) {
        if (item.empty()) continue;
        FeastListRequest r;
        r.firstYear = 5785;
        r.count = 1;
        r.mode = mode == 0 ? kListFeasts : mode == 1 ? kListFasts : kListBoth;
        r.filter = NormaliseFeastFilter(FilterOfComboItem(r.mode, index++, item));
        CalendarState st;
        BuildFeastList(st, r);
        if (index > 40) break;
    }
    return 0;
}
