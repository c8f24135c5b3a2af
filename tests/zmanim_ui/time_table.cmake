# The time-table builder of the zmanim window and its files.
almavor_add_test(time_table_tests DATA SOURCES zmanim_ui/time_table_test.cpp LIBS almavor_zmanim_tables)

# `almavor table` against `almavor zmanim`.
almavor_add_test(table_command_tests SOURCES cli/table_command_test.cpp LIBS almavor_cli_lib)
