# Fails when a game folder includes a header of a higher floor, or of another folder on its own floor that is
# not its partner: the house is built from the engine up, and each floor sees only the floors below it.
# player/, enemies/ and defences/ share a floor as partners (they collide with and aim at one another).
# Run as: cmake -DROOT=<source tree> -P floors.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

# The floors from the bottom up; the folders of one floor are separated by commas.
set(floors platform game effects scenery "player,enemies,defences" story frontend "rooms,app,tools")
set(partners player enemies defences)

set(folders)
set(level 0)
foreach(floor IN LISTS floors)
  string(REPLACE "," ";" on_floor "${floor}")
  foreach(dir IN LISTS on_floor)
    set(floor_of_${dir} ${level})
    list(APPEND folders ${dir})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

set(files)
foreach(dir IN LISTS folders)
  file(GLOB_RECURSE found ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.hpp ${ROOT}/${dir}/*.h)
  list(APPEND files ${found})
endforeach()

set(faults)
# Every folder of code stands on a floor, so that no new folder slips past the rule; only the tests, the
# benchmarks and the fuzz targets (which may include anything) and the build folders stand outside.
set(outside tests bench fuzz)
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
foreach(dir IN LISTS entries)
  if(NOT IS_DIRECTORY ${ROOT}/${dir} OR dir IN_LIST folders OR dir IN_LIST outside OR dir MATCHES "^(build|\\.)")
    continue()
  endif()
  file(GLOB_RECURSE code ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.hpp ${ROOT}/${dir}/*.h)
  if(code)
    list(APPEND faults "${dir}/ holds code and stands on no floor")
  endif()
endforeach()

foreach(f IN LISTS files)
  file(RELATIVE_PATH rel ${ROOT} ${f})
  string(REGEX REPLACE "/.*" "" from "${rel}")
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/.*" "\\1" to "${line}")
    if(to STREQUAL from OR NOT DEFINED floor_of_${to})
      continue()
    endif()
    if(floor_of_${to} GREATER floor_of_${from})
      list(APPEND faults "${rel}: ${line} (${to}/ is a floor above ${from}/)")
    elseif(floor_of_${to} EQUAL floor_of_${from})
      if(NOT from IN_LIST partners OR NOT to IN_LIST partners)
        list(APPEND faults "${rel}: ${line} (${to}/ is beside ${from}/ and not its partner)")
      endif()
    endif()
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/rule_kit.cmake)
string(REPLACE ";" " < " order "${floors}")
string(REPLACE "," ", " order "${order}")
rule_verdict("${files}" "${faults}" "An include runs up the floors (${order})"
             "include only their own floor's partners and the floors below")
