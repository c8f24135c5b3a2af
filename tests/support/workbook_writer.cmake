# The workbook writer, read back by LibreOffice (headless).
almavor_add_test(workbook_writer_tests SOURCES support/workbook_writer_test.cpp LIBS almavor_workbooks
  PROPERTIES TIMEOUT 300 RESOURCE_LOCK soffice)
