# Runs cmake/ShellIncludeScan.cmake on a small tree with includes from shell/
# planted in a source and a header: it must fail, name both, and name nothing
# of the file whose lines only look like such includes.
#   cmake -DSCAN=<ShellIncludeScan.cmake> -DROOT=<tree> -P below_shell_check.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -DFOLDERS=views|story -P ${SCAN}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the scan passed a tree with includes from shell/:\n${out}")
endif()
foreach(expected "views/Planted.cpp: #include \"shell/Shell.h\"" "story/Planted.h: #  include <../shell/PrefDialogs.h>")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the scan did not name ${expected}:\n${out}")
  endif()
endforeach()
if(out MATCHES "Clean")
  message(FATAL_ERROR "the scan named a file without includes from shell/:\n${out}")
endif()
message(STATUS "the scan refused both planted includes")
