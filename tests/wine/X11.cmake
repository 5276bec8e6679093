# Included by CMakeLists.txt after Scripts.cmake, whose "display: x11" scripts it places here.
# Tests that need Wine's notification area (x11/): a real X display, Xvfb, started for them by
# the fixture x11.start and stopped by x11.stop, and a second prefix with the X11 driver
# (wine-run.sh with QV_WINE_X11). One at a time: they share the notification area.
file(GLOB QV_X11_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/x11/*_test.cpp)
find_program(QV_XVFB Xvfb)
if(QV_X11_TESTS AND QV_XVFB)
  add_executable(qv_x11_tests ${QV_X11_TESTS} Session.cpp)
  target_link_libraries(qv_x11_tests PRIVATE qvhost_lib GTest::gtest_main)
  target_compile_definitions(qv_x11_tests PRIVATE
    QV_PLUGIN_PATH="$<TARGET_FILE:zoVerudoduz>" QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(qv_x11_tests zoVerudoduz)
  # A display number of this build folder's own, so that several builds can test at once.
  string(MD5 qv_hash "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${qv_hash}" 0 4 qv_hash)
  math(EXPR QV_X11_DISPLAY "0x${qv_hash} % 400 + 100")
  set(qv_fixture ${CMAKE_SOURCE_DIR}/tools/xvfb-fixture.sh)
  add_test(NAME x11.start COMMAND ${qv_fixture} start ${QV_X11_DISPLAY} ${CMAKE_BINARY_DIR}/wineprefix)
  add_test(NAME x11.stop COMMAND ${qv_fixture} stop ${QV_X11_DISPLAY} ${CMAKE_BINARY_DIR}/wineprefix)
  set_tests_properties(x11.start PROPERTIES FIXTURES_SETUP x11)
  set_tests_properties(x11.stop PROPERTIES FIXTURES_CLEANUP x11)
  qv_add_wine_suites(qv_x11_tests PREFIX "x11."
    PROPERTIES FIXTURES_REQUIRED x11 RESOURCE_LOCK x11 ENVIRONMENT QV_WINE_X11=:${QV_X11_DISPLAY})
  if(QV_X11_SCRIPTS)
    set_tests_properties(${QV_X11_SCRIPTS} PROPERTIES FIXTURES_REQUIRED x11 RESOURCE_LOCK x11
                         ENVIRONMENT QV_WINE_X11=:${QV_X11_DISPLAY})
  endif()
  # The soak once more where the tray icon and its balloons reach a real notification area.
  if(TARGET qv_stress)
    # A fifth of the headless soak's cycles: each tray change waits on the X display.
    math(EXPR qv_cycles "${QV_SOAK_CYCLES} / 5")
    add_test(NAME x11.stress.soak COMMAND ${CMAKE_SOURCE_DIR}/tests/stress/run.sh soak ${CMAKE_BINARY_DIR} --cycles ${qv_cycles})
    math(EXPR qv_timeout "1800 * ${QV_TIME_SCALE}")
    set_tests_properties(x11.stress.soak PROPERTIES FIXTURES_REQUIRED x11 RESOURCE_LOCK "x11;desktop" TIMEOUT ${qv_timeout}
                         ENVIRONMENT QV_WINE_X11=:${QV_X11_DISPLAY})
  endif()
endif()
