# Runs the room check on small trees built from the real room table, one include per case, and fails
# when the check passes an include it must reject or rejects one it must pass:
#   cmake -DCHECK=<CheckRooms.cmake> -DTABLE=<rooms.txt> -DWORK=<scratch folder> -P GameRoomsTest.cmake

cmake_minimum_required(VERSION 3.25)

# file|included header|expected ("pass", or a piece of the breach message)
set(cases
  "game/core/Probe.cpp|game/tools/Player.h|game/core may include only"
  "game/core/Probe.h|game/levels/CarParkGameRule.h|game/core may include only"
  "game/core/Probe.cpp|game/core/Main.h|pass"
  "game/core/Probe.cpp|game/services/ads/SDKManager.h|pass"
  "game/levels/Probe.cpp|game/core/Main.h|pass"
  "game/levels/Probe.cpp|game/tools/Player.h|game/levels may include only"
  "game/catalogue/Probe.cpp|game/tools/Player.h|game/catalogue may include only"
  "game/promotion/Probe.cpp|game/services/ads/SDKManager.h|game/promotion may include only"
  "game/services/ads/Probe.cpp|game/promotion/PromotMoreGamesList.h|pass"
  "game/tools/Probe.cpp|game/levels/CarParkGameRule.h|pass"
  "game/RegisterTypes.cpp|game/tools/RegisterTypes.h|pass"
  "game/nowhere/Probe.cpp|game/core/Main.h|not a game room"
  "engine/core/Probe.cpp|game/core/Main.h|the engine never includes the game")

set(failures "")
set(index 0)
foreach(entry ${cases})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 file)
  list(GET fields 1 header)
  list(GET fields 2 expected)
  math(EXPR index "${index} + 1")
  set(root ${WORK}/case${index})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/${file} "#include \"${header}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DTABLE=${TABLE} -P ${CHECK}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "pass")
    if(NOT code EQUAL 0)
      list(APPEND failures "${file} including ${header} should pass, but: ${out}")
    endif()
  elseif(code EQUAL 0)
    list(APPEND failures "${file} including ${header} should fail, but passed")
  else()
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND failures "${file} including ${header} should fail with \"${expected}\", but said: ${out}")
    endif()
  endif()
  file(REMOVE_RECURSE ${root})
endforeach()

if(failures)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "The room check misjudged:\n  ${text}")
endif()
