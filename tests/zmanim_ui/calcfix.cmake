# The series of the zmanim window (web pages, book, plates, 'hamets list).
add_executable(zmanim_batch_pages_tests zmanim_ui/batch_pages_test.cpp)
target_link_libraries(zmanim_batch_pages_tests PRIVATE almavor_zmanim_batch_pages GTest::gtest_main)
target_compile_definitions(zmanim_batch_pages_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(zmanim_batch_pages_tests DISCOVERY_TIMEOUT 60)
