# Runs schafsim twice with the same options and compares the logs and the
# summaries (without the games-per-second line).
file(MAKE_DIRECTORY ${OUT})
set(ARGS --start 4242 --games 2000 --styles 7,12,17,22 --rule schRuleSet=2 --rule allPassRule=2 --rule withStock=1 --rule countLaufende=1
         --rule bockBits=0x1e --rule allowedGames=0x1fff
         --rule obligatorySolos=1 --rule dealerKeeps=1 --rule shortDeck=1)
foreach(run a b)
  execute_process(COMMAND ${SIM} ${ARGS} --log ${OUT}/log-${run}.jsonl
                  OUTPUT_VARIABLE summary_${run} RESULT_VARIABLE rc_${run})
  if(NOT rc_${run} EQUAL 0)
    message(FATAL_ERROR "schafsim failed (${rc_${run}}):\n${summary_${run}}")
  endif()
  string(REGEX REPLACE "games per second:[^\n]*\n" "" summary_${run} "${summary_${run}}")
endforeach()
file(SHA256 ${OUT}/log-a.jsonl hash_a)
file(SHA256 ${OUT}/log-b.jsonl hash_b)
if(NOT hash_a STREQUAL hash_b)
  message(FATAL_ERROR "the two logs differ")
endif()
if(NOT summary_a STREQUAL summary_b)
  message(FATAL_ERROR "the two summaries differ:\n${summary_a}\n${summary_b}")
endif()
file(STRINGS ${OUT}/log-a.jsonl lines)
list(LENGTH lines count)
if(NOT count EQUAL 2001)
  message(FATAL_ERROR "expected a header and 2000 games, got ${count} lines")
endif()
