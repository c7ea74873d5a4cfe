# SPDX-License-Identifier: MIT
# The Debian package: `scripts/package`, or `cpack -G DEB` in a build folder. Name, version and
# summary come from project(); the binaries are stripped as Debian strips them and the dependencies
# are read off the libraries they link, so they follow whatever Qt the build used.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
# All four parts: CPack's default drops the last.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ${ANIMDEMO_DISPLAY_NAME} developers")
set(CPACK_PACKAGE_CONTACT "The ${ANIMDEMO_DISPLAY_NAME} developers <animdemo@users.noreply.github.com>")
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description, under the summary from project().
set(CPACK_PACKAGE_DESCRIPTION "A window with a circle in a panel, three animation types, eleven easing
curves and a Run button that slides the circle across the panel in one second
along the chosen curve, through a reusable animation component or a one-shot
animation. A second program, animdemo-curves, shows every curve with every
type at once.")

# Reproducible: every time in the package (files, archive members) is SOURCE_DATE_EPOCH, the last
# commit's time unless the environment sets it; file names, owners and modes do not depend on who
# built it where. Resource compilers stamp their output too: they run with the same time.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ANIMDEMO_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE ANIMDEMO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE gitResult ERROR_QUIET)
  if(NOT gitResult EQUAL 0)
    # Not a checkout: NEWS is as old as the newest release text.
    file(TIMESTAMP ${PROJECT_SOURCE_DIR}/NEWS ANIMDEMO_SOURCE_DATE_EPOCH "%s" UTC)
  endif()
endif()
set(CPACK_SOURCE_DATE_EPOCH ${ANIMDEMO_SOURCE_DATE_EPOCH})
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ANIMDEMO_SOURCE_DATE_EPOCH}")
# A Windows linker stamps each executable with the time, the same way.
if(WIN32)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ANIMDEMO_SOURCE_DATE_EPOCH}")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageTime.cmake)
# Stripped as Debian's own tools strip: no symbols or debugging information, and no .comment or
# .note section (compiler versions), which lintian asks about.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageStrip.cmake)
set(CPACK_ANIMDEMO_STRIP ${CMAKE_STRIP})

include(CPack)
