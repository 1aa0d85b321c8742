# kartolan_resource_only_library(<name> <sources...>): a library <name>.dll that
# holds resources only (card sets, town pictures, pairing tables, sounds); its
# entry point (cardsets/CardSetEntry.c) reports success and never runs, the
# libraries being loaded as data.
include_guard(GLOBAL)
function(kartolan_resource_only_library name)
  add_library(${name} SHARED ${CMAKE_SOURCE_DIR}/cardsets/CardSetEntry.c ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(_entry _CardSetEntry@12)
  else()
    set(_entry CardSetEntry)
  endif()
  target_link_options(${name} PRIVATE -nostdlib -nostartfiles -s -Wl,-e,${_entry})
endfunction()
