// The conversions run for every day of generated calendars: they must not
// touch the heap. This file counts every allocation of the test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "calendar_state.h"
#include "hebrew_calendar.h"

namespace {
long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace almavor {
namespace {

TEST(ConversionPath, AllocatesNothing) {
    CalendarState st;
    const long before = allocations;
    for (std::int32_t year : {1, 5343, 5784, 5785, 25000}) {
        HebrewToCivil(st, year, kTichri, 1);
        for (int i = 0; i < 400; ++i) NextHebrewDay(st);
        CivilToHebrew(st, st.civilYear, st.civilMonth, st.civilDay);
        CivilToHebrew(st, 1582, 10, 5);
        st.civilYear = year - kEpochOffset;
        st.hebrewYear = year;
        SetUpYear(st);
        CivilFromHebrew(st);
        HebrewFromCivil(st);
    }
    EXPECT_EQ(allocations, before);
}

}  // namespace
}  // namespace almavor
