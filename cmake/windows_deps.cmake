# FreeType, libpng and zlib of the cross build: Debian has no Windows builds of them,
# so scripts/windows-deps builds them as static libraries from Debian's source
# packages. find_package finds them there before the MinGW-w64 root.
set(CUTIMAGE_WINDOWS_DEPS ${PROJECT_SOURCE_DIR}/build-windows/deps/current
    CACHE PATH "FreeType, libpng and zlib for Windows, as scripts/windows-deps builds them")
if(CUTIMAGE_WITH_FONTS OR CUTIMAGE_WITH_PNG)
  if(NOT EXISTS ${CUTIMAGE_WINDOWS_DEPS}/lib/libfreetype.a OR NOT EXISTS ${CUTIMAGE_WINDOWS_DEPS}/lib/libpng.a)
    message(FATAL_ERROR "FreeType and libpng for Windows are not in ${CUTIMAGE_WINDOWS_DEPS}: run scripts/windows-deps")
  endif()
  list(PREPEND CMAKE_FIND_ROOT_PATH ${CUTIMAGE_WINDOWS_DEPS})
endif()
