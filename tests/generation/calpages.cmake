# Page sets of the year calendars and the Bar-Mitsva calendars and tables.
add_executable(calendar_pages_tests generation/calendar_pages_test.cpp)
target_include_directories(calendar_pages_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/generation ${CMAKE_CURRENT_SOURCE_DIR}/zmanim)
target_link_libraries(calendar_pages_tests PRIVATE almavor_calpages GTest::gtest_main)
target_compile_definitions(calendar_pages_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(calendar_pages_tests DISCOVERY_TIMEOUT 60)

add_executable(bar_mitsva_pages_tests generation/bar_mitsva_pages_test.cpp)
target_include_directories(bar_mitsva_pages_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/generation ${CMAKE_CURRENT_SOURCE_DIR}/zmanim)
target_link_libraries(bar_mitsva_pages_tests PRIVATE almavor_calpages GTest::gtest_main)
target_compile_definitions(bar_mitsva_pages_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(bar_mitsva_pages_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 RESOURCE_LOCK soffice)
