# Ends a Windows session for real: qvhost runs qvExitWindows "LogOff" in a Wine prefix of its
# own (ExitWindowsEx ends every process of its prefix, so never the shared test prefix). The
# script's lines after the call must never run; with a word that is no session-end word, the
# same script runs to its end.
file(MAKE_DIRECTORY ${WORK})

function(run_script word out)
  math(EXPR timeout "120 * ${TIME_SCALE}")
  set(script ${WORK}/session_end_${word}.nbs)
  file(WRITE ${script} "qvExitWindows \"Sleep\"\nSetVar \"[before]\" \"ran\"\nqvExitWindows \"${word}\"\n"
                       "Pump \"3000\"\nSetVar \"[after]\" \"ran\"\n")
  execute_process(
    COMMAND ${RUN} ${PREFIX} ${HOST} --trace --print [before] --print [after] ${PLUGIN} ${script}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT ${timeout})
  message(STATUS "qvExitWindows \"${word}\": qvhost ended with ${result}:\n${output}")
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

run_script(Hibernate control)
if(NOT control MATCHES "\\[before\\]=ran\n\\[after\\]=ran")
  message(FATAL_ERROR "the script without a session end did not run to its end")
endif()

run_script(LogOff ended)
execute_process(COMMAND ${RUN} --stop ${PREFIX})
if(NOT ended MATCHES "> qvExitWindows \"LogOff\"\n")
  message(FATAL_ERROR "the script did not run up to the session end")
endif()
if(ended MATCHES "\\[after\\]=" OR ended MATCHES "\\[before\\]=")
  message(FATAL_ERROR "qvhost went on after qvExitWindows \"LogOff\": the session was not ended")
endif()
