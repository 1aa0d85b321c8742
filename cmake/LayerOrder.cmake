# The layers point one way (cmake/Layers.cmake): each folder stands on the
# folders written under it there, and nothing includes a header from, or links
# a library of, a folder above it or beside it. shell/ (the programs, their
# windows and dialogs) stands on everything else; what the lower layers share
# with the shell lives in platform/ProgramState.h, and what they ask the shell
# to show goes through the services declared there.
#
# kartolan_keep_layer_order()
#   At configure time: no library or program of a layer links, directly or
#   through another library, a library of a layer that is not below it.
#   At build time: every source and header of the layers is read
#   (cmake/LayerIncludeScan.cmake) before their targets compile; an include
#   against the order stops the build with the file and the line.

include(${CMAKE_CURRENT_LIST_DIR}/FolderTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# Adds to <out> the targets that `target` links, directly and through others.
function(_kartolan_linked_targets target out)
  set(seen ${${out}})
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${current} ${property})
      if(NOT libs)
        continue()
      endif()
      foreach(lib ${libs})
        # A static library's own private libraries show as $<LINK_ONLY:name>.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
        if(TARGET ${lib} AND NOT lib IN_LIST seen)
          list(APPEND seen ${lib})
          list(APPEND queue ${lib})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(kartolan_keep_layer_order)
  kartolan_layer_names(layers)
  # Each compiled target's layer.
  foreach(layer ${layers})
    kartolan_compiled_targets_in(${layer} targets)
    foreach(target ${targets})
      set(_layer_of_${target} ${layer})
    endforeach()
  endforeach()

  set(files "")
  set(layered_targets "")
  foreach(layer ${layers})
    set(dir ${CMAKE_SOURCE_DIR}/${layer})
    if(NOT EXISTS ${dir})
      continue()
    endif()
    file(GLOB_RECURSE more CONFIGURE_DEPENDS
         ${dir}/*.h ${dir}/*.hpp ${dir}/*.inc ${dir}/*.c ${dir}/*.cc ${dir}/*.cpp ${dir}/*.cxx)
    list(APPEND files ${more})
    kartolan_layer_below(${layer} below)
    kartolan_compiled_targets_in(${layer} targets)
    foreach(target ${targets})
      if(NOT _layer_of_${target} STREQUAL layer)
        continue() # a layer of its own inside this folder
      endif()
      list(APPEND layered_targets ${target})
      set(linked "")
      _kartolan_linked_targets(${target} linked)
      foreach(lib ${linked})
        set(other "${_layer_of_${lib}}")
        if(other AND NOT other STREQUAL layer AND NOT other IN_LIST below)
          message(FATAL_ERROR "${layer}/: ${target} links ${lib} of ${other}/, which is not below it "
                              "(cmake/Layers.cmake)")
        endif()
      endforeach()
    endforeach()
  endforeach()

  set(stamp ${CMAKE_BINARY_DIR}/layer-order.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/LayerIncludeScan.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/LayerIncludeScan.cmake ${CMAKE_SOURCE_DIR}/cmake/Layers.cmake
    COMMENT "Checking that every include keeps the layer order"
    VERBATIM)
  add_custom_target(kartolan_layer_order ALL DEPENDS ${stamp})
  foreach(target ${layered_targets})
    add_dependencies(${target} kartolan_layer_order)
  endforeach()
endfunction()
