# Fails when one expression or one argument list draws two random numbers: C++ leaves the order of a call's
# arguments and of an operator's operands unspecified, so two compilers would draw them in different orders and
# one seed would play two games. Draw into named values first, one statement each. Draws separated by &&, ||,
# or ?: are sequenced and pass.
# Run as: cmake -DROOT=<source tree> -P random_order.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(folders game scenery frontend player enemies defences story effects rooms tools)
set(files)
foreach(dir ${folders})
  file(GLOB_RECURSE found ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.hpp ${ROOT}/tests/${dir}/*.cpp
                          ${ROOT}/tests/${dir}/*.hpp)
  list(APPEND files ${found})
endforeach()
file(GLOB bench_files ${ROOT}/bench/*.cpp ${ROOT}/bench/*.hpp)
list(APPEND files ${bench_files})

# A call of one of the drawing functions, not a member of something else of that name.
set(draw_call "(^|[^A-Za-z0-9_.>])(random|random_range|irandom|choose|die|chance)[ \t\n]*\\(")

set(faults)
foreach(f ${files})
  file(READ ${f} text)
  file(RELATIVE_PATH rel ${ROOT} ${f})
  # Comments, string and character literals go; so do the characters CMake's lists would read.
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "'([^'\\\\\n]|\\\\.)+'" "' '" text "${text}")
  string(REGEX REPLACE "[][\\\\]" " " text "${text}")
  # Statements, blocks and the sequenced operators part the text into pieces that must hold one draw at most.
  string(REGEX REPLACE "[{}?:]|&&|\\|\\|" ";" text "${text}")
  # So does the comma before a further declarator or assignment (`a = random(2), b = random(2)`).
  string(REGEX REPLACE ",([ \t\n]*[A-Za-z_][A-Za-z0-9_]*[ \t\n]*=[^=])" ";\\1" text "${text}")
  foreach(piece IN LISTS text)
    string(REGEX MATCHALL "${draw_call}" draws "${piece}")
    list(LENGTH draws n)
    if(n GREATER 1)
      string(REGEX REPLACE "[ \t\n]+" " " shown "${piece}")
      string(STRIP "${shown}" shown)
      list(APPEND faults "${rel}: ${shown}")
    endif()
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/rule_kit.cmake)
rule_verdict("${files}" "${faults}"
             "Two random draws in one expression or argument list (draw into named values first)"
             "draw at most one random number in each expression")
