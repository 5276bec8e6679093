# Included by RunScript.cmake and RunScripts.cmake: what one publication script's run needs.
# qv_script_setup(SCRIPT WORKDIR FILES) sets, in the caller:
#   qv_options  the qvhost options of the script's head, lines "# qvhost: --no-interface";
#   qv_script   the script to run: SCRIPT itself, or with WORKDIR a copy of it in that folder,
#               emptied first and filled with a copy of the files in FILES (a folder), if given:
#               relative names in the script, those of Embed lines included, are then its files;
#   qv_folder   the folder to run it in (WORKDIR, or empty).
function(qv_script_setup script workdir files)
  file(STRINGS ${script} option_lines REGEX "^# qvhost: ")
  set(options "")
  foreach(line ${option_lines})
    string(REGEX REPLACE "^# qvhost: " "" line "${line}")
    separate_arguments(line_options UNIX_COMMAND "${line}")
    list(APPEND options ${line_options})
  endforeach()
  if(workdir)
    file(REMOVE_RECURSE ${workdir})
    file(MAKE_DIRECTORY ${workdir})
    if(files)
      file(GLOB fixtures ${files}/*)
      if(fixtures)
        file(COPY ${fixtures} DESTINATION ${workdir})
      endif()
    endif()
    file(COPY ${script} DESTINATION ${workdir})
    get_filename_component(script_name ${script} NAME)
    set(script ${workdir}/${script_name})
  endif()
  set(qv_options "${options}" PARENT_SCOPE)
  set(qv_script ${script} PARENT_SCOPE)
  set(qv_folder "${workdir}" PARENT_SCOPE)
endfunction()
