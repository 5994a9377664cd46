# Installation and packages: `cmake --install` and CPack.
#   Linux:   cutimage_<version>_amd64.deb: both programs, their man pages, the desktop
#            entry and icons (made in packaging/), the README and the manual, the
#            copyright and changelog, the decoder and its format document, the CMake
#            package, the samples; its dependencies found by dpkg-shlibdeps.
#   Windows: cutimage-<version>-win64.zip (CutImage.exe, cutimage-cli.exe, the README
#            and the manual, the licence, the decoder, the CMake package, the samples).
# The samples are named one by one: a cut of the sample writes its outputs beside it.
set(samples samples/CutImage.ini samples/glyphs.bmp samples/usb_cam770.ini)
set(decoder_files decoder/cutfont.h decoder/cutfont.c decoder/cuttext.h decoder/cuttext.c)

# The CMake package a firmware's build finds (find_package(CutImage)): the program,
# the decoder's sources and cutimage_add_font, by paths relative to where it lies.
include(CMakePackageConfigHelpers)
function(install_cmake_package destination program decoder_dir)
  set(CUTIMAGE_PROGRAM "${program}")
  set(CUTIMAGE_DECODER_DIR "${decoder_dir}")
  set(generated ${PROJECT_BINARY_DIR}/cmake-package)
  configure_package_config_file(cmake/package/CutImageConfig.cmake.in ${generated}/CutImageConfig.cmake
    INSTALL_DESTINATION ${destination} PATH_VARS CUTIMAGE_PROGRAM CUTIMAGE_DECODER_DIR)
  write_basic_package_version_file(${generated}/CutImageConfigVersion.cmake COMPATIBILITY SameMajorVersion
                                   ARCH_INDEPENDENT)
  install(FILES ${generated}/CutImageConfig.cmake ${generated}/CutImageConfigVersion.cmake
                cmake/package/CutImageFont.cmake cmake/package/CutImageMakeFont.cmake
          DESTINATION ${destination})
endfunction()

if(WIN32)
  install(TARGETS CutImage cutimage-cli RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
  install(DIRECTORY docs/ DESTINATION docs FILES_MATCHING PATTERN "*.md")  # the manual the README links to
  install(FILES ${samples} DESTINATION samples)
  install(FILES ${decoder_files} DESTINATION decoder)
  install_cmake_package(lib/cmake/CutImage cutimage-cli.exe decoder)
  # FreeType, libpng and zlib are inside cutimage-cli.exe: their licences ask a
  # binary distribution to carry their texts (scripts/windows-deps).
  if(CUTIMAGE_WITH_FONTS OR CUTIMAGE_WITH_PNG)
    install(DIRECTORY ${CUTIMAGE_WINDOWS_DEPS}/licenses/ DESTINATION .)
  endif()
  if(CUTIMAGE_NANOSVG_FOUND AND EXISTS "${CUTIMAGE_NANOSVG_FOUND}/../../../licenses/nanosvg-copyright.txt")
    install(FILES "${CUTIMAGE_NANOSVG_FOUND}/../../../licenses/nanosvg-copyright.txt" DESTINATION .)  # nanosvg: SVG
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
  install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/cutimage/docs FILES_MATCHING PATTERN "*.md")
  # Data rather than documentation: minimal systems leave /usr/share/doc out, and
  # firmware authors copy the decoder with the description of the files it reads.
  set(datadir ${CMAKE_INSTALL_DATAROOTDIR}/cutimage)
  install(FILES ${samples} DESTINATION ${datadir}/samples)
  install(FILES ${decoder_files} DESTINATION ${datadir}/decoder)
  # Under share/, not the multiarch library folder: a firmware's cross toolchain (arm-none-eabi) has no
  # library architecture and would never look there.
  install_cmake_package(${CMAKE_INSTALL_DATADIR}/cmake/CutImage ${CMAKE_INSTALL_BINDIR}/cutimage-cli ${datadir}/decoder)
  install(FILES docs/font-data-format.md DESTINATION ${datadir})
  if(CUTIMAGE_BUILD_PACKAGE_FILES)
    add_subdirectory(packaging)  # the man pages, desktop entry, icons, copyright and changelog
  endif()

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
