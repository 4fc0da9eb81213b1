# The system DLLs that the programs load at their first call rather than with
# the program. A DLL in the import table starts before the program's first
# line, with its own imports, and some load further DLLs by name when they
# start: comctl32 (side by side, not one of the known DLLs) does so on Windows,
# and Wine's user32, gdi32, shell32 and ole32 import DLLs such as version.dll
# that Windows' do not. Loaded later, after the entry point has restricted the
# search to System32, they and all they load come from System32. Only DLLs
# that load nothing by name stay in the import table (check-program.sh).

# oxu_delay_loaded_library(<target> <dll> <function>...): an interface library
# that gives the functions, with their 32-bit argument bytes (the "@N" of
# their names), as delay-loaded imports of <dll>. A call of a function that is
# not listed is a static import again, which the build tier's check refuses.
function(oxu_delay_loaded_library target dll)
  set(functions ${ARGN})
  # Names cross in UTF-16 only: an ANSI text function would pass them through the code page.
  foreach(function IN LISTS functions)
    if(function MATCHES "[a-z0-9]A(@[0-9]+)?$")
      message(FATAL_ERROR "${function} is an ANSI text function: the programs call its UTF-16 form")
    endif()
  endforeach()
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    list(TRANSFORM functions PREPEND _ OUTPUT_VARIABLE stubs)
  else()
    list(TRANSFORM functions REPLACE "@[0-9]+$" "")
    set(stubs ${functions})
  endif()
  list(JOIN functions "\n" exports)
  set(library lib${target}.a)
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}.def CONTENT "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
  # Made in its folder under a relative name: the library's symbols are named after it.
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${library}
    COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${target}.def --output-delaylib ${library}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${target}.def
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Making the delay-load import library of ${dll} (${target})"
    VERBATIM)
  add_custom_target(${target}_library DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${library})

  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/${library})
  add_dependencies(${target} ${target}_library)
  # The linker leaves out an import stub's code when the program names only
  # its __imp_ pointer; a delay-loaded pointer starts out at that code, so
  # each stub is named.
  list(TRANSFORM stubs PREPEND "LINKER:--undefined=")
  target_link_options(${target} INTERFACE ${stubs})
endfunction()

oxu_delay_loaded_library(oxu_delay_loaded_comctl32 comctl32.dll
  DefSubclassProc@16 ImageList_AddMasked@12 ImageList_Create@20 ImageList_Destroy@4 ImageList_GetIcon@12
  ImageList_GetImageCount@4 ImageList_Remove@8 ImageList_ReplaceIcon@12 InitCommonControlsEx@4
  RemoveWindowSubclass@12 SetWindowSubclass@16)
# 64-bit Windows has functions of its own for pointer-sized window values.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(pointer_sized_window_values GetWindowLongPtrW SetWindowLongPtrW)
endif()
oxu_delay_loaded_library(oxu_delay_loaded_user32 user32.dll ${pointer_sized_window_values}
  AdjustWindowRectEx@16 BeginPaint@8 CreateWindowExW@48 DefWindowProcW@16 DestroyIcon@4 DestroyWindow@4
  DispatchMessageW@4 DrawTextW@20 EnableWindow@8 EndPaint@8 GetAncestor@8 GetClassInfoW@12 GetClientRect@8
  GetDC@4 GetDlgCtrlID@4 GetMessageW@16 GetParent@4 GetSysColor@4 GetSystemMetrics@4 GetWindowLongW@8
  GetWindowRect@8 GetWindowTextW@12 GetWindowTextLengthW@4 InvalidateRect@12 IsDialogMessageW@8 KillTimer@8
  LoadCursorW@8 LoadImageW@24 MapWindowPoints@16 MessageBoxW@16 PeekMessageW@20
  PostMessageW@16 PostQuitMessage@4 RedrawWindow@16 RegisterClassW@4 ReleaseDC@8 SendMessageW@16
  SetActiveWindow@4 SetFocus@4 SetTimer@16 SetWindowLongW@12 SetWindowPos@28 SetWindowTextW@8 ShowWindow@8
  TranslateMessage@4 UpdateWindow@4)
oxu_delay_loaded_library(oxu_delay_loaded_gdi32 gdi32.dll
  CreateFontW@56 DeleteObject@4 GetDeviceCaps@8 GetTextExtentPoint32W@16 GetTextMetricsW@8 SelectObject@8 SetBkMode@8
  SetTextColor@8)
oxu_delay_loaded_library(oxu_delay_loaded_shell32 shell32.dll ExtractAssociatedIconW@12 SHGetFolderPathW@20)
oxu_delay_loaded_library(oxu_delay_loaded_ole32 ole32.dll CoCreateInstance@20 CoInitialize@4 CoInitializeEx@8
  CreateStreamOnHGlobal@12)
# Both programs' way to the window of the setup or removal that runs already.
oxu_delay_loaded_library(oxu_delay_loaded_front_window user32.dll
  EnumWindows@8 GetLastActivePopup@4 GetWindow@8 GetWindowThreadProcessId@8 IsIconic@4 IsWindowVisible@4
  SetForegroundWindow@4 ShowWindowAsync@8)
# The uninstaller's message boxes.
oxu_delay_loaded_library(oxu_delay_loaded_message_box user32.dll MessageBoxW@16)
