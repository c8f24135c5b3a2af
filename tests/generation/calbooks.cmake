# The spreadsheet calendars and nightfall tables, read back by LibreOffice (headless).
add_executable(calendar_workbooks_tests generation/calendar_workbooks_test.cpp)
target_include_directories(calendar_workbooks_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/generation)
target_link_libraries(calendar_workbooks_tests PRIVATE almavor_calbooks GTest::gtest_main)
gtest_discover_tests(calendar_workbooks_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 RESOURCE_LOCK soffice)
target_compile_definitions(calendar_workbooks_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
