# What both Windows toolchains share: Debian's mingw-w64 for the triplet the including file
# names in qv_mingw (win32 thread model: no threads layer in the runtime, see frame/Sync.h).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${qv_mingw}-gcc-win32)
set(CMAKE_CXX_COMPILER ${qv_mingw}-g++-win32)
set(CMAKE_ASM_COMPILER ${qv_mingw}-gcc-win32)
set(CMAKE_RC_COMPILER ${qv_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${qv_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
