# The time-table builder of the zmanim window and its files.
add_executable(time_table_tests ${CMAKE_CURRENT_SOURCE_DIR}/zmanim_ui/time_table_test.cpp)
target_link_libraries(time_table_tests PRIVATE almavor_zmanim_tables GTest::gtest_main)
target_compile_definitions(time_table_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(time_table_tests DISCOVERY_TIMEOUT 60)
