# The spreadsheet calendars and nightfall tables, read back by LibreOffice (headless).
almavor_add_test(calendar_workbooks_tests DATA SOURCES generation/calendar_workbooks_test.cpp LIBS almavor_calbooks
  PROPERTIES TIMEOUT 600 RESOURCE_LOCK soffice)
