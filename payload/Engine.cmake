# The extraction engine, the payload check and the in-memory platform as one
# library, for the builds that take the engine alone (fuzz/, bench/).
function(oxu_add_engine_library name)
  set(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
  add_library(${name} STATIC
    ${root}/payload/CopyEntry.cpp
    ${root}/payload/Crc32.cpp
    ${root}/payload/DecompressionStream.cpp
    ${root}/payload/DeZLIB.cpp
    ${root}/payload/Inflater.cpp
    ${root}/payload/Manifest.cpp
    ${root}/payload/PayloadCheck.cpp
    ${root}/payload/PayloadChecksums.cpp
    ${root}/payload/PayloadNames.cpp
    ${root}/platform/FaultEnding.cpp
    ${root}/platform/Outcome.cpp
    ${root}/platform/Text.cpp
    ${root}/platform/UpperCaseText.cpp
    ${root}/platform/memory/MemoryFileSystem.cpp
    ${root}/platform/memory/MemoryResources.cpp
  )
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ZLIB::ZLIB)
endfunction()
