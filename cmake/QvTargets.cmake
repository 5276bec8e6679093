# How a subsystem folder declares its code:
#   qv_add_core(NAME sources...)            portable logic: a static library linked into the
#                                           plug-in, the native unit tests and the fuzzers;
#   qv_add_plugin_objects(NAME sources...)  its Win32 layer: object files linked into the plug-in
#                                           and the Wine component tests (Windows builds only).
# The top level collects both lists after all folders are read.
function(qv_add_core name)
  add_library(${name} STATIC ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QV_CORE_LIBRARIES ${name})
endfunction()

function(qv_add_plugin_objects name)
  add_library(${name} OBJECT ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QV_PLUGIN_OBJECTS ${name})
endfunction()
