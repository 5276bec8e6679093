# Included by CMakeLists.txt: the publication scripts and the action reference's examples, each
# a test that runs in the substitute host.
# Publication scripts: each NAME.nbs runs in qvhost; its trace and variables must equal NAME.expected.
# A script with the line "# display: x11" runs on the virtual X display of the x11 tests (X11.cmake).
# With TOGETHER, a script that needs no X display runs with the others of its prefix so marked in
# one qvhost (the test PREFIX.runs, see qv_add_runs_test), and its own test compares what it left.
set(QV_X11_SCRIPTS "")
function(qv_add_script_test prefix script)  # [WORKDIR folder]: run there, with the reference's files; [TOGETHER]
  cmake_parse_arguments(arg "TOGETHER" "WORKDIR" "" ${ARGN})
  get_filename_component(name ${script} NAME_WE)
  file(STRINGS ${script} display REGEX "^# display: x11$")
  set(test ${prefix}.${name})
  if(display)
    set(test x11.${prefix}.${name})
    set(QV_X11_SCRIPTS ${QV_X11_SCRIPTS} ${test} PARENT_SCOPE)
  endif()
  set(scratch "")
  if(arg_WORKDIR)
    set(scratch -DWORKDIR=${arg_WORKDIR} -DFILES=${CMAKE_SOURCE_DIR}/tools/reference/files)
  endif()
  if(arg_TOGETHER AND NOT display)
    set(qv_together_${prefix} "${qv_together_${prefix}}${name}\t${script}\t${arg_WORKDIR}\n" PARENT_SCOPE)
    set(qv_together_tests_${prefix} ${qv_together_tests_${prefix}} ${test} PARENT_SCOPE)
    set(scratch -DRECORDED=${CMAKE_CURRENT_BINARY_DIR}/${prefix}-runs/${name})
  endif()
  add_test(NAME ${test}
           COMMAND ${CMAKE_COMMAND} -DRUN=${CMAKE_SOURCE_DIR}/tools/wine-run.sh -DPREFIX=${CMAKE_BINARY_DIR}/wineprefix
                   -DHOST=$<TARGET_FILE:qvhost> -DPLUGIN=$<TARGET_FILE:zoVerudoduz> -DSCRIPT=${script}
                   -DTIME_SCALE=${QV_TIME_SCALE} ${scratch}
                   -P ${CMAKE_SOURCE_DIR}/tests/scripts/RunScript.cmake)
endfunction()
# qv_add_runs_test(PREFIX): the test PREFIX.runs, which runs the scripts of PREFIX marked TOGETHER
# in one qvhost (tests/scripts/RunScripts.cmake) into PREFIX-runs/ for their own tests: a
# fixture of theirs, so that "ctest -R PREFIX.NAME" runs it too. A Wine program's start costs
# about a second natively and several in the emulated x86 machine; one instead of one a script.
function(qv_add_runs_test prefix)
  set(tests ${qv_together_tests_${prefix}})
  if(NOT tests)
    return()
  endif()
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${prefix}-runs.txt)
  file(WRITE ${list} "${qv_together_${prefix}}")
  list(LENGTH tests count)
  add_test(NAME ${prefix}.runs
           COMMAND ${CMAKE_COMMAND} -DRUN=${CMAKE_SOURCE_DIR}/tools/wine-run.sh -DPREFIX=${CMAKE_BINARY_DIR}/wineprefix
                   -DHOST=$<TARGET_FILE:qvhost> -DPLUGIN=$<TARGET_FILE:zoVerudoduz> -DLIST=${list}
                   -DRECORDS=${CMAKE_CURRENT_BINARY_DIR}/${prefix}-runs
                   -DFILES=${CMAKE_SOURCE_DIR}/tools/reference/files -DTIME_SCALE=${QV_TIME_SCALE}
                   -P ${CMAKE_SOURCE_DIR}/tests/scripts/RunScripts.cmake)
  math(EXPR timeout "(120 * ${count} + 120) * ${QV_TIME_SCALE}")  # what each may take alone
  set_tests_properties(${prefix}.runs PROPERTIES FIXTURES_SETUP ${prefix}-runs TIMEOUT ${timeout})
  set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED ${prefix}-runs)
endfunction()
file(GLOB QV_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scripts/*.nbs)
foreach(script ${QV_SCRIPTS})
  qv_add_script_test(script ${script})
endforeach()

# The examples of the action reference (tools/reference/*.md): each one runs as the test
# example.<action>-<n>, in an empty scratch folder of its own that holds a copy of
# tools/reference/files, and its output must be the one the reference prints. The reference's
# generator extracts them; the Windows build cannot run a program of its own here, so the
# generator is built for this machine while the build is configured.
set(qv_pages ${CMAKE_SOURCE_DIR}/tools/reference)
set(qv_generator_sources tools/gen_actions.cpp tools/ReferencePages.cpp frame/Catalogue.cpp frame/Cp1251.cpp
    frame/Effects.cpp)
list(TRANSFORM qv_generator_sources PREPEND ${CMAKE_SOURCE_DIR}/)
file(GLOB qv_page_files CONFIGURE_DEPENDS ${qv_pages}/*.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qv_page_files} ${qv_generator_sources}
             ${CMAKE_SOURCE_DIR}/tools/ReferencePages.h ${CMAKE_SOURCE_DIR}/frame/Catalogue.def
             ${CMAKE_SOURCE_DIR}/frame/Catalogue.h ${CMAKE_SOURCE_DIR}/frame/Effects.h
             ${CMAKE_SOURCE_DIR}/frame/Feature.h)
find_program(QV_HOST_CXX NAMES c++ g++ REQUIRED)
set(qv_generator ${CMAKE_CURRENT_BINARY_DIR}/gen_actions_native)
set(qv_examples ${CMAKE_CURRENT_BINARY_DIR}/examples)
execute_process(COMMAND ${QV_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR} ${qv_generator_sources} -o ${qv_generator}
                RESULT_VARIABLE qv_failed ERROR_VARIABLE qv_errors)
if(qv_failed)
  message(FATAL_ERROR "the reference generator does not build for this machine:\n${qv_errors}")
endif()
execute_process(COMMAND ${qv_generator} ${qv_pages} --examples ${qv_examples}
                RESULT_VARIABLE qv_failed ERROR_VARIABLE qv_errors)
if(qv_failed)
  # Faulty pages: the build goes on, and this test fails naming the faults.
  add_test(NAME example.pages COMMAND ${qv_generator} ${qv_pages} --examples ${qv_examples})
else()
  file(GLOB qv_example_scripts ${qv_examples}/*.nbs)
  foreach(script ${qv_example_scripts})
    get_filename_component(name ${script} NAME_WE)
    qv_add_script_test(example ${script} WORKDIR ${qv_examples}/scratch/${name} TOGETHER)
  endforeach()
endif()
qv_add_runs_test(example)
# Pages being written (tools/try-examples.sh): their examples, extracted into QV_TRY_EXAMPLES,
# run as try.<action>-<n> with the same definitions (together, as the suite's examples).
set(QV_TRY_EXAMPLES "" CACHE PATH "A folder of examples of pages being written (tools/try-examples.sh)")
if(QV_TRY_EXAMPLES)
  file(GLOB qv_try_scripts ${QV_TRY_EXAMPLES}/*.nbs)
  foreach(script ${qv_try_scripts})
    get_filename_component(name ${script} NAME_WE)
    qv_add_script_test(try ${script} WORKDIR ${QV_TRY_EXAMPLES}/scratch/${name} TOGETHER)
  endforeach()
  qv_add_runs_test(try)
endif()
