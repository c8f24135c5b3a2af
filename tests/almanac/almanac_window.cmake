# The almanac tables window, offscreen; the glossary entries of a table.
almavor_add_test(almanac_window_tests WIDGETS DATA SOURCES almanac/almanac_window_test.cpp
  LIBS almavor_almanac_ui almavor_platform)
