# The year-calendar window: its logic without widgets, and the window offscreen.
add_executable(civhebr_logic_tests generation/civhebr_logic_test.cpp)
target_link_libraries(civhebr_logic_tests PRIVATE almavor_calwin_logic GTest::gtest_main)
gtest_discover_tests(civhebr_logic_tests DISCOVERY_TIMEOUT 60)

add_executable(civhebr_window_tests app/app_test_main.cpp generation/civhebr_window_test.cpp)
target_link_libraries(civhebr_window_tests PRIVATE almavor_calendar_ui GTest::gtest)
gtest_discover_tests(civhebr_window_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The window from the main window's menus and home page.
add_executable(calendar_menu_tests app/app_test_main.cpp app/calendar_menu_test.cpp)
target_link_libraries(calendar_menu_tests PRIVATE almavor_app GTest::gtest)
target_compile_definitions(calendar_menu_tests PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
gtest_discover_tests(calendar_menu_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
