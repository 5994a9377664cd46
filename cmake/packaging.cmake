# Installation and packages: `cmake --install` and CPack.
#   Linux:   cutimage_<version>_amd64.deb: both programs, their man pages, the desktop
#            entry and icons (made in packaging/), the README, the copyright and
#            changelog, the decoder and its format document, the samples; its
#            dependencies found by dpkg-shlibdeps.
#   Windows: cutimage-<version>-win64.zip (CutImage.exe, cutimage-cli.exe, the README,
#            the licence, the samples).
# The samples are named one by one: a cut of the sample writes its outputs beside it.
set(samples samples/CutImage.ini samples/glyphs.bmp samples/usb_cam770.ini)

if(WIN32)
  install(TARGETS CutImage cutimage-cli RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
  install(FILES ${samples} DESTINATION samples)
  # FreeType, libpng and zlib are inside cutimage-cli.exe: their licences ask a
  # binary distribution to carry their texts (scripts/windows-deps).
  if(CUTIMAGE_WITH_FONTS OR CUTIMAGE_WITH_PNG)
    install(DIRECTORY ${CUTIMAGE_WINDOWS_DEPS}/licenses/ DESTINATION .)
  endif()

  set(CPACK_GENERATOR ZIP)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PACKAGE_FILE_NAME "cutimage-${PROJECT_VERSION}-win64")
else()
  include(GNUInstallDirs)
  install(TARGETS cutimage-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(TARGET CutImage)
    install(TARGETS CutImage RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/cutimage)
  # Data rather than documentation: minimal systems leave /usr/share/doc out, and
  # firmware authors copy the decoder with the description of the files it reads.
  set(datadir ${CMAKE_INSTALL_DATAROOTDIR}/cutimage)
  install(FILES ${samples} DESTINATION ${datadir}/samples)
  install(FILES decoder/cutfont.h decoder/cutfont.c decoder/cuttext.h decoder/cuttext.c DESTINATION ${datadir}/decoder)
  install(FILES docs/font-data-format.md DESTINATION ${datadir})
  add_subdirectory(packaging)  # the man pages, desktop entry, icons, copyright and changelog

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  # Stripped as dh_strip does: CPACK_STRIP_FILES leaves the compiler's .comment section.
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/strip.cmake)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "CutImage developers <developers@cutimage.org>")
  # The control file's extended description: lines of at most 80 columns.
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "CutImage cuts a 16-colour BMP sheet of glyphs into font data files (.bin, 4, 2\n"
      "or 1 bits a pixel, optionally run-length compressed) and C sources,\n"
      "decompresses them, and downloads files into the camera's flash. It has a\n"
      "window (CutImage) and a command line (cutimage-cli), which also renders fonts\n"
      "into glyph sheets and shows what font data files hold.\n"
      "\n"
      "The package holds the C99 decoder of font data files for the device's\n"
      "firmware and the description of their format.")
endif()

set(CPACK_PACKAGE_NAME cutimage)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "CutImage developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turns 16-colour BMP glyph sheets into font data for a camera's display")
include(CPack)
