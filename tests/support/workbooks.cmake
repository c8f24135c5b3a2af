# The workbook writer, read back by LibreOffice (headless).
add_executable(workbook_writer_tests support/workbook_writer_test.cpp)
target_include_directories(workbook_writer_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/generation)
target_link_libraries(workbook_writer_tests PRIVATE almavor_workbooks GTest::gtest_main)
gtest_discover_tests(workbook_writer_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 RESOURCE_LOCK soffice)
