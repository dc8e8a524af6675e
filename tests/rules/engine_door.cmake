# Fails when code outside the engine includes SDL, curl or inih: game folders, their tests, the tools and the
# engine's own headers (which every game unit sees) reach those libraries only through platform/.
# app/ may include nothing of the game but platform/ headers. The canvas's private header, platform/internal/,
# is for the canvas's own units: no other code and no public engine header includes it.
# Run as: cmake -DROOT=<source tree> -P engine_door.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(library_header "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL[^/]*\\.h|SDL2/|curl/|ini\\.h|INIReader\\.h)")
set(folders game scenery frontend player enemies defences story effects rooms app tools)
set(files)
foreach(dir ${folders})
  file(GLOB_RECURSE found ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.hpp ${ROOT}/${dir}/*.h
                          ${ROOT}/tests/${dir}/*.cpp ${ROOT}/tests/${dir}/*.hpp)
  list(APPEND files ${found})
endforeach()
file(GLOB engine_headers ${ROOT}/platform/*.hpp ${ROOT}/platform/*.h)
list(APPEND files ${engine_headers})

set(faults)
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
  file(RELATIVE_PATH rel ${ROOT} ${f})
  foreach(line ${lines})
    if(line MATCHES "${library_header}")
      list(APPEND faults "${rel}: ${line}")
    elseif(line MATCHES "\"platform/internal/")
      list(APPEND faults "${rel}: ${line} (platform/internal/ is the engine's own)")
    elseif(rel MATCHES "^app/" AND line MATCHES "\"" AND NOT line MATCHES "\"platform/")
      list(APPEND faults "${rel}: ${line} (app/ includes only platform/ headers)")
    endif()
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/rule_kit.cmake)
rule_verdict("${files}" "${faults}" "Only platform/ may include SDL, curl or inih headers, and only its units platform/internal/"
             "outside the engine include no SDL, curl or inih header")
