# Tests of the month grids, for tests/CMakeLists.txt (after find_package(GTest)
# and include(GoogleTest)): include(${PROJECT_SOURCE_DIR}/views/tests.cmake)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
set(ALMAVOR_VIEWS_TEST_DIR ${CMAKE_CURRENT_LIST_DIR}/../tests/views)

add_executable(views_logic_tests ${ALMAVOR_VIEWS_TEST_DIR}/month_grid_logic_test.cpp
  ${ALMAVOR_VIEWS_TEST_DIR}/conversion_logic_test.cpp)
target_link_libraries(views_logic_tests PRIVATE almavor_views_logic GTest::gtest_main)
gtest_discover_tests(views_logic_tests DISCOVERY_TIMEOUT 60)

add_executable(views_widget_tests ${ALMAVOR_VIEWS_TEST_DIR}/month_grid_widget_test.cpp)
target_link_libraries(views_widget_tests PRIVATE almavor_views Qt6::Test GTest::gtest)
gtest_discover_tests(views_widget_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
