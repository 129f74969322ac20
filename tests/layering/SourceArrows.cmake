# cmake -DSOURCES=dir [-DEXPECT=regex] -P SourceArrows.cmake
# Reads every #include of the .h and .cpp files under SOURCES (laid out as src/ is, one folder a
# library) and checks it against the arrows of the design. The include trees of the build refuse a
# header a library may not see; this also finds what they cannot: a path from the file's own place
# ("../../world/X.h"), which the compiler resolves beside the file whatever the library links.
# Without EXPECT, any finding fails; with it, the check passes only when it finds something and
# all it finds matches EXPECT (the check checked, on the files of tests/layering/misplaced/).

# forbid(FROM TO EXCEPT WHY): a file whose path under SOURCES matches FROM may not include a header
# whose path matches TO, unless that path matches EXCEPT (empty: no exception).
set(rule_count 0)
macro(forbid from to except why)
  math(EXPR rule_count "${rule_count} + 1")
  set(rule_${rule_count}_from "${from}")
  set(rule_${rule_count}_to "${to}")
  set(rule_${rule_count}_except "${except}")
  set(rule_${rule_count}_why "${why}")
endmacro()

set(scene_folders "(playflow|rider|world|frontend|screens|audio|ads|content|assets|scenes)/")
set(game "(${scene_folders}|app/)")
forbid("^platform/" "^${game}" "" "the engine never includes game code")
forbid("^platform/physics/" "^platform/render/" "" "physics never includes render")
forbid("^platform/render/" "^platform/physics/" "" "render never includes physics")
forbid("^platform/core/" "^[a-z_]+/" "^platform/core/" "core, at the bottom, includes only itself")
forbid("^platform/mesh/" "^[a-z_]+/" "^platform/(core|mesh)/" "mesh includes only core")
forbid("^${scene_folders}" "^platform/(render/gl|audio/sdl|input/sdl)/" "" "the window's backends are app's alone")
forbid("^platform/" "^platform/(render/gl|audio/sdl|input/sdl)/" "^platform/(render/gl|audio/sdl|input/sdl)/"
       "the engine's folders never include the window's backends")
forbid("^app/(host|scenario|bot)/" "^platform/(render/gl|audio/sdl|input/sdl)/" ""
       "of the program, only the player and the browser glue include the window's backends")
forbid("^${scene_folders}" "^app/" "" "the game's folders never include the program's")

get_filename_component(SOURCES "${SOURCES}" ABSOLUTE)
file(GLOB_RECURSE files RELATIVE ${SOURCES} ${SOURCES}/*.h ${SOURCES}/*.cpp)
if(NOT files)
  message(FATAL_ERROR "no sources under ${SOURCES}")
endif()
set(findings "")
foreach(file IN LISTS files)
  file(STRINGS ${SOURCES}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(header MATCHES "(^|/)\\.\\.?/")
      string(APPEND findings "${file}: \"${header}\": includes by a path from its own place\n")
      continue()
    endif()
    foreach(i RANGE 1 ${rule_count})
      if(file MATCHES "${rule_${i}_from}" AND header MATCHES "${rule_${i}_to}")
        if(rule_${i}_except STREQUAL "" OR NOT header MATCHES "${rule_${i}_except}")
          string(APPEND findings "${file}: \"${header}\": ${rule_${i}_why}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(DEFINED EXPECT)
  if(findings STREQUAL "")
    message(FATAL_ERROR "the check found nothing in ${SOURCES}")
  endif()
  string(REGEX REPLACE "\n$" "" found "${findings}")
  string(REPLACE "\n" ";" found "${found}")
  foreach(f IN LISTS found)
    if(NOT f MATCHES "${EXPECT}")
      message(FATAL_ERROR "the check found what it should not have:\n${f}")
    endif()
  endforeach()
  message(STATUS "found, as meant:\n${findings}")
elseif(NOT findings STREQUAL "")
  message(FATAL_ERROR "includes across the arrows of the design:\n${findings}")
endif()
