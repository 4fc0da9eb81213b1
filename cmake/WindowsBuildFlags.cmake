# Flags for every Windows target: a small program, and the same bytes from
# every build of the same source, wherever it is built.

# Small: each function and datum in its own section, so that the linker can
# drop what nothing uses; release programs carry no symbols.
add_compile_options(-ffunction-sections -fdata-sections)
# No type information beyond what exceptions need: the code asks a control for
# its kind instead, and every std::function target would carry a type name.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
add_link_options(-Wl,--gc-sections $<$<CONFIG:MinSizeRel,Release>:-s>)
# The 32-bit programs are built without exceptions: their frames need no
# unwind tables (code built with exceptions, such as the tests', still gets
# its own), and a fault is caught by the system's filter, not by unwinding.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_compile_options(-fno-asynchronous-unwind-tables)
endif()
# Link-time optimisation (the win32 preset's): GCC 12 for mingw fails with an
# internal error when it splits the program into several partitions.
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION)
  add_link_options(-flto-partition=one)
endif()

# Reproducible: no link time stamp, and no absolute source or build paths
# (__FILE__, debug information). The build folder is mapped last, as the more
# specific one when it sits inside the source folder.
add_link_options(-Wl,--no-insert-timestamp)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_FINISH "<CMAKE_RANLIB> -D <TARGET>")
endforeach()
