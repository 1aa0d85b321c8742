cmake_policy(SET CMP0057 NEW)
# Lays out the package folder, zips it and writes the installer from it. Called
# by the build with NAME, ZIP, OBJCOPY, STAGE, DEBUG_DIR, PROGRAMS, FILES, EXTRA
# and DOCS ("|"-separated), and MAKENSIS, NSI, SETUP, VERSION, ARCH and ICON.
foreach(v PROGRAMS FILES EXTRA DOCS)
  string(REPLACE "|" ";" ${v} "${${v}}")
endforeach()

set(folder ${STAGE}/${NAME})
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${folder} ${DEBUG_DIR})

foreach(f IN LISTS FILES)
  get_filename_component(base ${f} NAME)
  if(f IN_LIST PROGRAMS)
    # The debug information goes beside the build; the package gets the
    # stripped program with a link to it.
    execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${f} ${DEBUG_DIR}/${base}.debug
                    RESULT_VARIABLE rc)
    if(rc)
      message(FATAL_ERROR "objcopy could not take the debug information of ${f}")
    endif()
    execute_process(COMMAND ${OBJCOPY} --strip-all --add-gnu-debuglink=${DEBUG_DIR}/${base}.debug
                            ${f} ${folder}/${base} RESULT_VARIABLE rc)
    if(rc)
      message(FATAL_ERROR "objcopy could not strip ${f}")
    endif()
  else()
    file(COPY ${f} DESTINATION ${folder})
  endif()
endforeach()
foreach(f IN LISTS EXTRA DOCS)
  if(IS_DIRECTORY ${f})
    file(COPY ${f} DESTINATION ${folder})
  elseif(NOT f STREQUAL "")
    file(COPY ${f} DESTINATION ${folder})
  endif()
endforeach()

file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${NAME}
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()

# The installer: the uninstaller's list names every file and folder of the
# package, so that uninstalling removes what was installed and nothing else.
file(GLOB entries RELATIVE ${folder} ${folder}/*)
list(SORT entries)
set(lines "; Written by MakePackage.cmake: what the installer puts into the installation folder.\n")
foreach(e IN LISTS entries)
  if(IS_DIRECTORY ${folder}/${e})
    string(APPEND lines "RMDir /r \"$INSTDIR\\${e}\"\n")
  else()
    string(APPEND lines "Delete \"$INSTDIR\\${e}\"\n")
  endif()
endforeach()
file(WRITE ${STAGE}/uninstall-files.nsh "${lines}")
file(REMOVE ${SETUP})
execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${VERSION} -DARCH=${ARCH} -DSTAGE=${folder}
                        -DOUTFILE=${SETUP} -DUNINSTALL_LIST=${STAGE}/uninstall-files.nsh -DICON=${ICON} ${NSI}
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "makensis could not write ${SETUP}")
endif()
