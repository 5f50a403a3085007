# Helpers shared by every folder's CMakeLists: warnings, sanitizers,
# source globbing, resource scripts and tests.

# kestrav_target_options(target [TEST]): warnings, include root, sanitizers.
# A TEST program's own sources are compiled with AddressSanitizer only: the
# code they test keeps both sanitizers, both runtimes are linked, and the
# undefined-behaviour checks of GoogleTest's expanded assertions cost a
# fifth of a test object's compile time while checking only the tests.
function(kestrav_target_options target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # g++ 12 reports false overlaps and overflows inside std::string's own
  # copies at -O2 (a known fault of that release); every hit so far was in
  # <string>, from concatenations like "x" + std::to_string(n).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  if(KESTRAV_SANITIZE AND ARG_TEST)
    target_compile_options(${target} PRIVATE -fsanitize=address -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(KESTRAV_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# kestrav_library(name SHARED|STATIC DIRS dir... [LIBS lib...])
# Every .cpp below the given folders (relative to the current one) is a source,
# so adding a file needs no edit here.
function(kestrav_library name kind)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} ${kind} ${sources})
  kestrav_target_options(${name})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/StandardHeaders.h)
  # clang links the sanitizer runtime into the fuzz programs only, so in the
  # fuzz build a shared library leaves its sanitizer symbols to the program.
  if(kind STREQUAL "SHARED" AND NOT KESTRAV_FUZZ)
    # Every symbol a shared library uses must come from itself or from a library
    # it names: a call into a higher layer fails the link instead of waiting for
    # the program to supply it at load time.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
  if(ARG_PRIVATE_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LIBS})
  endif()
endfunction()

# kestrav_resources(target script.rc): compiles a resource script into C++
# tables with tools/rc and builds them into the target.
function(kestrav_resources target script)
  get_filename_component(base ${script} NAME_WE)
  get_filename_component(abs ${script} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${base}_rc.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND krc --module ${base} -I ${CMAKE_SOURCE_DIR} --depfile ${out}.d -o ${out} ${abs}
    DEPENDS krc ${abs}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${base}.rc"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

# kestrav_test_shards(program SHARDS n): registers a GoogleTest program with
# CTest as n entries, program_1of<n> .. program_<n>of<n>, each running every
# n-th case in one process (GoogleTest's sharding). A process per case cost
# more to start under the sanitizers than most cases take to run; a failing
# shard's output still names its failing cases. One case runs alone with
# --gtest_filter (tests/README.md).
function(kestrav_test_shards name)
  cmake_parse_arguments(ARG "" "SHARDS" "" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(test ${name}_${number}of${ARG_SHARDS})
    add_test(NAME ${test} COMMAND ${name} --gtest_color=no)
    # LOCPATH: the locales compiled into the build for the tests (tests/CMakeLists.txt).
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index};KESTRAV_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;LOCPATH=${KESTRAV_TEST_LOCPATH}")
  endforeach()
endfunction()

# kestrav_test(name DIRS dir... [EXCLUDE dir...] LIBS lib... [SHARDS n]): one
# GoogleTest program for the sources below the given folders (less those below
# the excluded ones, which have a program of their own), registered with CTest
# in n shards. GoogleTest's header is most of what a test source parses, so
# every program precompiles it once, with the standard headers.
function(kestrav_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "DIRS;EXCLUDE;LIBS;RESOURCES" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  add_executable(${name} ${sources})
  kestrav_target_options(${name} TEST)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gmock)
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/StandardHeaders.h <gtest/gtest.h>)
  foreach(rc ${ARG_RESOURCES})
    kestrav_resources(${name} ${rc})
  endforeach()
  kestrav_test_shards(${name} SHARDS ${ARG_SHARDS})
endfunction()
