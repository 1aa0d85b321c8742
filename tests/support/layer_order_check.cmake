# Runs cmake/LayerIncludeScan.cmake with the program's own layer order on a
# small tree where every layer has a file (Planted.*) that includes a header of
# a layer above it or beside it, spelt in the ways a source may spell it: the
# scan must fail, name every such include with its file, and name nothing of
# the files (Clean.*) whose includes keep the order or only look like others.
#   cmake -DSCAN=<LayerIncludeScan.cmake> -DLAYERS=<Layers.cmake> -DROOT=<tree> -P layer_order_check.cmake
cmake_minimum_required(VERSION 3.20)
include(${LAYERS})
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -DLAYERS=${LAYERS} -P ${SCAN}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the scan passed a tree with includes against the layer order:\n${out}")
endif()

kartolan_layer_names(layers)
set(refused 0)
foreach(layer ${layers})
  file(GLOB planted ${ROOT}/${layer}/Planted.*)
  if(NOT planted)
    message(FATAL_ERROR "the tree plants no wrong include in ${layer}/")
  endif()
  foreach(path ${planted})
    file(RELATIVE_PATH rel ${ROOT} ${path})
    file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      string(STRIP "${line}" line)
      string(FIND "${out}" "${rel}: ${line}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "the scan did not name ${rel}: ${line}:\n${out}")
      endif()
      math(EXPR refused "${refused} + 1")
    endforeach()
  endforeach()
endforeach()
if(out MATCHES "Clean")
  message(FATAL_ERROR "the scan named an include that keeps the layer order:\n${out}")
endif()
message(STATUS "the scan refused all ${refused} planted includes")
