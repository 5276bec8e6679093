# Included by CMakeLists.txt: what the tests compare with, made by independent tools (iconv, the
# digest tools), and the second processes some tests need (qv_wine_tests is defined before).
# Independent reference tables from iconv, for the conversion tests.
set(QV_ORACLE_DIR ${CMAKE_BINARY_DIR}/oracle)
file(MAKE_DIRECTORY ${QV_ORACLE_DIR})
execute_process(COMMAND python3 -c "import sys
bytes_all = bytes(b for b in range(1, 256) if b != 0x98)
letters = bytes(range(0x20, 0x7F)) + bytes(range(0xC0, 0x100)) + bytes([0xA8, 0xB8])
open(sys.argv[1] + '/cp1251.bin', 'wb').write(bytes_all)
open(sys.argv[1] + '/letters.cp1251', 'wb').write(letters)" ${QV_ORACLE_DIR})
foreach(pair "cp1251.bin;cp1251.utf8;UTF-8" "letters.cp1251;letters.koi8r;KOI8-R" "letters.cp1251;letters.cp866;CP866")
  list(GET pair 0 from)
  list(GET pair 1 to)
  list(GET pair 2 code)
  execute_process(COMMAND iconv -f CP1251 -t ${code} ${QV_ORACLE_DIR}/${from}
                  OUTPUT_FILE ${QV_ORACLE_DIR}/${to} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "iconv could not make ${to}")
  endif()
endforeach()
target_compile_definitions(qv_wine_tests PRIVATE QV_ORACLE_DIR="${QV_ORACLE_DIR}")

# A second process that changes the clipboard, for the clipboard monitor tests.
add_executable(clipboard_writer helpers/clipboard_writer.cpp)
add_dependencies(qv_wine_tests clipboard_writer)
target_compile_definitions(qv_wine_tests PRIVATE QV_CLIPBOARD_WRITER="$<TARGET_FILE:clipboard_writer>")

# Files and their digests from independent tools, for the hash tests.
set(QV_HASH_ORACLE_DIR ${CMAKE_BINARY_DIR}/oracle/hash)
execute_process(COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/make_hash_oracle.py ${QV_HASH_ORACLE_DIR}
                RESULT_VARIABLE failed)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/make_hash_oracle.py)
if(failed)
  message(FATAL_ERROR "could not make the hash test files")
endif()
target_compile_definitions(qv_wine_tests PRIVATE QV_HASH_ORACLE_DIR="${QV_HASH_ORACLE_DIR}")

# A second process that owns a window, for the window lookup tests.
add_executable(window_owner helpers/window_owner.cpp)
add_dependencies(qv_wine_tests window_owner)
target_compile_definitions(qv_wine_tests PRIVATE QV_WINDOW_OWNER="$<TARGET_FILE:window_owner>")
