# Year calendars: the day-by-day builder, the text calendar, the dates table
# and the run of the calendar window.
add_executable(year_calendar_tests ${CMAKE_CURRENT_SOURCE_DIR}/generation/year_calendar_test.cpp)
target_link_libraries(year_calendar_tests PRIVATE almavor_calendar_run GTest::gtest_main)
target_compile_definitions(year_calendar_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(year_calendar_tests DISCOVERY_TIMEOUT 60)

# `almavor calendar`.
add_executable(calendar_command_tests ${CMAKE_CURRENT_SOURCE_DIR}/cli/calendar_command_test.cpp)
target_link_libraries(calendar_command_tests PRIVATE almavor_cli_lib almavor_calmobile GTest::gtest_main)
gtest_discover_tests(calendar_command_tests DISCOVERY_TIMEOUT 60)
