# Included once, from the first folder that needs it (views/, before shell/ and
# cardsets/): draws every picture with the host tool cardgen and defines
# kartolan_resource_library(). Windows builds only.
#   KARTOLAN_PROGRAM_BITMAPS_RC  the program's bitmaps, a fragment that the
#                                program's resource script #includes
#   KARTOLAN_TOWNPICS_RC         the first town-picture library's script
#   KARTOLAN_REROPICS_RC         the same for the four-player programs
#   kartolan_pictures            the target that draws them
if(TARGET kartolan_pictures)
  return()
endif()

set(_pictures ${CMAKE_BINARY_DIR}/generated/pictures)
set(_scripts
  ${_pictures}/lunedeck.rc ${_pictures}/sorrudeck.rc ${_pictures}/tolvadeck.rc
  ${_pictures}/townpics0.rc ${_pictures}/reropics0.rc ${_pictures}/program_bitmaps.rc)
set(_cardgen ${KARTOLAN_HOST_TOOLS}/cardgen)
if(NOT EXISTS ${_cardgen})
  message(WARNING "${_cardgen} is missing: build the native tools first (scripts/build.sh native)")
endif()
add_custom_command(
  OUTPUT ${_scripts}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_pictures}
  COMMAND ${_cardgen} ${_pictures}
  DEPENDS ${_cardgen}
  COMMENT "Drawing the card, town and program pictures")
add_custom_target(kartolan_pictures DEPENDS ${_scripts})

set(KARTOLAN_PICTURES_DIR ${_pictures} CACHE INTERNAL "Pictures drawn by cardgen")
set(KARTOLAN_PROGRAM_BITMAPS_RC ${_pictures}/program_bitmaps.rc CACHE INTERNAL
    "Resource script fragment with the program's own bitmaps")
set(KARTOLAN_TOWNPICS_RC ${_pictures}/townpics0.rc CACHE INTERNAL
    "Resource script of the first town-picture library")
set(KARTOLAN_REROPICS_RC ${_pictures}/reropics0.rc CACHE INTERNAL
    "Resource script of the four-player programs' first town-picture library")

# A library that holds resources only, with pictures drawn by cardgen.
include(${CMAKE_SOURCE_DIR}/cmake/ResourceOnlyLibrary.cmake)
function(kartolan_resource_library name script)
  kartolan_resource_only_library(${name} ${script})
  add_dependencies(${name} kartolan_pictures)
endfunction()

