# Reads every source and header of the folders given and stops with an error
# where one includes a header from shell/ (see cmake/BelowShell.cmake).
#   cmake -DROOT=<source folder> -DFOLDERS=<folder>|<folder>... [-DSTAMP=<file>] -P ShellIncludeScan.cmake
string(REPLACE "|" ";" folders "${FOLDERS}")
set(found "")
foreach(folder ${folders})
  file(GLOB_RECURSE files
       ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.inc
       ${ROOT}/${folder}/*.c ${ROOT}/${folder}/*.cc ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.cxx)
  list(SORT files)
  foreach(path ${files})
    # An include whose path is, or ends in, shell/...: "shell/Shell.h", "../shell/Shell.h", <shell/Shell.h>.
    file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*/)?shell/")
    file(RELATIVE_PATH rel ${ROOT} ${path})
    foreach(line ${lines})
      string(STRIP "${line}" line)
      list(APPEND found "${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  string(REPLACE ";" "\n  " found "${found}")
  message(FATAL_ERROR "includes from shell/ below the shell (reach the shell through "
                      "platform/ProgramState.h instead):\n  ${found}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
