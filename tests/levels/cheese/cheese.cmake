# Wrong moves that must never win, written from tables into one script per level and screen.
# Each attempt loads the level afresh, plays its inputs and checks that the chapter's furthest
# cleared level has not moved (a win would raise it). Included by tests/CMakeLists.txt.

set(CHEESE_SCRIPTS ${CMAKE_CURRENT_BINARY_DIR}/cheese-scripts)
set(CHEESE_PLAY /Main/Canvas/GameScreens/Play/Root)

# Jump taps while walking (or running): RATE taps a second for SECONDS, the first tap PHASE frames
# in, each tap held TAP frames. Frames are 1/30 s in a headless run.
function(cheese_mash out rate seconds phase tap)
  math(EXPR total "${seconds} * 30")
  set(lines "")
  set(now 0)
  set(k 0)
  while(TRUE)
    math(EXPR at "${phase} + (${k} * 30) / ${rate}")
    if(at GREATER_EQUAL total)
      break()
    endif()
    math(EXPR gap "${at} - ${now}")
    if(gap GREATER 0)
      string(APPEND lines "frames ${gap}\n")
    endif()
    string(APPEND lines "key-down Space\nframes ${tap}\nkey-up Space\n")
    math(EXPR now "${at} + ${tap}")
    math(EXPR k "${k} + 1")
  endwhile()
  math(EXPR rest "${total} - ${now}")
  if(rest GREATER 0)
    string(APPEND lines "frames ${rest}\n")
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# One attempt: load the level, play LINES, let the level settle and check that nothing was won.
function(cheese_attempt out label lines)
  set(${out} "${${out}}# ${label}\nload ${CHAPTER} ${ID} ${LEVEL}\nexpect state Play\n${lines}wait 2.5\nexpect pref maxPassLevelId${CHAPTER_NO} ${BEFORE}\n" PARENT_SCOPE)
endfunction()

function(cheese_test name screen body)
  set(script ${CHEESE_SCRIPTS}/${name}.script)
  string(REPLACE "x" " " wh ${screen})
  file(WRITE ${script} "# Written by tests/levels/cheese/cheese.cmake: ${name} on a ${screen} screen; no attempt may win.\n"
       "prefs-clear\npref-set maxPassLevelId2 int ${OPEN2}\npref-set maxPassLevelId1 int ${OPEN1}\nscreen ${wh}\nboot\n${body}")
  add_test(NAME script/cheese/${name} COMMAND sheepish --headless --script ${script} WORKING_DIRECTORY ${SCRIPT_OUT})
  set_tests_properties(script/cheese/${name} PROPERTIES LABELS script
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SHEEPISH_PREF_DIR=${CMAKE_CURRENT_BINARY_DIR}/prefs/cheese-${name}")
endfunction()

# The level's progress before the attempts: its own chapter just short of it, the other chapter
# as far as it must be for the level to be open.
macro(cheese_level chapter id level)
  set(CHAPTER ${chapter})
  set(ID ${id})
  set(LEVEL ${level})
  math(EXPR BEFORE "${id} - 1")
  if("${chapter}" STREQUAL "Adventure")
    set(CHAPTER_NO 2)
    set(OPEN2 ${BEFORE})
    set(OPEN1 0)
  else()
    set(CHAPTER_NO 1)
    set(OPEN2 20)
    set(OPEN1 ${BEFORE})
  endif()
endmacro()

# The bridge level: single hops at every 1/30 s start time of the walk to the gap, each tap length,
# and mashing at 3 to 10 taps a second from every phase.
cheese_level(Adventure 9 LA_DragMap)
foreach(tap 1 3 6 12)
  set(body "")
  foreach(start RANGE 0 45)
    set(lines "key-down Right\n")
    if(start GREATER 0)
      string(APPEND lines "frames ${start}\n")
    endif()
    string(APPEND lines "key-down Space\nframes ${tap}\nkey-up Space\nwait 3\nkey-up Right\n")
    cheese_attempt(body "a hop ${start} frames into the walk, held ${tap} frames" "${lines}")
  endforeach()
  cheese_test(LA_DragMap_hops_${tap} 1334x750 "${body}")
endforeach()
set(body "")
foreach(rate RANGE 3 10)
  math(EXPR period "30 / ${rate}")
  math(EXPR last "${period} - 1")
  foreach(phase RANGE 0 ${last})
    cheese_mash(taps ${rate} 4 ${phase} 1)
    cheese_attempt(body "mashing jump ${rate} times a second from frame ${phase}" "key-down Right\n${taps}key-up Right\n")
  endforeach()
endforeach()
cheese_test(LA_DragMap_mash 1334x750 "${body}")

# The key level's turn back: from each of the last safe frames to jump from, every turn 4 to 8
# frames into the jump goes through the key and lands clear of the spikes (a window of five
# frames at 30 a second); turning at once misses the key and turning late lands on the spikes.
cheese_level(Adventure 3 LA_Key)
set(body "")
foreach(walk RANGE 38 41)
  foreach(turn 0 4 5 6 7 8 12)
    set(lines "wait 0.3\nkey-down Right\nframes ${walk}\nkey-down Space\n")
    if(turn GREATER 0)
      string(APPEND lines "frames ${turn}\n")
    endif()
    string(APPEND lines "key-up Right\nkey-down Left\nframes 5\nkey-up Space\nframes 10\nkey-up Left\nwait 1\n")
    if(turn EQUAL 0)
      string(APPEND lines "expect field /GameCtrl/LA_Key/Key TCollision triggerCount 0\n")
    elseif(turn EQUAL 12)
      string(APPEND lines "expect field /Player PlayerCtrl isDying true\n")
    else()
      string(APPEND lines "expect field /GameCtrl/LA_Key/Key TCollision triggerCount 1\nexpect field /Player PlayerCtrl isDying false\n"
             "key-down Left\nwait 1.2\nkey-up Left\nwait 0.6\nexpect field /GameCtrl GameCtrl gameResult true\n")
    endif()
    string(APPEND body "# jump ${walk} frames into the walk, turn ${turn} frames later\nload Adventure 3 LA_Key\n${lines}")
  endforeach()
endforeach()
cheese_test(LA_Key_turn_window 1334x750 "${body}")
