# The mailing and the maintenance listings (plain C++).
add_executable(mailing_tests family/mailing_test.cpp)
target_link_libraries(mailing_tests PRIVATE almavor_family GTest::gtest_main)
target_compile_definitions(mailing_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(mailing_tests DISCOVERY_TIMEOUT 60)

# The mailing and maintenance windows, the register workbook (read back by LibreOffice).
add_executable(mail_windows_tests ${CMAKE_CURRENT_SOURCE_DIR}/app/app_test_main.cpp family/mail_windows_test.cpp)
target_include_directories(mail_windows_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/generation)
target_link_libraries(mail_windows_tests PRIVATE almavor_family_mail GTest::gtest)
target_compile_definitions(mail_windows_tests PRIVATE ALMAVOR_DOCS="${PROJECT_SOURCE_DIR}/docs")
gtest_discover_tests(mail_windows_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 RESOURCE_LOCK soffice)
