# Run by CPack in its staging tree, after the install and before the .deb is
# made: what Debian's policy asks of a binary package and a plain
# `cmake --install` does not do. The programs without the compiler's notes;
# manual pages and the changelog compressed with gzip -9n; the GPL's text,
# which every Debian system carries, linked to instead of copied (the
# copyright file names it); the overrides of lintian.
set(root "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB programs "${root}/usr/bin/*")
foreach(program ${programs})
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${program}" RESULT_VARIABLE status)
  if(status)
    message(FATAL_ERROR "strip ${program}: ${status}")
  endif()
endforeach()

file(GLOB pages "${root}/usr/share/man/man1/*.1")
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE status)
  if(status)
    message(FATAL_ERROR "gzip ${page}: ${status}")
  endif()
endforeach()

set(doc "${root}/usr/share/doc/almavor")
file(COPY_FILE "${CPACK_ALMAVOR_DEBIAN_CHANGELOG}" "${doc}/changelog.Debian")
execute_process(COMMAND gzip -9nf "${doc}/changelog.Debian" RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "gzip changelog.Debian: ${status}")
endif()

file(REMOVE "${doc}/COPYING")
file(CREATE_LINK ../../common-licenses/GPL-3 "${doc}/COPYING" SYMBOLIC)

file(MAKE_DIRECTORY "${root}/usr/share/lintian/overrides")
file(COPY_FILE "${CPACK_ALMAVOR_LINTIAN_OVERRIDES}" "${root}/usr/share/lintian/overrides/almavor")
