# Orbitra: its geometry without a window, and its windows offscreen.
add_executable(orbitra_geometry_tests orbitra/orbit_geometry_test.cpp orbitra/animation_test.cpp)
target_link_libraries(orbitra_geometry_tests PRIVATE orbitra_geometry GTest::gtest_main)
gtest_discover_tests(orbitra_geometry_tests DISCOVERY_TIMEOUT 60)

find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(orbitra_window_tests app/app_test_main.cpp orbitra/orbitra_window_test.cpp)
target_link_libraries(orbitra_window_tests PRIVATE orbitra_windows Qt6::Test GTest::gtest)
target_compile_definitions(orbitra_window_tests PRIVATE
  ORBITRA_TEST_PICTURES="${PROJECT_SOURCE_DIR}/orbitra/pictures"
  ORBITRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
gtest_discover_tests(orbitra_window_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
