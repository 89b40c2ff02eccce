# Fails when a file includes what its room may not: cmake -DROOT=<repo> -DTABLE=<rooms.txt> -P CheckRooms.cmake
#
# TABLE has one line per engine room, "room: rooms it may include" ("root" is the composition root,
# the files at the top of engine/), and one line per game room, "game/room: what it may include"
# (a game room is a folder under game/, or two levels deep like services/ads; each entry is another
# game room, "*" for every game room but tools, or one header of another room, such as
# "services/ads/SDKManager.h", for a service a room further down may call). Checked, in engine/ and
# game/ (and in app/, tests/ and bench/, which may include everything, only the private headers):
#   - "engine/<room>/..." only from the room itself, a room it lists, the root or the game;
#   - "engine/<room>/detail/..." only from inside that room;
#   - the root's own headers ("engine/<name>.h") and "game/..." never from a room;
#   - "game/<room>/..." only from the room itself, a game room whose line allows it, or the files at
#     the top of game/ (the game's composition root, which registers every room);
#   - a third-party library's headers only in the room that wraps it (SDL2: render for the window,
#     audio for the sound device): its .cpp files and its private detail/ headers (which no other
#     room sees), never its public headers.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT TABLE)
  message(FATAL_ERROR "CheckRooms.cmake needs -DROOT=<repository> and -DTABLE=<room table>.")
endif()

file(STRINGS ${TABLE} table_lines)
set(rooms "")
set(game_rooms "")
# Engine rooms land in `rooms` and allowed_<room>, game rooms in `game_rooms` and game_allowed_<room>.
foreach(line ${table_lines})
  if(line MATCHES "^(game/)?([a-z/]+):(.*)$")
    set(room ${CMAKE_MATCH_2})
    string(STRIP "${CMAKE_MATCH_3}" deps)
    string(REPLACE " " ";" deps "${deps}")
    if(CMAKE_MATCH_1)
      set(game_allowed_${room} ${deps})
      list(APPEND game_rooms ${room})
    else()
      set(allowed_${room} ${deps})
      list(APPEND rooms ${room})
    endif()
  endif()
endforeach()

# The game room a path under game/ belongs to ("" for the files at the top of game/), the deepest
# room of the table that holds it; "?" for a folder the table does not list.
function(game_room_of path out)
  string(REGEX REPLACE "^game/" "" rest "${path}")
  if(NOT rest MATCHES "/")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(found "?")
  foreach(room ${game_rooms})
    if(rest MATCHES "^${room}/")
      string(LENGTH "${room}" len)
      string(LENGTH "${found}" best)
      if(found STREQUAL "?" OR len GREATER best)
        set(found ${room})
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# True in `out` when game room `owner` may include `path`, a header of game room `target`.
function(game_may_include owner target path out)
  set(ok FALSE)
  string(REGEX REPLACE "^game/" "" header "${path}")
  foreach(entry ${game_allowed_${owner}})
    if(entry STREQUAL target OR entry STREQUAL header OR (entry STREQUAL "*" AND NOT target STREQUAL "tools"))
      set(ok TRUE)
    endif()
  endforeach()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

# Header prefixes of each wrapped library, by the room that wraps it.
set(third_party_physics "^(btBullet|BulletCollision/|BulletDynamics/|LinearMath/|bullet/)")
set(third_party_net "^curl/")
set(third_party_storage "^(sqlite3\\.h|openssl/|nlohmann/)")
set(third_party_render "^(stb/|stb_|zlib\.h|GL/|GLES[0-9]*/|EGL/|KHR/|SDL2/|SDL\.h|ft2build\.h|freetype/)")
set(third_party_audio "^(SDL2/|SDL\.h)")
set(wrapping_rooms physics net storage render audio)

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/engine/*.inl
  ${ROOT}/game/*.h ${ROOT}/game/*.cpp ${ROOT}/game/*.inl
  ${ROOT}/app/*.h ${ROOT}/app/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp)

set(problems "")
foreach(file ${files})
  if(file MATCHES "^engine/([A-Za-z0-9_]+)/")
    set(owner ${CMAKE_MATCH_1})
  elseif(file MATCHES "^engine/")
    set(owner root)
  elseif(file MATCHES "^game/")
    set(owner game)
    game_room_of(${file} game_owner)
    if(game_owner STREQUAL "?")
      list(APPEND problems "${file}: its folder is not a game room of the room table")
      continue()
    endif()
  else()
    # app, tests and bench may include everything but a room's private headers.
    set(owner outside)
  endif()
  if(NOT owner STREQUAL "game" AND NOT owner STREQUAL "outside" AND NOT owner IN_LIST rooms)
    list(APPEND problems "${file}: engine/${owner} is not in the room table")
    continue()
  endif()

  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(path ${CMAKE_MATCH_1})
      if(path MATCHES "^engine/([A-Za-z0-9_]+)/")
        set(target ${CMAKE_MATCH_1})
        if(path MATCHES "^engine/[A-Za-z0-9_]+/detail/" AND NOT owner STREQUAL target)
          list(APPEND problems "${file}: includes ${path}, private to engine/${target}")
        elseif(NOT owner STREQUAL target AND NOT owner MATCHES "^(root|game|outside)$"
               AND NOT target IN_LIST allowed_${owner})
          string(REPLACE ";" ", " may "${allowed_${owner}}")
          list(APPEND problems "${file}: includes ${path}, but engine/${owner} may include only: ${may}")
        endif()
      elseif(path MATCHES "^engine/[^/]+$")
        if(NOT owner MATCHES "^(root|game|outside)$")
          list(APPEND problems "${file}: includes ${path}, the composition root, which no room may include")
        endif()
      elseif(path MATCHES "^game/")
        if(NOT owner MATCHES "^(game|outside)$")
          list(APPEND problems "${file}: includes ${path}, but the engine never includes the game")
        elseif(owner STREQUAL "game" AND NOT game_owner STREQUAL "")
          game_room_of(${path} target)
          if(NOT target STREQUAL "" AND NOT target STREQUAL "?" AND NOT target STREQUAL game_owner)
            game_may_include(${game_owner} ${target} ${path} ok)
            if(NOT ok)
              string(REPLACE ";" ", " may "${game_allowed_${game_owner}}")
              if(may STREQUAL "")
                set(may "no other game room")
              endif()
              list(APPEND problems "${file}: includes ${path}, but game/${game_owner} may include only: ${may}")
            endif()
          endif()
        endif()
      endif()
    elseif(owner STREQUAL "outside")
      # Tests and benchmarks may use any library (a benchmark's baseline steps Bullet directly).
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(path ${CMAKE_MATCH_1})
      set(wrappers "")
      foreach(wrapper ${wrapping_rooms})
        if(path MATCHES "${third_party_${wrapper}}")
          list(APPEND wrappers ${wrapper})
        endif()
      endforeach()
      if(wrappers)
        if(NOT owner IN_LIST wrappers)
          string(REPLACE ";" " or engine/" who "${wrappers}")
          list(APPEND problems "${file}: includes <${path}>, which only engine/${who} may use")
        elseif(NOT file MATCHES "\\.cpp$" AND NOT file MATCHES "^engine/${owner}/detail/")
          list(APPEND problems "${file}: includes <${path}> in a header, but it belongs in the room's .cpp files or detail/ headers")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "The room table is breached (${count}):\n  ${text}")
endif()
