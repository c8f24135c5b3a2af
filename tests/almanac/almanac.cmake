# Almanac tables: builders against independent reckoning, rules, limits,
# the series cache and the web pages; the almavor almanac command.
almavor_add_test(almanac_tests SOURCES almanac/almanac_test.cpp almanac/almanac_command_test.cpp
  LIBS almavor_almanac almavor_cli_lib)
