# The year-type, Omer and Chemita/Yovel logic and the moon animation, and
# their windows offscreen.
almavor_add_test(year_windows_logic_tests DATA SOURCES almanac/year_windows_logic_test.cpp LIBS almavor_almanac)
almavor_add_test(year_windows_tests WIDGETS DATA SOURCES almanac/year_windows_test.cpp LIBS almavor_almanac_windows)
