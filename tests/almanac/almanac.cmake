# Almanac tables: builders against independent reckoning, rules, limits,
# the series cache and the web pages; the almavor almanac command.
add_executable(almanac_tests almanac/almanac_test.cpp almanac/almanac_command_test.cpp)
target_link_libraries(almanac_tests PRIVATE almavor_almanac almavor_cli_lib GTest::gtest_main)
gtest_discover_tests(almanac_tests DISCOVERY_TIMEOUT 60)
