# The zmanim calculation window: its decisions without a window, and the
# window offscreen.
almavor_add_test(calc_logic_tests DATA SOURCES zmanim_ui/calc_logic_test.cpp LIBS almavor_zmanim_calc_logic)
almavor_add_test(calc_window_tests WIDGETS DATA SOURCES zmanim_ui/calc_window_test.cpp LIBS almavor_zmanim_calc
  DEFINITIONS ALMAVOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
