# FreeType, libpng and zlib of the cross builds (Windows, the browser): Debian has
# no builds of them for those, so scripts/windows-deps and scripts/web-deps build
# them as static libraries from Debian's source packages. find_package finds them
# there before the cross compiler's own root.
if(EMSCRIPTEN)
  set(CUTIMAGE_WEB_DEPS ${PROJECT_SOURCE_DIR}/build-web/deps/current
      CACHE PATH "FreeType, libpng and zlib for the browser, as scripts/web-deps builds them")
  set(cross_deps ${CUTIMAGE_WEB_DEPS})
  set(cross_deps_script scripts/web-deps)
else()
  set(CUTIMAGE_WINDOWS_DEPS ${PROJECT_SOURCE_DIR}/build-windows/deps/current
      CACHE PATH "FreeType, libpng and zlib for Windows, as scripts/windows-deps builds them")
  set(cross_deps ${CUTIMAGE_WINDOWS_DEPS})
  set(cross_deps_script scripts/windows-deps)
endif()
if(CUTIMAGE_WITH_FONTS OR CUTIMAGE_WITH_PNG)
  if(NOT EXISTS ${cross_deps}/lib/libfreetype.a OR NOT EXISTS ${cross_deps}/lib/libpng.a)
    message(FATAL_ERROR "FreeType and libpng for this build are not in ${cross_deps}: run ${cross_deps_script}")
  endif()
  list(PREPEND CMAKE_FIND_ROOT_PATH ${cross_deps})
endif()
