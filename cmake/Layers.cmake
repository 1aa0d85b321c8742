# The program's layers, written once: each folder and the folders it stands on
# directly. A folder may include from, and link, what it stands on and
# everything below that; nothing else (cmake/LayerOrder.cmake checks it at build
# time, docs/MAP.md draws it).
#
#   platform                the Mac-Toolbox-shaped interface and its backends
#   aicore                  the computer-player core of all three games
#   skat/base               cards, preferences (FourPlayerPref too), PlayModulBasis
#   skat/rules, skat/oop    the Skat computer players
#   skat/module             the Skat game module
#   doppelkopf              Modul4Player (the four-player base) and the Doppelkopf module
#   schafkopf               the Schafkopf module, on Modul4Player
#   server                  series, leagues, cups, the network and the club
#   views                   the table views, cards, pictures, sounds, the record file
#   story                   the town
#   shell                   the three programs
#
# The resource-only libraries stand on the platform layer alone. tools/, bench/
# and tests/ are programs of their own: nothing of the program includes them.
set(KARTOLAN_LAYERS
  "platform:"
  "aicore:platform"
  "skat/base:aicore"
  "skat/rules:skat/base"
  "skat/oop:skat/base"
  "skat/module:skat/rules skat/oop"
  "doppelkopf:skat/base"
  "schafkopf:doppelkopf"
  "server:skat/module schafkopf"
  "views:server"
  "story:views"
  "shell:story"
  "cardsets:platform"
  "townpics:platform"
  "paarwerk:platform"
  "sounds:platform"
)
# Folders that no layer includes from.
set(KARTOLAN_LAYER_OUTSIDE tools bench tests)

# kartolan_layer_below(<folder> <out>): the folders <folder> may include from
# (those it stands on, directly or through others), <folder> not counted.
function(kartolan_layer_below folder out)
  set(below "")
  set(queue ${folder})
  while(queue)
    list(POP_FRONT queue current)
    set(direct "")
    foreach(entry ${KARTOLAN_LAYERS})
      string(REPLACE ":" ";" parts "${entry}")
      list(GET parts 0 name)
      if(name STREQUAL current)
        string(REGEX REPLACE "^[^:]*:" "" direct "${entry}")
        separate_arguments(direct UNIX_COMMAND "${direct}")
      endif()
    endforeach()
    foreach(lower ${direct})
      if(NOT lower IN_LIST below)
        list(APPEND below ${lower})
        list(APPEND queue ${lower})
      endif()
    endforeach()
  endwhile()
  set(${out} ${below} PARENT_SCOPE)
endfunction()

# kartolan_layer_names(<out>): every layer's folder, in the order written.
function(kartolan_layer_names out)
  set(names "")
  foreach(entry ${KARTOLAN_LAYERS})
    string(REGEX REPLACE ":.*$" "" name "${entry}")
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# kartolan_layer_of(<path> <out>): the layer folder (or outside folder) a path
# from the source root lies in, the longest that fits; empty when none.
function(kartolan_layer_of path out)
  kartolan_layer_names(names)
  list(APPEND names ${KARTOLAN_LAYER_OUTSIDE})
  set(best "")
  string(LENGTH "" best_length)
  foreach(name ${names})
    string(LENGTH "${name}" length)
    string(SUBSTRING "${path}/" 0 ${length} head)
    if(head STREQUAL name AND length GREATER best_length)
      string(SUBSTRING "${path}/" ${length} 1 next)
      if(next STREQUAL "/")
        set(best ${name})
        set(best_length ${length})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()
