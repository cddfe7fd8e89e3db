# The settings store and its key names are the player's progress's own: besides the
# toolkit that holds the store and the owner itself (game/core/Progress.cpp), only the
# tests of the toolkit and of the stored format may include them.
file(GLOB_RECURSE sources RELATIVE "${ROOT}"
  "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/game/*.h" "${ROOT}/game/*.cpp"
  "${ROOT}/hosts/*.h" "${ROOT}/hosts/*.cpp" "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp"
  "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp" "${ROOT}/fuzz/*.h" "${ROOT}/fuzz/*.cpp")
set(allowed
  "^game/toolkit/" "^game/core/Progress\\.cpp$" "^game/core/GameKeys\\.(h|cpp)$" "^tests/toolkit/"
  "^tests/app/StoredFormTest\\.cpp$")
set(found "")
foreach(source IN LISTS sources)
  set(ok FALSE)
  foreach(pattern IN LISTS allowed)
    if(source MATCHES "${pattern}")
      set(ok TRUE)
    endif()
  endforeach()
  if(NOT ok)
    file(STRINGS "${ROOT}/${source}" includes REGEX "#include \"game/(toolkit/VXUserDefault|core/GameKeys)\\.h\"")
    if(includes)
      string(APPEND found "  ${source}\n")
    endif()
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "These reach the settings store or its keys past Progress:\n${found}")
endif()
