# Fails when a kept bitmap is not what its pixel map makes.
execute_process(COMMAND ${TOOL} ${MAP} ${OUT} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "make_tree_images failed on ${MAP}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${BITMAP} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${BITMAP} is out of date: copy ${OUT} over it")
endif()
