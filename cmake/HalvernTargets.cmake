# Shared settings for the project's own targets.

option(HALVERN_WERROR "Treat warnings in the project's own code as errors (on in scripts/test)" OFF)

# Strict warnings on our code only; third-party headers come in as SYSTEM includes.
# Two warnings are switched off because they fire on code that is right:
# - GCC 12 reports false -Wrestrict overlaps inside std::string at -O3;
# - clang's -Wambiguous-reversed-operator fires on RapidJSON 1.1.0's own iterator
#   comparisons under C++20, which our code cannot change.
function(halvern_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
    $<$<CXX_COMPILER_ID:Clang>:-Wno-ambiguous-reversed-operator>)
  if(HALVERN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# halvern_library(NAME SOURCES ... [DEPS ...] [SYSTEM_DEPS ...])
# A static library. Code includes headers by their path in the repository
# ("engine/core/Node.h"), but the repository root is no include directory: each
# library's folder is reachable only through an include root of its own in the build
# tree (build/include/NAME/engine/core, a link to engine/core), which it hands to the
# targets that link it. So a target sees the headers of itself and of what it links,
# and an include of a floor above it does not compile.
function(halvern_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT IS_SYMLINK "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC "${root}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  halvern_strict(${name})
endfunction()

# halvern_test(NAME SOURCES ... [DEPS ...] [PROPERTIES ...])
# A GoogleTest executable registered with CTest, one CTest entry per test case;
# PROPERTIES are CTest properties of every entry (e.g. RUN_SERIAL TRUE).
function(halvern_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # TestProcess.cpp: dummy SDL drivers unless a test asks otherwise, and the leak
  # checker's list of third-party leaks.
  add_executable(${name} ${ARG_SOURCES} "${CMAKE_SOURCE_DIR}/tests/fixtures/TestProcess.cpp")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_definitions(${name} PRIVATE
    HALVERN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    HALVERN_RES_DIR="${HALVERN_RES_DIR}")
  halvern_strict(${name})
  if(ARG_PROPERTIES)
    set(properties PROPERTIES ${ARG_PROPERTIES})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" ${properties})
endfunction()
