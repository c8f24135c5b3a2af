# The year-calendar window: its logic without widgets, and the window offscreen.
almavor_add_test(civhebr_logic_tests SOURCES generation/civhebr_logic_test.cpp LIBS almavor_calwin_logic)
almavor_add_test(civhebr_window_tests WIDGETS SOURCES generation/civhebr_window_test.cpp LIBS almavor_calendar_ui)

# The window from the main window's menus and home page.
almavor_add_test(calendar_menu_tests WIDGETS DATA SOURCES app/calendar_menu_test.cpp LIBS almavor_app)
