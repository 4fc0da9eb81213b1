# comctl32 is loaded at its first call, not with the program: a DLL in the
# import table starts before the program's first line, and comctl32 (side by
# side, not one of the known DLLs, whose own imports always come from System32)
# loads further DLLs by name when it starts, before the entry point could
# restrict the search. Gives the target oxu_comctl32_delay_loaded.

# The functions that the program calls, with their argument bytes (the 32-bit
# names' suffix); a call of another one fails to link until it is added here.
set(comctl32_functions DefSubclassProc@16 ImageList_AddMasked@12 ImageList_Create@20 ImageList_Destroy@4
    ImageList_GetIcon@12 ImageList_GetImageCount@4 ImageList_Remove@8 ImageList_ReplaceIcon@12
    InitCommonControlsEx@4 RemoveWindowSubclass@12 SetWindowSubclass@16)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  list(TRANSFORM comctl32_functions PREPEND _ OUTPUT_VARIABLE comctl32_stubs)
else()
  list(TRANSFORM comctl32_functions REPLACE "@[0-9]+$" "")
  set(comctl32_stubs ${comctl32_functions})
endif()

list(JOIN comctl32_functions "\n" comctl32_exports)
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/comctl32-delay-loaded.def
     CONTENT "LIBRARY comctl32.dll\nEXPORTS\n${comctl32_exports}\n")
# Made in its folder under a relative name: the library's symbols are named after it.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/libcomctl32-delay-loaded.a
  COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def comctl32-delay-loaded.def
          --output-delaylib libcomctl32-delay-loaded.a
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/comctl32-delay-loaded.def
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Making the delay-load import library of comctl32"
  VERBATIM)
add_custom_target(oxu_comctl32_delay_library DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/libcomctl32-delay-loaded.a)

add_library(oxu_comctl32_delay_loaded INTERFACE)
target_link_libraries(oxu_comctl32_delay_loaded INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/libcomctl32-delay-loaded.a)
add_dependencies(oxu_comctl32_delay_loaded oxu_comctl32_delay_library)
# The linker leaves out an import stub's code when the program names only its
# __imp_ pointer; a delay-loaded pointer starts out at that code, so each
# stub is named.
list(TRANSFORM comctl32_stubs PREPEND "LINKER:--undefined=")
target_link_options(oxu_comctl32_delay_loaded INTERFACE ${comctl32_stubs})
