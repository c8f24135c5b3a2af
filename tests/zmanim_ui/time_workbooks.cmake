# The time-table workbooks: the hand-off choices, and each layout read back by
# LibreOffice (headless) against the lines of the table.
almavor_add_test(time_workbooks_tests SOURCES zmanim_ui/workbooks_test.cpp
  LIBS almavor_time_workbooks almavor_zmanim_extra
  PROPERTIES TIMEOUT 300 RESOURCE_LOCK soffice)
