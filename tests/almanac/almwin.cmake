# The almanac tables window, offscreen; the glossary entries of a table.
add_executable(almanac_window_tests app/app_test_main.cpp almanac/almanac_window_test.cpp)
target_link_libraries(almanac_window_tests PRIVATE almavor_almanac_ui almavor_platform Qt6::Test GTest::gtest)
target_compile_definitions(almanac_window_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(almanac_window_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
