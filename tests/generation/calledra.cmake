# The community calendar: templates, copies and the reference workbook (read
# back by LibreOffice, headless).
add_executable(community_calendar_tests generation/community_calendar_test.cpp)
target_include_directories(community_calendar_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/generation)
target_link_libraries(community_calendar_tests PRIVATE almavor_calledra almavor_platform_core almavor_engine GTest::gtest_main)
target_compile_definitions(community_calendar_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(community_calendar_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 RESOURCE_LOCK soffice)

# The feasts window's "LEDRA" button (offscreen).
add_executable(feasts_ledra_tests app/app_test_main.cpp app/feasts_ledra_test.cpp)
target_link_libraries(feasts_ledra_tests PRIVATE almavor_app GTest::gtest)
target_compile_definitions(feasts_ledra_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(feasts_ledra_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
