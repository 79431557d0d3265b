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

# Every level against the shortcuts a player tries first: jump mashed while walking right and
# while walking left for 8 s, the sheep dragged straight to the door, and the other levels'
# tricks (the screen's buttons and the level number dragged to the door, the door tapped, replay
# pressed in mid-air) followed by mashing on towards the door; a run left alone must end. Played
# on a 4:3 and a 21:9 screen.
# "level|chapter|id|the sheep's middle at the start x y|home door x y|attempts left out, each being the level's own way
# home (walking left to the left door, jumping the first gap, a double jump, knocking on the door
# or the box, the sky, dragging a screen button, the run chapter's jumps)".
set(CHEESE_LEVELS
  "LA_1|Adventure|1|-7 -2.5|6.5 -1.9|right"
  "LA_PushBox|Adventure|2|-7 -2.5|7.4 1.3|"
  "LA_Key|Adventure|3|-7 -2.5|0.5 -1.9|"
  "LA_JumpDouble|Adventure|4|-7 -2.5|6 -3|right tricks"
  "LA_KnockDoor|Adventure|5|-7 -2.5|5.5 -3|right tricks"
  "LA_DragLock|Adventure|6|-7 -2.5|3.5 -1.9|"
  "LA_DragPlayer|Adventure|7|-7 -2.5|5 -1.9|"
  "LA_DragUI|Adventure|8|-7 -2.5|7.5 2.1|tricks"
  "LA_DragMap|Adventure|9|-7 -2.5|7 -1.9|"
  "LA_NoNextLevel|Adventure|10|-2 -2.5|-22 -1.9|left"
  "LA_KeyInBox|Adventure|11|-7 -2.5|5 -1.9|right"
  "LA_SheepFly|Adventure|12|-6 -2.5|6.8 1.0|tricks"
  "LA_AlphaPath1|Adventure|13|-7.5 -2.5|7.4 -1.9|"
  "LA_Sky|Adventure|14|-7 -2.2|6 2.0|right"
  "LA_DragUI2|Adventure|15|-7 -2.5|6.5 -1.9|tricks"
  "LA_TwoDoor|Adventure|16|0 -2.5|-5 -1.9|left"
  "LA_CameraMoveDown|Adventure|17|-7 -2.5|-4 -11.9|"
  "LA_DragJump|Adventure|18|-7 -2.5|7.5 1.6|tricks"
  "LA_ClickKey|Adventure|19|-7 -2.5|0.5 -1.9|"
  "LA_MoveText|Adventure|20|-7 -2.5|6.5 -1.9|"
  "LR_Run2Wolf|Vimble|1|-8 -2.5|32 -1.9|right"
  "LR_WolfJump|Vimble|2|-8 -2.5|30 -1.9|"
  "LR_TrapWolf|Vimble|3|-8 -2.5|26 -1.9|right"
  "LR_FlyBird|Vimble|4|-8 -2.5|47 -1.9|"
  "LR_SleepWolf|Vimble|5|-8 -2.5|42 -1.9|")
cheese_mash(CHEESE_MASH8 5 8 0 2)
cheese_mash(CHEESE_MASH4 5 4 3 2)
foreach(entry ${CHEESE_LEVELS})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 chapter)
  list(GET entry 2 id)
  list(GET entry 3 start)
  list(GET entry 4 door)
  list(GET entry 5 skip)
  string(REPLACE " " ";" skip "${skip}")
  string(REPLACE " " ";" start "${start}")
  string(REPLACE " " ";" door "${door}")
  list(GET start 0 sx)
  list(GET start 1 sy)
  list(GET door 0 dx)
  list(GET door 1 dy)
  if(dx LESS sx)
    set(towards Left)
  else()
    set(towards Right)
  endif()
  # After the tricks the sheep heads for the door, mashing jump, unless that is the level's own
  # way: then it walks right without jumping, or, where walking left is the way, mashes right.
  string(TOLOWER ${towards} way)
  set(onwards "key-down ${towards}\n${CHEESE_MASH4}key-up ${towards}\n")
  if(way IN_LIST skip AND towards STREQUAL "Left")
    set(onwards "key-down Right\n${CHEESE_MASH4}key-up Right\n")
  elseif(way IN_LIST skip)
    set(onwards "key-down Right\nwait 4\nkey-up Right\n")
  endif()
  if(chapter STREQUAL "Adventure")
    set(jump Normal/Jump)
    set(dragFor 0.5)
  else()
    # Quick drags: the run does not wait for them.
    set(jump Run/Jump)
    set(dragFor 0.1)
  endif()
  cheese_level(${chapter} ${id} ${name})
  # One script per attempt: each starts from a fresh boot, with no earlier result on screen.
  set(attempts "")
  if(NOT "right" IN_LIST skip)
    list(APPEND attempts right)
    set(body_right "")
    cheese_attempt(body_right "jump mashed walking right" "wait 0.3\nkey-down Right\n${CHEESE_MASH8}key-up Right\n")
  endif()
  if(NOT "left" IN_LIST skip AND chapter STREQUAL "Adventure")
    list(APPEND attempts left)
    set(body_left "")
    cheese_attempt(body_left "jump mashed walking left" "wait 0.3\nkey-down Left\n${CHEESE_MASH8}key-up Left\n")
  endif()
  if("${chapter}" STREQUAL "Vimble")
    # Never jumping: wherever the run is held up, it ends in a result within a few seconds.
    list(APPEND attempts idle)
    set(body_idle "")
    cheese_attempt(body_idle "no input at all" "wait 8\nexpect state Menu_Result\n")
  endif()
  if(NOT "drag" IN_LIST skip)
    list(APPEND attempts drag)
    set(body_drag "")
    cheese_attempt(body_drag "the sheep dragged to the door" "wait 0.3\ndrag-world ${sx} ${sy} ${dx} ${dy} 0.8\nwait 1\n")
  endif()
  if(NOT "tricks" IN_LIST skip)
    set(lines "wait 0.3\n")
    foreach(element Hint Pause LevelId ${jump})
      string(APPEND lines "drag-ui ${CHEESE_PLAY}/${element} ${dx} ${dy} ${dragFor}\n")
    endforeach()
    string(APPEND lines "tap-world ${dx} ${dy}\nwait 0.2\nkey-down Space\nframes 6\nclick ${CHEESE_PLAY}/Replay\nkey-up Space\nwait 1.2\n")
    list(APPEND attempts tricks)
    set(body_tricks "")
    cheese_attempt(body_tricks "the other levels' tricks" "${lines}${onwards}")
  endif()
  foreach(attempt ${attempts})
    foreach(screen 1024x768 2560x1080)
      cheese_test(${name}_${attempt}_${screen} ${screen} "${body_${attempt}}")
    endforeach()
  endforeach()
endforeach()
