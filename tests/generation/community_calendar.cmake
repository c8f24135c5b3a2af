# The community calendar: templates, copies and the reference workbook (read
# back by LibreOffice, headless).
almavor_add_test(community_calendar_tests DATA SOURCES generation/community_calendar_test.cpp
  LIBS almavor_calledra almavor_platform_core almavor_engine
  PROPERTIES TIMEOUT 300 RESOURCE_LOCK soffice)

# The feasts window's "LEDRA" button (offscreen).
almavor_add_test(feasts_ledra_tests WIDGETS DATA SOURCES app/feasts_ledra_test.cpp LIBS almavor_app
  PROPERTIES TIMEOUT 300)
