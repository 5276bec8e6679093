# Runs one publication script in qvhost under Wine and compares what it printed (the trace of
# actions, results and played lines, then every host variable) with NAME.expected.
# Options for qvhost can be given in the script's first line: "# qvhost: --no-interface".
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(options "")
if(first MATCHES "^# qvhost: (.*)$")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
math(EXPR timeout "120 * ${TIME_SCALE}")
execute_process(
  COMMAND ${RUN} ${PREFIX} ${HOST} --utf8 --trace --vars ${options} ${PLUGIN} ${SCRIPT}
  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT ${timeout})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qvhost failed (${result}): ${errors}\n${actual}")
endif()
file(READ ${dir}/${name}.expected expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${actual}")
  message(FATAL_ERROR "output differs from ${name}.expected:\n${actual}")
endif()
