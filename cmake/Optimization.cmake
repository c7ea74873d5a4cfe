# SPDX-License-Identifier: MIT
# Most of the program runs once, at start-up (reading the form definition and the command line,
# registering classes), or only when something goes wrong. Built for size, it keeps about 130 KiB
# fewer of its own pages resident, and start-up and a frame take as many instructions as at -O3
# (bench/compare). The files a frame of a run goes through are built for speed, as
# platform/CMakeLists.txt names them. Debug builds keep their own flags.
set(ANIMDEMO_OPTIMIZED $<CONFIG:Release,RelWithDebInfo>)
add_compile_options($<${ANIMDEMO_OPTIMIZED}:-Os>)

# Relative relocations packed into a bitmap where the linker and the C library can (DT_RELR): the
# program's own relocation table shrinks from some 13 KiB to a few hundred bytes, and the loader has
# less to apply at start-up.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" ANIMDEMO_PACK_RELATIVE_RELOCS)
if(ANIMDEMO_PACK_RELATIVE_RELOCS)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()
