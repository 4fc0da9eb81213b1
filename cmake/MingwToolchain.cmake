# Shared by the two mingw-w64 toolchain files, which set TOOLCHAIN_PREFIX and
# OXU_MINGW_THREADS first.
set(CMAKE_SYSTEM_NAME Windows)

# posix: std::mutex for GoogleTest, and winpthread linked into every program.
# win32: no threading library in the program, and no GoogleTest programs.
set(CMAKE_C_COMPILER ${TOOLCHAIN_PREFIX}-gcc-${OXU_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${TOOLCHAIN_PREFIX}-g++-${OXU_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
