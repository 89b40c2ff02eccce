# Fails when a file includes what its room may not: cmake -DROOT=<repo> -DTABLE=<rooms.txt> -P CheckRooms.cmake
#
# TABLE has one line per engine room, "room: rooms it may include" ("root" is the composition root,
# the files at the top of engine/). Checked, in engine/ and game/ (and in app/, tests/ and bench/, which
# may include everything, only the private headers):
#   - "engine/<room>/..." only from the room itself, a room it lists, the root or the game;
#   - "engine/<room>/detail/..." only from inside that room;
#   - the root's own headers ("engine/<name>.h") and "game/..." never from a room;
#   - a third-party library's headers only in the room that wraps it: its .cpp files and its private
#     detail/ headers (which no other room sees), never its public headers.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT TABLE)
  message(FATAL_ERROR "CheckRooms.cmake needs -DROOT=<repository> and -DTABLE=<room table>.")
endif()

file(STRINGS ${TABLE} table_lines)
set(rooms "")
foreach(line ${table_lines})
  if(line MATCHES "^([a-z]+):(.*)$")
    set(room ${CMAKE_MATCH_1})
    string(STRIP "${CMAKE_MATCH_2}" deps)
    string(REPLACE " " ";" deps "${deps}")
    set(allowed_${room} ${deps})
    list(APPEND rooms ${room})
  endif()
endforeach()

# Header prefixes of each wrapped library, by the room that wraps it.
set(third_party_physics "^(btBullet|BulletCollision/|BulletDynamics/|LinearMath/|bullet/)")
set(third_party_net "^curl/")
set(third_party_storage "^(sqlite3\\.h|openssl/|nlohmann/)")
set(third_party_render "^(stb/|stb_|zlib\\.h|GL/|GLES[0-9]*/|EGL/|KHR/|SDL2/|SDL\\.h|ft2build\\.h|freetype/)")
set(wrapping_rooms physics net storage render)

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
        endif()
      endif()
    elseif(owner STREQUAL "outside")
      # Tests and benchmarks may use any library (a benchmark's baseline steps Bullet directly).
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(path ${CMAKE_MATCH_1})
      foreach(wrapper ${wrapping_rooms})
        if(path MATCHES "${third_party_${wrapper}}")
          if(NOT owner STREQUAL wrapper)
            list(APPEND problems "${file}: includes <${path}>, which only engine/${wrapper} may use")
          elseif(NOT file MATCHES "\\.cpp$" AND NOT file MATCHES "^engine/${wrapper}/detail/")
            list(APPEND problems "${file}: includes <${path}> in a header, but it belongs in the room's .cpp files or detail/ headers")
          endif()
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "The room table is breached (${count}):\n  ${text}")
endif()
