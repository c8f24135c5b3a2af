# The year-type, Omer and Chemita/Yovel logic and the moon animation, and
# their windows offscreen.
add_executable(year_windows_logic_tests almanac/year_windows_logic_test.cpp)
target_link_libraries(year_windows_logic_tests PRIVATE almavor_almanac GTest::gtest_main)
target_compile_definitions(year_windows_logic_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(year_windows_logic_tests DISCOVERY_TIMEOUT 60)

add_executable(year_windows_tests app/app_test_main.cpp almanac/year_windows_test.cpp)
target_link_libraries(year_windows_tests PRIVATE almavor_almanac_windows Qt6::Test GTest::gtest)
target_compile_definitions(year_windows_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(year_windows_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
