# The layers point one way: shell/ (the programs, their windows and dialogs)
# stands on everything else, and nothing below it includes a header from
# shell/ or links a library of shell/. What the lower layers share with the
# shell lives in platform/ProgramState.h; what they ask the shell to show goes
# through the services declared there.
#
# kartolan_keep_below_shell(<folder>...)
#   At configure time: no library or program of the folders links, directly or
#   through another library, a library of shell/.
#   At build time: every source and header of the folders is read
#   (cmake/ShellIncludeScan.cmake) before their targets compile; an include of
#   shell/ stops the build with the file and the line.

include(${CMAKE_CURRENT_LIST_DIR}/FolderTargets.cmake)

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

function(kartolan_keep_below_shell)
  kartolan_compiled_targets_in(shell shell_targets)
  set(files "")
  set(lower_targets "")
  foreach(folder ${ARGN})
    set(dir ${CMAKE_SOURCE_DIR}/${folder})
    if(NOT EXISTS ${dir})
      continue()
    endif()
    file(GLOB_RECURSE more CONFIGURE_DEPENDS
         ${dir}/*.h ${dir}/*.hpp ${dir}/*.inc ${dir}/*.c ${dir}/*.cc ${dir}/*.cpp ${dir}/*.cxx)
    list(APPEND files ${more})
    kartolan_compiled_targets_in(${folder} targets)
    foreach(target ${targets})
      list(APPEND lower_targets ${target})
      set(linked "")
      _kartolan_linked_targets(${target} linked)
      foreach(lib ${linked})
        if(lib IN_LIST shell_targets)
          message(FATAL_ERROR "${folder}/: ${target} links ${lib} of shell/; the layers below the shell "
                              "must not stand on it (platform/ProgramState.h holds what they share)")
        endif()
      endforeach()
    endforeach()
  endforeach()

  set(stamp ${CMAKE_BINARY_DIR}/below-shell.stamp)
  string(REPLACE ";" "|" folders "${ARGN}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} "-DFOLDERS=${folders}" -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/ShellIncludeScan.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/ShellIncludeScan.cmake
    COMMENT "Checking that the layers below the shell include nothing from shell/"
    VERBATIM)
  add_custom_target(kartolan_below_shell ALL DEPENDS ${stamp})
  foreach(target ${lower_targets})
    add_dependencies(${target} kartolan_below_shell)
  endforeach()
endfunction()
