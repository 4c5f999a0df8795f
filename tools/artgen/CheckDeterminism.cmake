# Runs artgen twice into fresh folders and insists every file matches byte for byte,
# and that the build's own copy matches too (so a stale or hand-edited asset shows up).
# Usage: cmake -DARTGEN=path -DWORK=dir [-DBUILT=dir] -P CheckDeterminism.cmake
if(NOT ARTGEN OR NOT WORK)
  message(FATAL_ERROR "ARTGEN and WORK must be given")
endif()
file(REMOVE_RECURSE ${WORK})
foreach(_run a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                          ${ARTGEN} --out ${WORK}/${_run}
                  RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "artgen run ${_run} failed: ${_rc}")
  endif()
endforeach()

file(GLOB_RECURSE _a RELATIVE ${WORK}/a ${WORK}/a/*)
file(GLOB_RECURSE _b RELATIVE ${WORK}/b ${WORK}/b/*)
list(SORT _a)
list(SORT _b)
if(NOT _a STREQUAL _b)
  message(FATAL_ERROR "the two runs wrote different sets of files")
endif()
list(LENGTH _a _n)
if(_n LESS 100)
  message(FATAL_ERROR "only ${_n} files written")
endif()

set(_bad "")
foreach(_f ${_a})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/${_f} ${WORK}/b/${_f}
                  RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    list(APPEND _bad "${_f} (between runs)")
  endif()
  if(BUILT AND EXISTS ${BUILT}/${_f})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/${_f} ${BUILT}/${_f}
                    RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      list(APPEND _bad "${_f} (against the build)")
    endif()
  endif()
endforeach()
if(_bad)
  message(FATAL_ERROR "not byte-identical: ${_bad}")
endif()
message(STATUS "${_n} files identical")
file(REMOVE_RECURSE ${WORK})
