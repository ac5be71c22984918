# Writes the build id of the media module (its GNU build-id note) into a
# source file of the program, so that the program loads only the module it
# was built with. Run as: cmake -DREADELF=... -DMODULE=... -DOUT=... -P this.
execute_process(COMMAND ${READELF} -n ${MODULE} OUTPUT_VARIABLE notes RESULT_VARIABLE rc)
string(REGEX MATCH "Build ID: ([0-9a-f]+)" found "${notes}")
if(NOT rc EQUAL 0 OR NOT found)
  message(FATAL_ERROR "no build id in ${MODULE}")
endif()
set(text "// Made at build time from the media module: its build id.\n#include \"platform/gui/media_module_file.h\"\n\nconst char* const kMediaModuleBuildId = \"${CMAKE_MATCH_1}\";\n")
file(WRITE ${OUT}.new "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
file(REMOVE ${OUT}.new)
