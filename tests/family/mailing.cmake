# The mailing and the maintenance listings (plain C++).
almavor_add_test(mailing_tests DATA SOURCES family/mailing_test.cpp LIBS almavor_family)

# The mailing and maintenance windows, the register workbook (read back by LibreOffice).
almavor_add_test(mail_windows_tests WIDGETS SOURCES family/mail_windows_test.cpp LIBS almavor_family_mail
  DEFINITIONS ALMAVOR_DOCS="${PROJECT_SOURCE_DIR}/docs"
  PROPERTIES TIMEOUT 300 RESOURCE_LOCK soffice)
