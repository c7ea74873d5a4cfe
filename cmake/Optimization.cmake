# SPDX-License-Identifier: MIT
# One optimisation level for every optimised build type, the distribution's: the package (built
# RelWithDebInfo) and the benchmarks (built Release) then measure the same machine code.
set(ANIMDEMO_OPTIMIZED $<CONFIG:Release,RelWithDebInfo>)
add_compile_options($<${ANIMDEMO_OPTIMIZED}:-O2>)

# Relative relocations packed into a bitmap where the linker and the C library can (DT_RELR): the
# program's own relocation table shrinks from some 13 KiB to a few hundred bytes, and the loader has
# less to apply at start-up.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" ANIMDEMO_PACK_RELATIVE_RELOCS)
if(ANIMDEMO_PACK_RELATIVE_RELOCS)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()
