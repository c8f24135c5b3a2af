# The register windows offscreen.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
add_executable(family_windows_tests ${CMAKE_CURRENT_SOURCE_DIR}/app/app_test_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/family/family_windows_test.cpp)
target_link_libraries(family_windows_tests PRIVATE almavor_family_ui Qt6::Test GTest::gtest)
target_compile_definitions(family_windows_tests PRIVATE ALMAVOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
gtest_discover_tests(family_windows_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

add_executable(family_selected_fields_tests ${CMAKE_CURRENT_SOURCE_DIR}/family/selected_fields_test.cpp)
target_link_libraries(family_selected_fields_tests PRIVATE almavor_family GTest::gtest_main)
gtest_discover_tests(family_selected_fields_tests DISCOVERY_TIMEOUT 60)
