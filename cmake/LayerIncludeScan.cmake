# Reads every source and header of the program's layers (cmake/Layers.cmake)
# and stops with an error where one includes a header from a folder that is not
# below its own (see cmake/LayerOrder.cmake).
#   cmake -DROOT=<source folder> [-DLAYERS=<layer file>] [-DSTAMP=<file>] -P LayerIncludeScan.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT LAYERS)
  set(LAYERS ${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
endif()
include(${LAYERS})

# The folder an include names: first as written from the source root (a path
# that climbs out with ../ counts from where it lands: "../shell/Shell.h" is in
# shell/), then next to the including file. Empty for the system's headers.
function(_kartolan_included_layer file_dir included out)
  cmake_path(SET path NORMALIZE "${included}")
  string(REGEX REPLACE "^(\\.\\./|\\./)+" "" path "${path}")
  kartolan_layer_of("${path}" layer)
  if(NOT layer)
    cmake_path(SET path NORMALIZE "${file_dir}/${included}")
    if(NOT path MATCHES "^\\.\\./")
      kartolan_layer_of("${path}" layer)
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

kartolan_layer_names(layers)
set(found "")
foreach(layer ${layers})
  kartolan_layer_below(${layer} below)
  file(GLOB_RECURSE files
       ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.hpp ${ROOT}/${layer}/*.inc
       ${ROOT}/${layer}/*.c ${ROOT}/${layer}/*.cc ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.cxx)
  list(SORT files)
  foreach(path ${files})
    file(RELATIVE_PATH rel ${ROOT} ${path})
    kartolan_layer_of("${rel}" own)
    if(NOT own STREQUAL layer)
      continue() # a folder of its own inside this one, read with its layer
    endif()
    get_filename_component(dir "${rel}" DIRECTORY)
    file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^\">]*[\">]")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*)[\">].*$" "\\1" included "${line}")
      _kartolan_included_layer("${dir}" "${included}" target)
      if(target AND NOT target STREQUAL layer AND NOT target IN_LIST below)
        string(STRIP "${line}" line)
        list(APPEND found "${rel}: ${line}   (${target}/ is not below ${layer}/)")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  string(REPLACE ";" "\n  " found "${found}")
  message(FATAL_ERROR "includes against the layer order (cmake/Layers.cmake):\n  ${found}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
