# Page sets of the year calendars and the Bar-Mitsva calendars and tables.
almavor_add_test(calendar_pages_tests DATA SOURCES generation/calendar_pages_test.cpp LIBS almavor_calpages)
almavor_add_test(bar_mitsva_pages_tests DATA SOURCES generation/bar_mitsva_pages_test.cpp LIBS almavor_calpages
  PROPERTIES TIMEOUT 300 RESOURCE_LOCK soffice)
