# Phone calendars: the H_, D_ and iCalendar files, read back with libical.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBICAL_READER REQUIRED IMPORTED_TARGET libical)
almavor_add_test(mobile_calendar_tests DATA SOURCES generation/mobile_calendar_test.cpp
  LIBS almavor_calmobile PkgConfig::LIBICAL_READER)
