set(TOOLCHAIN_PREFIX i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
# The shipped programs stay free of the threading library they do not use;
# the 32-bit test programs (win32-test preset) ask for posix, GoogleTest's.
if(NOT OXU_MINGW_THREADS)
  set(OXU_MINGW_THREADS win32)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
