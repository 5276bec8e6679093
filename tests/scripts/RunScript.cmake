# Runs one publication script in qvhost under Wine and compares what it printed (the trace of
# actions, results and played lines, then every host variable) with NAME.expected, beside the
# script. In NAME.expected, "…" stands for any text within one line.
# Options for qvhost can be given in lines of the script's head: "# qvhost: --no-interface".
# With WORKDIR, qvhost runs a copy of the script in that folder, emptied first and filled with
# a copy of the files in FILES (a folder), if given: relative names in the script, those of
# Embed lines included, are then the folder's files (ScriptSetup.cmake).
# With RECORDED, the script has run already among others (RunScripts.cmake): what it printed
# and its status are read from the files RECORDED.out, .err and .status and compared the same.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
if(RECORDED)
  # The script ran already, with others in one qvhost (RunScripts.cmake), which left its output
  # in RECORDED.out and .err and its exit status in RECORDED.status.
  if(NOT EXISTS ${RECORDED}.status)
    get_filename_component(records ${RECORDED} DIRECTORY)
    set(log "")
    if(EXISTS ${records}/runs.log)
      file(READ ${records}/runs.log log)
    endif()
    message(FATAL_ERROR "qvhost ended before it ran this script:\n${log}")
  endif()
  file(READ ${RECORDED}.status result)
  string(STRIP "${result}" result)
  file(READ ${RECORDED}.out actual)
  file(READ ${RECORDED}.err errors)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/ScriptSetup.cmake)
  qv_script_setup(${SCRIPT} "${WORKDIR}" "${FILES}")
  set(where "")
  if(qv_folder)
    set(where WORKING_DIRECTORY ${qv_folder})
  endif()
  math(EXPR timeout "120 * ${TIME_SCALE}")
  execute_process(
    COMMAND ${RUN} ${PREFIX} ${HOST} --utf8 --trace-plugin --vars ${qv_options} ${PLUGIN} ${qv_script}
    ${where}
    OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT ${timeout})
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qvhost failed (${result}): ${errors}\n${actual}")
endif()
file(READ ${dir}/${name}.expected expected)
set(same FALSE)
if(actual STREQUAL expected)
  set(same TRUE)
elseif(expected MATCHES "…")
  # Every other character literal; "…" any run of characters but a line break.
  string(REGEX REPLACE "([][+.*()^$?|\\\\{}])" "\\\\\\1" pattern "${expected}")
  string(REPLACE "…" "[^\n]*" pattern "${pattern}")
  if(actual MATCHES "^${pattern}$")
    set(same TRUE)
  endif()
endif()
if(NOT same)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${actual}")
  message(FATAL_ERROR "output differs from ${name}.expected:\n${actual}")
endif()
