# The time-table workbooks: the hand-off choices, and each layout read back by
# LibreOffice (headless) against the lines of the table.
add_executable(time_workbooks_tests zmanim_ui/workbooks_test.cpp)
target_include_directories(time_workbooks_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/generation)
target_link_libraries(time_workbooks_tests PRIVATE almavor_time_workbooks almavor_zmanim_extra GTest::gtest_main)
gtest_discover_tests(time_workbooks_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 RESOURCE_LOCK soffice)
