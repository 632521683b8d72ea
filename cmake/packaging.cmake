# Installation and packages: a zip for Windows with felbonto.exe, the README
# and the examples; a .deb and a .tar.gz for Linux that put felbonto on the
# PATH with its examples and manual page.
if(EMSCRIPTEN)
  # The site: one page, as a zip to unpack anywhere and open.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME felbonto-web-${PROJECT_VERSION})
elseif(WIN32)
  install(TARGETS felbonto RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION .)
  install(DIRECTORY examples/ DESTINATION examples)
  set(CPACK_GENERATOR ZIP)
else()
  include(GNUInstallDirs)
  install(TARGETS felbonto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  # Manual pages are installed compressed, as man-db expects.
  set(manual ${CMAKE_CURRENT_BINARY_DIR}/felbonto.1.gz)
  add_custom_command(OUTPUT ${manual}
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/doc/felbonto.1 > ${manual}
    DEPENDS doc/felbonto.1 VERBATIM)
  add_custom_target(manual ALL DEPENDS ${manual})
  install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(CPACK_GENERATOR DEB TGZ)
endif()

set(CPACK_PACKAGE_NAME felbonto)
set(CPACK_PACKAGE_VENDOR "felbonto developers")
set(CPACK_PACKAGE_CONTACT "felbonto developers <dev@felbonto.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Lossless-join test of a decomposition by the matrix method, step by step")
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
