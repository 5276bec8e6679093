# Cross-compiles for 64-bit Windows: the test build only, never shipped (see the README's "Two
# widths").
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(qv_mingw x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
