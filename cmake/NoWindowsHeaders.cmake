# Windows headers only where the program talks to the system: the platform
# layer's Windows backend (platform/win32), the PC classes (sources named PC*)
# and the shell. Every other source of the folders given is compiled with
# KARTOLAN_NO_WIN32: platform/PCTypes.h then declares the few Windows-shaped
# types itself, and the headers in cmake/nowin, which stand in front of the
# system's, stop the build with an error where such a source includes one.

include(${CMAKE_CURRENT_LIST_DIR}/FolderTargets.cmake)

# kartolan_forbid_windows_headers(<folder>...)
function(kartolan_forbid_windows_headers)
  foreach(folder ${ARGN})
    kartolan_compiled_targets_in(${folder} targets)
    foreach(target ${targets})
      get_target_property(sources ${target} SOURCES)
      get_target_property(source_dir ${target} SOURCE_DIR)
      foreach(source ${sources})
        if(NOT source MATCHES "\\.(c|cc|cpp|cxx)$")
          continue()
        endif()
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        get_filename_component(name ${path} NAME)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
        if(name MATCHES "^PC[A-Z]" OR rel MATCHES "^platform/win32/")
          continue()
        endif()
        set_property(SOURCE ${path} DIRECTORY ${source_dir} APPEND PROPERTY COMPILE_DEFINITIONS KARTOLAN_NO_WIN32)
      endforeach()
    endforeach()
  endforeach()
endfunction()
