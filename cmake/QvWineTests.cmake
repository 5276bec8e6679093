# How the Wine test programs become tests:
#   qv_add_wine_suites(TARGET [PREFIX p] [PROPERTIES ...])
# adds one test per Google Test suite of TARGET: the program runs once with the filter
# "Suite.*", so every case of a suite shares one Wine process. Starting a Wine process costs
# about a second natively and several in the emulated x86 machine, while the cases of a suite
# share their fixture and set-up anyway; a failing case names itself in the suite's output.
# The suites are read from the program's sources (TEST, TEST_F, TEST_P), so nothing has to run
# under Wine to list them; a suite that runs no case fails.
function(qv_add_wine_suites target)
  cmake_parse_arguments(arg "" "PREFIX" "PROPERTIES" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(suites "")
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source ${source_dir}/${source})
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P)\\([ \t]*[A-Za-z0-9_]+[ \t]*,")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*[A-Z_]+\\([ \t]*([A-Za-z0-9_]+).*" "\\1" suite "${line}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  foreach(suite ${suites})
    set(name ${arg_PREFIX}${suite})
    # Parameterised suites run as "Instance/Suite.Case/N".
    add_test(NAME ${name} COMMAND ${target} --gtest_filter=${suite}.*:*/${suite}.* --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests? from" ${arg_PROPERTIES})
  endforeach()
endfunction()
