# Installation and packages: a zip for Windows with felbonto.exe,
# felbonto-kit.exe, the README and the examples; a .deb and a .tar.gz for
# Linux that put felbonto and felbonto-kit on the PATH with the examples and
# the manual pages.
if(EMSCRIPTEN)
  # The site: one page, as a zip to unpack anywhere and open.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME felbonto-web-${PROJECT_VERSION})
elseif(WIN32)
  install(TARGETS felbonto felbonto-kit RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
  install(DIRECTORY examples/ DESTINATION examples)
  set(CPACK_GENERATOR ZIP)
else()
  include(GNUInstallDirs)
  install(TARGETS felbonto felbonto-kit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # Debian's names: the licence as `copyright`, the history as
  # `changelog.gz` (a native package).
  install(FILES doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog > ${changelog}
    DEPENDS doc/changelog VERBATIM)
  add_custom_target(changelog ALL DEPENDS ${changelog})
  install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  # Manual pages are installed compressed, as man-db expects.
  set(manuals)
  foreach(page felbonto felbonto-kit)
    set(manual ${CMAKE_CURRENT_BINARY_DIR}/${page}.1.gz)
    add_custom_command(OUTPUT ${manual}
      COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/doc/${page}.1 > ${manual}
      DEPENDS doc/${page}.1 VERBATIM)
    list(APPEND manuals ${manual})
  endforeach()
  add_custom_target(manual ALL DEPENDS ${manuals})
  install(FILES ${manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(CPACK_GENERATOR DEB TGZ)
endif()

set(CPACK_PACKAGE_NAME felbonto)
set(CPACK_PACKAGE_VENDOR "felbonto developers")
set(CPACK_PACKAGE_CONTACT "felbonto developers <felbonto-dev@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "lossless-join test of a decomposition by the matrix method")
# The extended description of Debian's control file; CPack puts the summary
# before it as the synopsis and indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"felbonto decides whether a decomposition of a relation schema is
lossless-join under a set of functional dependencies, by the matrix
(tableau, chase) test, and prints every matrix of the test on the console.

It is meant for students and teachers of database theory: the schemas and
the dependencies go into a small text file, and the transcript shows the
starting matrix, each equate step and the verdict. Its messages are
Hungarian, written without accents.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/felbonto")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
endif()
include(CPack)
