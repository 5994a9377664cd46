# The header-only libraries the cross build takes from Debian's packages: CLI11
# (libcli11-dev) and stb (libstb-dev, for the tests). Their folders under
# /usr/include are linked into one of the build's own, so that the cross compiler
# sees them and nothing else of the machine's /usr/include.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(name IN ITEMS CLI stb)
  if(NOT EXISTS /usr/include/${name})
    message(FATAL_ERROR "/usr/include/${name} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${name} ${host_headers}/${name} SYMBOLIC)
endforeach()
add_library(cutimage_host_headers INTERFACE)
target_include_directories(cutimage_host_headers SYSTEM INTERFACE ${host_headers})
add_library(CLI11::CLI11 ALIAS cutimage_host_headers)
