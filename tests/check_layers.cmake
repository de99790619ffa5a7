# Checks the include rules of src/README.md on the source tree:
#  - nothing outside src/ui includes a header of src/ui;
#  - the core (every folder but ui and widgets, except *_window / *_dialog
#    files) includes neither Qt nor the widgets;
#  - the Atari programs stand on the model alone, and only the converter's
#    front and ui include the conversions.
# Run as: cmake -DSOURCE_DIR=<src> -P check_layers.cmake
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(broken "")
foreach(rel IN LISTS sources)
  file(STRINGS ${SOURCE_DIR}/${rel} includes REGEX "^#include ")
  string(REGEX MATCH "^[^/]+" folder ${rel})
  set(core FALSE)
  if(NOT folder STREQUAL "ui" AND NOT folder STREQUAL "widgets" AND NOT rel MATCHES "_(window|dialog)\\.(h|cpp)$")
    set(core TRUE)
  endif()
  foreach(line IN LISTS includes)
    if(NOT folder STREQUAL "ui" AND line MATCHES "\"ui/")
      list(APPEND broken "${rel}: ${line}")
    endif()
    if(core AND (line MATCHES "<Q" OR line MATCHES "\"widgets/"))
      list(APPEND broken "${rel}: ${line}")
    endif()
    if(folder STREQUAL "atari" AND line MATCHES "^#include \"" AND NOT line MATCHES "\"(atari|model|assets)/")
      list(APPEND broken "${rel}: ${line}")
    endif()
    if(line MATCHES "\"conversion/" AND NOT folder MATCHES "^(conversion|convert|ui)$")
      list(APPEND broken "${rel}: ${line}")
    endif()
  endforeach()
endforeach()
if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "Includes against the layer rules:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} source files keep to the layer rules")
