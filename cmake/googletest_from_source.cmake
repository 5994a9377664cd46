# MinGW-w64 has no GoogleTest package: the cross build compiles Debian's GoogleTest
# sources (package googletest, /usr/src/googletest) with the cross compiler.
set(CUTIMAGE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for builds without its package")
if(NOT EXISTS ${CUTIMAGE_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are not in ${CUTIMAGE_GOOGLETEST_SOURCE}: install Debian's googletest")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${CUTIMAGE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
