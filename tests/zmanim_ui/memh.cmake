# Tests of the table window and the places editor.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_executable(places_table_tests ${CMAKE_CURRENT_SOURCE_DIR}/zmanim_ui/places_table_test.cpp)
target_link_libraries(places_table_tests PRIVATE almavor_places_table GTest::gtest_main)
gtest_discover_tests(places_table_tests DISCOVERY_TIMEOUT 60)

add_executable(zmanim_windows_tests ${CMAKE_CURRENT_SOURCE_DIR}/app/app_test_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/zmanim_ui/places_editor_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/zmanim_ui/table_window_test.cpp)
target_link_libraries(zmanim_windows_tests PRIVATE almavor_zmanim_ui Qt6::Test GTest::gtest)
target_include_directories(zmanim_windows_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/generation)
target_compile_definitions(zmanim_windows_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data"
  ALMAVOR_TEST_SOURCE="${PROJECT_SOURCE_DIR}")
gtest_discover_tests(zmanim_windows_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
