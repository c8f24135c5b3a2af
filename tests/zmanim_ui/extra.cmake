# The special and batch tables of the zmanim window (no window needed).
add_executable(zmanim_special_tests
  zmanim_ui/extra_tables_test.cpp
  zmanim_ui/batch_tables_test.cpp
)
target_link_libraries(zmanim_special_tests PRIVATE almavor_zmanim_extra GTest::gtest_main)
target_compile_definitions(zmanim_special_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(zmanim_special_tests DISCOVERY_TIMEOUT 60)

# `almavor latitudes`.
add_executable(latitudes_command_tests cli/latitudes_command_test.cpp)
target_link_libraries(latitudes_command_tests PRIVATE almavor_cli_lib GTest::gtest_main)
gtest_discover_tests(latitudes_command_tests DISCOVERY_TIMEOUT 60)
