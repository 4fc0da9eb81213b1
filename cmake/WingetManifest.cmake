# The winget manifest of the installer (version, default locale, installer),
# written into <build>/winget/ from the finished file: after the link, the
# resource alignment and the signature, so that its SHA-256 is the released
# file's. The download address is a build setting.
set(OXU_DOWNLOAD_URL "" CACHE STRING
    "Address of the released oxu-setup.exe that the winget manifest names; empty: https://www.example.com/oxu/<version>/oxu-setup.exe")

find_program(OXU_PYTHON python3 REQUIRED)
execute_process(COMMAND ${OXU_PYTHON} -c "import yaml" RESULT_VARIABLE no_yaml OUTPUT_QUIET ERROR_QUIET)
if(no_yaml)
  message(FATAL_ERROR "The winget manifest needs Python's yaml module (Debian's python3-yaml): scripts/setup.sh installs it")
endif()

function(oxu_write_winget_manifest target)
  set(url "${OXU_DOWNLOAD_URL}")
  if(NOT url)
    set(url https://www.example.com/oxu/${OXU_VERSION_TEXT}/oxu-setup.exe)
  endif()
  # winget's pattern and length for an installer's address.
  string(LENGTH "${url}" length)
  if(NOT url MATCHES "^[Hh][Tt][Tt][Pp][Ss]?://." OR length GREATER 2048 OR url MATCHES "[ \t\n]")
    message(FATAL_ERROR "OXU_DOWNLOAD_URL must be an http or https address without blanks, at most 2048 characters")
  endif()
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(architecture x86)
  else()
    set(architecture x64)
  endif()
  # Written anew only when a setting changes: the manifest follows it.
  set(settings ${CMAKE_BINARY_DIR}/winget-settings.txt)
  file(CONFIGURE OUTPUT ${settings} CONTENT "${url}\n${OXU_PUBLISHER}\n${OXU_VERSION_TEXT}\n${architecture}\n")
  set(script ${PROJECT_SOURCE_DIR}/scripts/write-winget-manifest.py)
  set(headers ${PROJECT_SOURCE_DIR}/product/Product.h ${PROJECT_SOURCE_DIR}/app/ExitCodes.h)
  set(stamp ${CMAKE_BINARY_DIR}/winget-manifest.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${OXU_PYTHON} ${script} $<TARGET_FILE:${target}> ${CMAKE_BINARY_DIR}/winget ${OXU_VERSION_TEXT}
            "${OXU_PUBLISHER}" ${url} ${architecture} ${headers}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target} ${script} ${headers} ${settings}
    VERBATIM)
  add_custom_target(${target}-winget-manifest ALL DEPENDS ${stamp})
endfunction()
