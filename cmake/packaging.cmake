# Installation and packages: `cmake --install` and CPack.
#   Linux:   cutimage_<version>_amd64.deb (both programs, the README, the format
#            document and the samples), its dependencies found by dpkg-shlibdeps.
#   Windows: cutimage-<version>-win64.zip (CutImage.exe, cutimage-cli.exe, the README,
#            the samples).
if(WIN32)
  install(TARGETS CutImage cutimage-cli RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION .)
  install(DIRECTORY samples/ DESTINATION samples)
  # FreeType, libpng and zlib are inside cutimage-cli.exe: their licences ask a
  # binary distribution to carry their texts (scripts/windows-deps).
  if(CUTIMAGE_WITH_FONTS OR CUTIMAGE_WITH_PNG)
    install(DIRECTORY ${CUTIMAGE_WINDOWS_DEPS}/licenses/ DESTINATION .)
  endif()

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "cutimage-${PROJECT_VERSION}-win64")
else()
  include(GNUInstallDirs)
  set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/cutimage")
  install(TARGETS cutimage-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(TARGET CutImage)
    install(TARGETS CutImage RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  install(FILES README.md docs/font-data-format.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # Data rather than documentation: minimal systems leave /usr/share/doc out.
  install(DIRECTORY samples/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/cutimage/samples)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "CutImage developers <cutimage@localhost>")
endif()

set(CPACK_PACKAGE_NAME cutimage)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "CutImage developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turns 16-colour BMP glyph sheets into font data for a camera's display")
set(CPACK_PACKAGE_DESCRIPTION
    "CutImage cuts a 16-colour BMP sheet of glyphs into font data files (.bin, 4, 2 or 1 bits a pixel, \
optionally run-length compressed) and C sources, decompresses them, and downloads files into the \
camera's flash. It has a window (CutImage) and a command line (cutimage-cli).")
set(CPACK_STRIP_FILES ON)
include(CPack)
