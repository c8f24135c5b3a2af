# The register windows offscreen, and the fields a register window shows.
almavor_add_test(family_windows_tests WIDGETS SOURCES family/family_windows_test.cpp LIBS almavor_family_ui
  DEFINITIONS ALMAVOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
almavor_add_test(family_selected_fields_tests SOURCES family/selected_fields_test.cpp LIBS almavor_family)
