# The zmanim calculation window: its decisions without a window, and the
# window offscreen.
add_executable(calc_logic_tests ${CMAKE_CURRENT_SOURCE_DIR}/zmanim_ui/calc_logic_test.cpp)
target_link_libraries(calc_logic_tests PRIVATE almavor_zmanim_calc_logic GTest::gtest_main)
target_compile_definitions(calc_logic_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(calc_logic_tests DISCOVERY_TIMEOUT 60)

add_executable(calc_window_tests ${CMAKE_CURRENT_SOURCE_DIR}/app/app_test_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/zmanim_ui/calc_window_test.cpp)
target_link_libraries(calc_window_tests PRIVATE almavor_zmanim_calc Qt6::Test GTest::gtest)
target_compile_definitions(calc_window_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data"
  ALMAVOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
gtest_discover_tests(calc_window_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
