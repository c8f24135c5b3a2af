# The year-calendar window: its logic without widgets, and the window offscreen.
add_executable(civhebr_logic_tests generation/civhebr_logic_test.cpp)
target_link_libraries(civhebr_logic_tests PRIVATE almavor_calwin_logic GTest::gtest_main)
gtest_discover_tests(civhebr_logic_tests DISCOVERY_TIMEOUT 60)
