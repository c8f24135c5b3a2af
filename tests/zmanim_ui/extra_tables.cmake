# The tenth-hour, 'hamets, twilight and batch tables of the zmanim window (no window needed).
almavor_add_test(zmanim_extra_tables_tests DATA
  SOURCES zmanim_ui/extra_tables_test.cpp zmanim_ui/batch_tables_test.cpp
  LIBS almavor_zmanim_extra)

# `almavor latitudes`.
almavor_add_test(latitudes_command_tests SOURCES cli/latitudes_command_test.cpp LIBS almavor_cli_lib)
