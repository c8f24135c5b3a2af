# Family registers: date rules and both stores. The dBase files are checked
# with Debian's python3-dbfread (the system Python, not a user's).
find_program(ALMAVOR_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT ALMAVOR_SYSTEM_PYTHON)
  set(ALMAVOR_SYSTEM_PYTHON python3)
endif()
find_package(Threads REQUIRED)
almavor_add_test(family_tests DATA
  SOURCES family/family_rules_test.cpp family/family_register_test.cpp family/register_safety_test.cpp
  LIBS almavor_family Threads::Threads
  DEFINITIONS ALMAVOR_TEST_SOURCE="${CMAKE_CURRENT_SOURCE_DIR}" ALMAVOR_TEST_PYTHON="${ALMAVOR_SYSTEM_PYTHON}")

# `almavor register` and `almavor anniversary`.
almavor_add_test(family_cli_tests SOURCES family/register_command_test.cpp LIBS almavor_cli_lib)
