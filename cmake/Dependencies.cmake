# The libraries the project builds on, each checked at configure time for the oldest
# version whose functions the code calls, so a machine with an older one stops here
# with one line naming what to install instead of failing halfway through the build.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)

# halvern_require_version(MODULE MINIMUM DEBIAN_PACKAGE WHY): MODULE is a pkg-config name.
function(halvern_require_version module minimum package why)
  pkg_check_modules(_halvern_found_${module} QUIET "${module}")
  set(version "${_halvern_found_${module}_VERSION}")
  if(NOT _halvern_found_${module}_FOUND)
    message(FATAL_ERROR "${module} ${minimum} or newer is needed (${why}) and was not found: "
                        "install Debian's ${package} (scripts/install-deps.sh does).")
  endif()
  if(version VERSION_LESS minimum)
    message(FATAL_ERROR "${module} ${version} is too old: the project needs ${minimum} or newer (${why}). "
                        "Install a newer ${package} (Debian 12 has one).")
  endif()
  message(STATUS "${module} ${version} (${minimum} or newer needed)")
endfunction()

# RapidJSON is headers only; its version is in rapidjson/rapidjson.h.
function(halvern_require_rapidjson minimum)
  find_path(HALVERN_RAPIDJSON_INCLUDE rapidjson/rapidjson.h)
  if(NOT HALVERN_RAPIDJSON_INCLUDE)
    message(FATAL_ERROR "RapidJSON ${minimum} or newer is needed (every JSON file the game reads) and was not "
                        "found: install Debian's rapidjson-dev (scripts/install-deps.sh does).")
  endif()
  file(STRINGS "${HALVERN_RAPIDJSON_INCLUDE}/rapidjson/rapidjson.h" parts
       REGEX "^#define RAPIDJSON_(MAJOR|MINOR|PATCH)_VERSION [0-9]+")
  string(REGEX REPLACE "[^;]*_VERSION ([0-9]+)" "\\1" parts "${parts}")
  list(JOIN parts "." version)
  if(version VERSION_LESS minimum)
    message(FATAL_ERROR "RapidJSON ${version} is too old: the project needs ${minimum} or newer. "
                        "Install a newer rapidjson-dev.")
  endif()
  message(STATUS "RapidJSON ${version} (${minimum} or newer needed)")
endfunction()

# What the game itself needs.
function(halvern_require_game_libraries)
  halvern_require_version(sdl2 2.0.18 libsdl2-dev "SDL_RenderGeometry draws every picture")
  halvern_require_version(SDL2_image 2.0.2 libsdl2-image-dev "PNG reading and writing")
  halvern_require_version(SDL2_ttf 2.0.12 libsdl2-ttf-dev "the labels' text")
  halvern_require_version(SDL2_mixer 2.0.2 libsdl2-mixer-dev "sound and music, OGG decoding")
  halvern_require_version(sqlite3 3.24.0 libsqlite3-dev "the settings store's upsert")
  halvern_require_rapidjson(1.1.0)
endfunction()
