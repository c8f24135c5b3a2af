# Family registers: date rules and both stores. The dBase files are checked
# with Debian's python3-dbfread (the system Python, not a user's).
find_program(ALMAVOR_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT ALMAVOR_SYSTEM_PYTHON)
  set(ALMAVOR_SYSTEM_PYTHON python3)
endif()
find_package(Threads REQUIRED)
add_executable(family_tests family/family_rules_test.cpp family/family_register_test.cpp
  family/register_safety_test.cpp)
target_link_libraries(family_tests PRIVATE almavor_family GTest::gtest_main Threads::Threads)
target_compile_definitions(family_tests PRIVATE
  ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data"
  ALMAVOR_TEST_SOURCE="${CMAKE_CURRENT_SOURCE_DIR}"
  ALMAVOR_TEST_PYTHON="${ALMAVOR_SYSTEM_PYTHON}")
gtest_discover_tests(family_tests DISCOVERY_TIMEOUT 60)

add_executable(family_cli_tests family/register_command_test.cpp)
target_link_libraries(family_cli_tests PRIVATE almavor_cli_lib GTest::gtest_main)
gtest_discover_tests(family_cli_tests DISCOVERY_TIMEOUT 60)
