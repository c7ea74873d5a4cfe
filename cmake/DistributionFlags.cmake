# SPDX-License-Identifier: MIT
# The flags Debian builds its packages with, from dpkg-buildflags: fortified C library calls, the
# stack protector, format-string checks, relocations read-only and bound at start-up, and source
# paths recorded relative to the checkout, so that two checkouts of one commit build the same bytes.
# The optimisation stays the build type's. Left out under the sanitizers and the fuzzer, which
# fortification gets in the way of, in a debug build (fortification needs optimisation), and where
# there is no dpkg or the build is for another system.
option(ANIMDEMO_DISTRIBUTION_FLAGS "Build with the distribution's flags (dpkg-buildflags)" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ANIMDEMO_DISTRIBUTION_FLAGS OR ANIMDEMO_SANITIZE OR ANIMDEMO_FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug"
   OR CMAKE_CROSSCOMPILING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT DPKG_BUILDFLAGS)
  return()
endif()

function(distribution_flags kind out)
  # hardening=+all adds bindnow (-z now) to what Debian enables by default.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()
distribution_flags(CPPFLAGS cppFlags)
distribution_flags(CXXFLAGS cxxFlags)
distribution_flags(LDFLAGS ldFlags)
add_compile_options(${cppFlags} ${cxxFlags})
add_link_options(${ldFlags})
message(STATUS "Distribution flags: ${cppFlags} ${cxxFlags} ${ldFlags}")
