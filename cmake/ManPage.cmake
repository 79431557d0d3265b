# Writes the manual page from the game's own --help text, so the two never disagree.
# cmake -DGAME=path/to/sheepish -DOUT=sheepish.6 -DVERSION=x.y.z -DDATE=YYYY-MM-DD -P ManPage.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${GAME} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GAME} --help failed (${rc})")
endif()

# roff reads a leading '.' or '\'' as a request and '\' as an escape; '-' should be a minus.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A CMake list splits on ';' but not inside brackets: both are kept out of the way until the end.
string(REPLACE ";" "@SEMI@" help "${help}")
string(REPLACE "[" "@LB@" help "${help}")
string(REPLACE "]" "@RB@" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
set(commands "")
set(section "")
foreach(line IN LISTS lines)
  if(line MATCHES "^usage:")
    set(section options)
  elseif(line MATCHES "^harness commands:")
    set(section commands)
  elseif(line MATCHES "^  (--?[a-z-]+( [A-Zx]+)?) +(.*)$" AND section STREQUAL "options")
    roff_escape("${CMAKE_MATCH_1}" name)
    roff_escape("${CMAKE_MATCH_3}" what)
    string(APPEND options ".TP\n.B ${name}\n${what}\n")
  elseif(line MATCHES "^ +(.*)$" AND section STREQUAL "options")
    roff_escape("${CMAKE_MATCH_1}" what)
    string(APPEND options "${what}\n")
  elseif(line MATCHES "^  (.+)$" AND section STREQUAL "commands")
    roff_escape("${CMAKE_MATCH_1}" what)
    string(APPEND commands ".TP\n.B ${what}\n")
  endif()
endforeach()
if(options STREQUAL "" OR commands STREQUAL "")
  message(FATAL_ERROR "${GAME} --help printed no options or no harness commands")
endif()

foreach(part options commands)
  string(REPLACE "@SEMI@" ";" ${part} "${${part}}")
  string(REPLACE "@LB@" "[" ${part} "${${part}}")
  string(REPLACE "@RB@" "]" ${part} "${${part}}")
endforeach()
file(WRITE ${OUT} ".TH SHEEPISH 6 \"${DATE}\" \"sheepish ${VERSION}\" \"Games\"
.SH NAME
sheepish \\- a trick\\-puzzle platformer
.SH SYNOPSIS
.B sheepish
[\\fIoptions\\fR]
.SH DESCRIPTION
Guide a sheep through trick levels in two chapters; every level looks simple and hides a trick
that has to be found before the way out opens.
Without options the game opens its window.
The same binary also plays harness scripts without a window and checks the game's data.
.SH OPTIONS
${options}.SH HARNESS COMMANDS
A script given with
.B \\-\\-script
holds one command a line:
${commands}.SH KEYS
Arrow keys or A and D walk, Space, W or Up jump, Escape goes back or pauses, F11 switches full
screen.
The window's size, place and full screen are remembered.
.SH FILES
.TP
.I $XDG_DATA_HOME/Sheepish/Sheepish/prefs.json
Progress and settings (\\fI~/.local/share/Sheepish/Sheepish/\\fR when XDG_DATA_HOME is unset,
empty or not an absolute path).
Copy the folder to back them up.
.SH ENVIRONMENT
.TP
.B SHEEPISH_PREF_DIR
Keep progress and settings in this folder instead.
.SH EXIT STATUS
0 when the game ended normally or every check of a script held, 1 when a check failed or no
window could be opened, 2 for a bad command line.
")
