set(TOOLCHAIN_PREFIX i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
# The shipped program: 32-bit code cannot run here, so it needs no test
# programs, and it stays free of the threading library it does not use.
set(OXU_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
