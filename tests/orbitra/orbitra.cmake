# Orbitra: its geometry without a window, and its windows offscreen.
almavor_add_test(orbitra_geometry_tests SOURCES orbitra/orbit_geometry_test.cpp orbitra/animation_test.cpp
  LIBS orbitra_geometry)
almavor_add_test(orbitra_window_tests WIDGETS SOURCES orbitra/orbitra_window_test.cpp LIBS orbitra_windows
  DEFINITIONS ORBITRA_TEST_PICTURES="${PROJECT_SOURCE_DIR}/orbitra/pictures" ORBITRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
