// s_omer.dta, the texts of the Omer window's Hebrew grid: read, laid out for
// a year, saved and printed as the window does.
#include <cstdint>

#include "calendar_state.h"
#include "fuzz_support.h"
#include "year_windows_logic.h"

using namespace almavor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto folder = fuzz::ScratchFolder();
    fuzz::WriteFile(folder / std::string(kOmerFile), bytes);
    const OmerFile file = ReadOmerFile(folder);
    CalendarState st;
    const OmerGrid grid = BuildOmerGrid(st, size % 2 ? 2025 : 1583, file.days);
    OmerSaveLines(grid);
    OmerPrintLines(grid);
    return 0;
}
