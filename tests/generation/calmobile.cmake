# Phone calendars: the H_, D_ and iCalendar files, read back with libical.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBICAL_READER REQUIRED IMPORTED_TARGET libical)
add_executable(mobile_calendar_tests generation/mobile_calendar_test.cpp)
target_link_libraries(mobile_calendar_tests PRIVATE almavor_calmobile PkgConfig::LIBICAL_READER GTest::gtest_main)
target_compile_definitions(mobile_calendar_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(mobile_calendar_tests DISCOVERY_TIMEOUT 60)
