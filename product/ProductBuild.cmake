# The product's version as it shows it, from project(VERSION): 1.8.2 reads
# 1.08.02; and the publisher that the uninstall entry names, a build setting.
# Both go into a generated header for the programs' code; the version resources
# take the same OXU_VERSION_TEXT.
set(OXU_PUBLISHER "" CACHE STRING "Publisher that the uninstall entry names; empty writes none")
# The registry is written in the ANSI code page and the text lands in a C++ literal.
if(OXU_PUBLISHER MATCHES "[^] !#-[^-~]")
  message(FATAL_ERROR "OXU_PUBLISHER may hold printable ASCII characters only, without \" and \\")
endif()

set(OXU_VERSION_TEXT ${PROJECT_VERSION_MAJOR})
foreach(part IN ITEMS ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH})
  if(part LESS 10)
    set(part 0${part})
  endif()
  string(APPEND OXU_VERSION_TEXT .${part})
endforeach()

file(CONFIGURE OUTPUT ${OXU_GENERATED_DIR}/product/ProductBuild.h CONTENT [=[
#pragma once
// Generated from the build's settings (product/ProductBuild.cmake).
namespace oxu {
inline constexpr const char* kProductVersion = "@OXU_VERSION_TEXT@";
inline constexpr const char* kPublisher = "@OXU_PUBLISHER@";  // empty: the entry names none
}  // namespace oxu
]=] @ONLY)
