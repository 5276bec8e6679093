# How a subsystem folder declares its code:
#   qv_add_core(NAME sources...)            portable logic: a static library linked into the
#                                           plug-in, the native unit tests and the fuzzers;
#   qv_add_plugin_objects(NAME sources...)  its Win32 layer: object files linked into the plug-in
#                                           and the Wine component tests (Windows builds only).
# The top level collects both lists after all folders are read.
#
# File names show the layer (see the README's layout): in the subsystem folders a Win32 source
# is either `<Group>Actions.cpp` (the action routines of one group of the host's list) or
# `<Topic>Win32.cpp` (a system layer or a long-lived feature); a portable source is named for
# its topic and is neither. The frame, the boundary itself, is exempt.
function(qv_check_layer_names kind)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(folder STREQUAL "frame")
    return()
  endif()
  foreach(source ${ARGN})
    if(kind STREQUAL "win32" AND NOT source MATCHES "(Actions|Win32)\\.cpp$")
      message(FATAL_ERROR "${folder}/${source}: a Win32 source is named <Group>Actions.cpp or <Topic>Win32.cpp")
    elseif(kind STREQUAL "core" AND source MATCHES "(Actions|Win32)\\.cpp$")
      message(FATAL_ERROR "${folder}/${source}: a portable source is named for its topic, not Actions or Win32")
    endif()
  endforeach()
endfunction()

function(qv_add_core name)
  qv_check_layer_names(core ${ARGN})
  add_library(${name} STATIC ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QV_CORE_LIBRARIES ${name})
endfunction()

function(qv_add_plugin_objects name)
  qv_check_layer_names(win32 ${ARGN})
  add_library(${name} OBJECT ${ARGN})
  if(QV_FAILURE_RECORD)
    target_compile_definitions(${name} PRIVATE QV_FAILURE_RECORD)
  endif()
  set_property(GLOBAL APPEND PROPERTY QV_PLUGIN_OBJECTS ${name})
endfunction()
