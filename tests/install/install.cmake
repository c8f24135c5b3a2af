# The installed tree (`cmake --install` into a folder of the build tree) and
# the Debian package. The first test lays out the tree the others read.
set(ALMAVOR_INSTALL_CHECKS ${CMAKE_CURRENT_SOURCE_DIR}/install/install_checks.sh)
set(ALMAVOR_INSTALL_WORK ${PROJECT_BINARY_DIR}/install-test)
foreach(step install menu-entries manual-pages relocated completion first-run package)
  add_test(NAME install.${step}
    COMMAND bash ${ALMAVOR_INSTALL_CHECKS} ${step} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${ALMAVOR_INSTALL_WORK})
  if(step STREQUAL "install")
    set_tests_properties(install.${step} PROPERTIES FIXTURES_SETUP almavor_installed)
  elseif(NOT step STREQUAL "package")
    set_tests_properties(install.${step} PROPERTIES FIXTURES_REQUIRED almavor_installed)
  endif()
endforeach()
set_tests_properties(install.package PROPERTIES TIMEOUT 600)
