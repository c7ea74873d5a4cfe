# SPDX-License-Identifier: MIT
# The Debian package: `scripts/package`, or `cpack -G DEB` in a build folder. Name, version and
# summary come from project(); the binary is stripped and the dependencies are read off the
# libraries it links, so they follow whatever Qt the build used.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
# All four parts: CPack's default drops the last.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ${ANIMDEMO_DISPLAY_NAME} developers")
set(CPACK_PACKAGE_CONTACT "The ${ANIMDEMO_DISPLAY_NAME} developers <animdemo@users.noreply.github.com>")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description, under the summary from project().
set(CPACK_PACKAGE_DESCRIPTION "A window with a circle in a panel, three animation types, eleven easing
curves and a Run button that slides the circle across the panel in one second
along the chosen curve, through a reusable animation component or a one-shot
animation.")

include(CPack)
