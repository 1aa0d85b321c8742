# Plays fixed runs of the four headless drivers and compares each checksum
# (every card played and every booked value) with the one written here: a
# change that is meant to leave every seat's play alone (speed work) must
# leave these as they are. A change of play changes them on purpose; the new
# values are then written here with the change.
#   -DBIN=<folder of skatsim, dokosim, schafsim and leaguesim>
cmake_policy(SET CMP0007 NEW)
set(RUNS
  "skatsim|--games 3000|e6f70f33695c1c4a"
  "skatsim|--games 1000 --styles 25,25,25|ec4d97c0faac12b4"
  "skatsim|--games 2000 --start 7 --styles 9,14,19 --rule withRamsch=0 --rule kontraReAlways=1|a28db5d1238d421f"
  "dokosim|--games 600|aafdc67ccd446308"
  "dokosim|--games 300 --start 5 --styles 29,26,19,22 --rule reroOhne9=1 --rule reroSau=1|06b94e8b3e0593a0"
  "schafsim|--games 400|e208285fd9536869"
  "schafsim|--games 300 --start 9 --rule schRuleSet=1 --rule shortDeck=1|6f3634a7e1d5643b"
  "leaguesim||e1055870af210a30"
  "leaguesim|--game doko --games 4|74d251fb9f7aa299"
  "leaguesim|--game schaf --games 4|294b072a00a5caa3")
set(failures "")
foreach(run ${RUNS})
  string(REPLACE "|" ";" parts "${run}")
  list(GET parts 0 tool)
  list(GET parts 1 shown)
  list(GET parts 2 expected)
  separate_arguments(args UNIX_COMMAND "${shown}")
  execute_process(COMMAND ${BIN}/${tool} ${args} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  string(REGEX MATCH "checksum: +([0-9a-f]+)" _ "${out}")
  set(got "${CMAKE_MATCH_1}")
  if(NOT rc EQUAL 0 OR NOT got STREQUAL expected)
    string(APPEND failures "${tool} ${shown}: checksum ${got} (exit ${rc}), pinned ${expected}\n")
  else()
    message(STATUS "${tool} ${shown}: ${got}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "changed checksums:\n${failures}")
endif()
# --cpu adds the user CPU time and the games per CPU second to a summary.
foreach(tool skatsim dokosim schafsim leaguesim)
  execute_process(COMMAND ${BIN}/${tool} --games 2 --cpu OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "user CPU seconds: +[0-9.]+\ngames per CPU second: +[0-9]+\n")
    message(FATAL_ERROR "${tool} --cpu printed no CPU lines (exit ${rc}):\n${out}")
  endif()
endforeach()
