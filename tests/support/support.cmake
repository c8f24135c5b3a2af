# What every test shares: the helpers of tests/support (a temporary folder,
# workbooks read back by LibreOffice), the main() of the window tests, and
# almavor_add_test, which declares one test program:
#
#   almavor_add_test(NAME SOURCES file... LIBS target... [WIDGETS] [DATA]
#                    [DEFINITIONS NAME=value...] [PROPERTIES property value...])
#
# SOURCES are read from tests/. WIDGETS: a window test, run offscreen with a
# QApplication (its own main()); otherwise GoogleTest's main(). DATA: the
# shipped data folder as ALMAVOR_TEST_DATA. PROPERTIES go to every discovered
# test (a timeout, the LibreOffice lock).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_library(almavor_test_support INTERFACE)
target_include_directories(almavor_test_support INTERFACE ${CMAKE_CURRENT_LIST_DIR})

add_library(almavor_widget_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/widget_test_main.cpp)
target_link_libraries(almavor_widget_test_main PUBLIC almavor_test_support Qt6::Widgets Qt6::Test GTest::gtest)

function(almavor_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 TEST "WIDGETS;DATA" "" "SOURCES;LIBS;DEFINITIONS;PROPERTIES")
  if(TEST_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "almavor_add_test(${name}): unknown arguments ${TEST_UNPARSED_ARGUMENTS}")
  endif()
  list(TRANSFORM TEST_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/tests/)
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE ${TEST_LIBS} almavor_test_support)
  set(properties ${TEST_PROPERTIES})
  if(TEST_WIDGETS)
    target_link_libraries(${name} PRIVATE almavor_widget_test_main)
    list(APPEND properties ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(TEST_DATA)
    target_compile_definitions(${name} PRIVATE ALMAVOR_TEST_DATA="${PROJECT_SOURCE_DIR}/data")
  endif()
  if(TEST_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${TEST_DEFINITIONS})
  endif()
  if(properties)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
