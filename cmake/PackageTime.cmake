# SPDX-License-Identifier: MIT
# Read by cpack: the package's time stamps are the configured SOURCE_DATE_EPOCH unless cpack's own
# environment sets one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_SOURCE_DATE_EPOCH})
endif()
