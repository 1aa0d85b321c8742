include_guard(GLOBAL)

function(_kartolan_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _kartolan_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# kartolan_compiled_targets_in(<folder> <out>): the libraries and programs
# defined in a folder of the source tree and the folders below it (none when
# the folder is not part of the build).
function(kartolan_compiled_targets_in folder out)
  set(compiled "")
  set(dir ${CMAKE_SOURCE_DIR}/${folder})
  if(EXISTS ${dir}/CMakeLists.txt)
    _kartolan_targets_in(${dir} targets)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        list(APPEND compiled ${target})
      endif()
    endforeach()
  endif()
  set(${out} ${compiled} PARENT_SCOPE)
endfunction()
