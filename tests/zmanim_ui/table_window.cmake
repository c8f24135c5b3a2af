# The table window and the places editor: the places table without a window,
# and the windows offscreen.
almavor_add_test(places_table_tests SOURCES zmanim_ui/places_table_test.cpp LIBS almavor_places_table)
almavor_add_test(zmanim_windows_tests WIDGETS DATA
  SOURCES zmanim_ui/places_editor_test.cpp zmanim_ui/table_window_test.cpp
  LIBS almavor_zmanim_ui
  DEFINITIONS ALMAVOR_TEST_SOURCE="${PROJECT_SOURCE_DIR}")
