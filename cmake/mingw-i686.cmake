# Cross-compiles for 32-bit Windows: the product.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(qv_mingw i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
