# The month grids and the conversion windows: their date logic, and the grid
# widget offscreen.
almavor_add_test(views_logic_tests SOURCES views/month_grid_logic_test.cpp views/conversion_logic_test.cpp
  LIBS almavor_views_logic)
almavor_add_test(views_widget_tests WIDGETS SOURCES views/month_grid_widget_test.cpp LIBS almavor_views)
