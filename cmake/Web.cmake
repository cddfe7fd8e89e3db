# The browser's build (scripts/web): emscripten's toolchain, the libraries built for
# wasm by hosts/web/build-libraries.sh in HALVERN_WEB_PREFIX, and the folders the
# browser runs. What it cannot run is left out here: the balance run (it forks
# processes), the Android bridge, the tools, the asset pipeline (res/ comes from the
# native build), the tests and the benchmarks.
set(HALVERN_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the web")
if(NOT IS_DIRECTORY "${HALVERN_WEB_PREFIX}/lib")
  message(FATAL_ERROR "HALVERN_WEB_PREFIX must name the web libraries' prefix (scripts/web builds it)")
endif()
list(APPEND CMAKE_PREFIX_PATH "${HALVERN_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${HALVERN_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${HALVERN_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# RapidJSON and SQLite's header, which emscripten's sysroot does not see in /usr/include.
include_directories(SYSTEM "${HALVERN_WEB_PREFIX}/include")

# The floating-point number texts its C++ library lacks.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/hosts/web/FloatCharconv.h")

# No threads: pictures and sounds decode on the main thread, in slices.
set(HALVERN_THREADS OFF CACHE BOOL "" FORCE)
# The data folder is copied to the browser's storage between frames: the store keeps
# one file there.
set(HALVERN_STORE_JOURNAL_MODE "DELETE" CACHE STRING "" FORCE)

# The static installs name their targets -static; the engine links the plain names.
# emscripten's sysroot holds a config of its own SDL port, which would download it.
set(SDL2_DIR "${HALVERN_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
find_package(SDL2 REQUIRED)
foreach(lib SDL2_image SDL2_ttf)
  find_package(${lib} REQUIRED)
  set_target_properties(${lib}::${lib}-static PROPERTIES IMPORTED_GLOBAL TRUE)
  add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
endforeach()

set(HALVERN_FOLDERS
  engine/core engine/files engine/skeleton engine/render engine/audio engine/app
  game/toolkit game/tuning game/core game/widgets game/checkpoints game/sound game/shop game/athlete
  game/track game/themes game/gameplay
  game/hud game/gifts game/screens game/wardrobe
  game/app
  hosts/desktop/services)

# The unit tests of the engine and the game, compiled to wasm and run under node with
# the machine's files (scripts/web --unit-tests), in a build of their own: the test
# folders that start no process and need no window.
option(HALVERN_WEB_UNIT_TESTS "Build the unit tests for node instead of the game's site" OFF)
if(HALVERN_WEB_UNIT_TESTS)
  set(HALVERN_TEST_FOLDERS
    core files skeleton render toolkit widgets checkpoints sound shop athlete track themes
    gameplay hud gifts screens wardrobe playerfiles desktop_services)
  list(APPEND HALVERN_FOLDERS tests)
  add_link_options(-sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/hosts/web/library-functions.txt")
else()
  list(APPEND HALVERN_FOLDERS hosts/web)
endif()
