# Year calendars: the day-by-day builder, the text calendar, the dates table
# and the run of the calendar window.
almavor_add_test(year_calendar_tests DATA SOURCES generation/year_calendar_test.cpp LIBS almavor_calendar_run)

# `almavor calendar`.
almavor_add_test(calendar_command_tests DATA SOURCES cli/calendar_command_test.cpp
  LIBS almavor_cli_lib almavor_calmobile almavor_calpages)
