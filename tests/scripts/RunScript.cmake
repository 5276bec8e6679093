# Runs one publication script in qvhost under Wine and compares what it printed (the trace of
# actions, results and played lines, then every host variable) with NAME.expected, beside the
# script. In NAME.expected, "…" stands for any text within one line.
# Options for qvhost can be given in lines of the script's head: "# qvhost: --no-interface".
# With WORKDIR, qvhost runs a copy of the script in that folder, emptied first and filled with
# a copy of the files in FILES (a folder), if given: relative names in the script, those of
# Embed lines included, are then the folder's files.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(STRINGS ${SCRIPT} option_lines REGEX "^# qvhost: ")
set(options "")
foreach(line ${option_lines})
  string(REGEX REPLACE "^# qvhost: " "" line "${line}")
  separate_arguments(line_options UNIX_COMMAND "${line}")
  list(APPEND options ${line_options})
endforeach()
set(where "")
if(WORKDIR)
  file(REMOVE_RECURSE ${WORKDIR})
  file(MAKE_DIRECTORY ${WORKDIR})
  if(FILES)
    file(GLOB fixtures ${FILES}/*)
    if(fixtures)
      file(COPY ${fixtures} DESTINATION ${WORKDIR})
    endif()
  endif()
  file(COPY ${SCRIPT} DESTINATION ${WORKDIR})
  get_filename_component(script_name ${SCRIPT} NAME)
  set(SCRIPT ${WORKDIR}/${script_name})
  set(where WORKING_DIRECTORY ${WORKDIR})
endif()
math(EXPR timeout "120 * ${TIME_SCALE}")
execute_process(
  COMMAND ${RUN} ${PREFIX} ${HOST} --utf8 --trace-plugin --vars ${options} ${PLUGIN} ${SCRIPT}
  ${where}
  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT ${timeout})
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
