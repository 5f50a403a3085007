# Checks that a program's dynamic section names each of the given shared
# libraries, so the loader loads them at its start. A library that a program
# links only for what it installs as it loads (no symbol of it used) is the
# one a linker drops; the program then starts without it and says nothing.
#   cmake -DREADELF=<readelf> -DPROGRAM=<file> -DLIBRARIES=<name>,<name>... -P NeededLibraries.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable READELF PROGRAM LIBRARIES)
  if(NOT ${variable})
    message(FATAL_ERROR "NeededLibraries.cmake: ${variable} is not set")
  endif()
endforeach()

execute_process(COMMAND ${READELF} --dynamic ${PROGRAM} RESULT_VARIABLE result OUTPUT_VARIABLE dynamic
                ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${READELF} cannot read ${PROGRAM}: ${error}")
endif()

string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" entries "${dynamic}")
set(needed)
foreach(entry ${entries})
  string(REGEX REPLACE ".*\\[([^]]+)\\]$" "\\1" name "${entry}")
  list(APPEND needed ${name})
endforeach()

string(REPLACE "," ";" libraries "${LIBRARIES}")
set(missing)
foreach(library ${libraries})
  if(NOT library IN_LIST needed)
    list(APPEND missing ${library})
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing_text)
  list(JOIN needed ", " needed_text)
  message(FATAL_ERROR "${PROGRAM} does not load ${missing_text} at its start; it needs only: ${needed_text}")
endif()
message(STATUS "${PROGRAM} loads ${LIBRARIES}")
