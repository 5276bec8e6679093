# Runs many publication scripts in one qvhost under Wine (qvhost --runs), one after another,
# each as RunScript.cmake would run it alone: its own folder and files (ScriptSetup.cmake), its
# own thread, the plug-in loaded anew. One Wine program instead of one per script: under the
# emulated x86 machine that start costs seconds each. What each printed, and its status, go to
# RECORDS/NAME.out, .err and .status, which the script's own test (RunScript.cmake with
# RECORDED) compares with NAME.expected; so each script is still a test of its own and fails by
# its own name. LIST names the scripts, a line "NAME<tab>SCRIPT<tab>WORKDIR" each; FILES as for
# RunScript.cmake. This fails only when the runs could not be prepared: a run that fails or
# ends qvhost is its script's test's failure (those not reached say so, with qvhost's end).
file(REMOVE_RECURSE ${RECORDS})
file(MAKE_DIRECTORY ${RECORDS})
include(${CMAKE_CURRENT_LIST_DIR}/ScriptSetup.cmake)
file(STRINGS ${LIST} entries)
set(runs "")
set(count 0)
foreach(entry ${entries})
  string(REGEX MATCH "^([^\t]+)\t([^\t]+)\t(.*)$" matched "${entry}")
  if(NOT matched)
    message(FATAL_ERROR "a line of ${LIST} is not NAME, SCRIPT and WORKDIR: ${entry}")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(script ${CMAKE_MATCH_2})
  set(workdir ${CMAKE_MATCH_3})
  qv_script_setup(${script} "${workdir}" "${FILES}")
  set(folder ${qv_folder})
  if(NOT folder)
    set(folder ${CMAKE_CURRENT_BINARY_DIR})  # where ctest runs a script alone
  endif()
  string(JOIN "\t" args --utf8 --trace-plugin --vars ${qv_options} ${PLUGIN} ${qv_script})
  string(APPEND runs "${RECORDS}/${name}\t${folder}\t${args}\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE ${RECORDS}/runs.txt "${runs}")
# Each run may take what one alone may (qvhost stops the list after a run that takes longer).
math(EXPR timeout "(120 * ${count} + 60) * ${TIME_SCALE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QV_TIME_SCALE=${TIME_SCALE} ${RUN} ${PREFIX} ${HOST} --runs ${RECORDS}/runs.txt
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT ${timeout})
file(WRITE ${RECORDS}/runs.log "qvhost --runs ended with ${result}\n${errors}${output}")
file(GLOB done ${RECORDS}/*.status)
list(LENGTH done finished)
message(STATUS "qvhost ran ${finished} of ${count} scripts and ended with ${result}\n${errors}${output}")
