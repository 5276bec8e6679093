# Included by CMakeLists.txt: the publication scripts and the action reference's examples, each
# a test that runs in the substitute host.
# Publication scripts: each NAME.nbs runs in qvhost; its trace and variables must equal NAME.expected.
# A script with the line "# display: x11" runs on the virtual X display of the x11 tests (X11.cmake).
# With TOGETHER, a script that needs no X display runs with the others so marked in one qvhost
# (the test example.runs, tests/scripts/RunScripts.cmake), and its own test compares what it left.
set(QV_X11_SCRIPTS "")
set(qv_together "")
set(qv_together_tests "")
set(qv_records ${CMAKE_CURRENT_BINARY_DIR}/example-runs)
function(qv_add_script_test prefix script)  # [WORKDIR folder]: run there, with the reference's files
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
    set(qv_together "${qv_together}${name}\t${script}\t${arg_WORKDIR}\n" PARENT_SCOPE)
    set(qv_together_tests ${qv_together_tests} ${test} PARENT_SCOPE)
    set(scratch -DRECORDED=${qv_records}/${name})
  endif()
  add_test(NAME ${test}
           COMMAND ${CMAKE_COMMAND} -DRUN=${CMAKE_SOURCE_DIR}/tools/wine-run.sh -DPREFIX=${CMAKE_BINARY_DIR}/wineprefix
                   -DHOST=$<TARGET_FILE:qvhost> -DPLUGIN=$<TARGET_FILE:zoVerudoduz> -DSCRIPT=${script}
                   -DTIME_SCALE=${QV_TIME_SCALE} ${scratch}
                   -P ${CMAKE_SOURCE_DIR}/tests/scripts/RunScript.cmake)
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
# The examples that run together: one qvhost runs them all first (a fixture, so that
# "ctest -R example.NAME" runs it too).
if(qv_together_tests)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/example-runs.txt "${qv_together}")
  list(LENGTH qv_together_tests qv_count)
  add_test(NAME example.runs
           COMMAND ${CMAKE_COMMAND} -DRUN=${CMAKE_SOURCE_DIR}/tools/wine-run.sh -DPREFIX=${CMAKE_BINARY_DIR}/wineprefix
                   -DHOST=$<TARGET_FILE:qvhost> -DPLUGIN=$<TARGET_FILE:zoVerudoduz>
                   -DLIST=${CMAKE_CURRENT_BINARY_DIR}/example-runs.txt -DRECORDS=${qv_records}
                   -DFILES=${CMAKE_SOURCE_DIR}/tools/reference/files -DTIME_SCALE=${QV_TIME_SCALE}
                   -P ${CMAKE_SOURCE_DIR}/tests/scripts/RunScripts.cmake)
  math(EXPR qv_timeout "(120 * ${qv_count} + 120) * ${QV_TIME_SCALE}")
  set_tests_properties(example.runs PROPERTIES FIXTURES_SETUP examples TIMEOUT ${qv_timeout})
  set_tests_properties(${qv_together_tests} PROPERTIES FIXTURES_REQUIRED examples)
endif()
# Pages being written (tools/try-examples.sh): their examples, extracted into QV_TRY_EXAMPLES,
# run as try.<action>-<n> with the same definitions.
set(QV_TRY_EXAMPLES "" CACHE PATH "A folder of examples of pages being written (tools/try-examples.sh)")
if(QV_TRY_EXAMPLES)
  file(GLOB qv_try_scripts ${QV_TRY_EXAMPLES}/*.nbs)
  foreach(script ${qv_try_scripts})
    get_filename_component(name ${script} NAME_WE)
    qv_add_script_test(try ${script} WORKDIR ${QV_TRY_EXAMPLES}/scratch/${name})
  endforeach()
endif()
