# Helpers shared by every source and test folder.

include(${CMAKE_CURRENT_LIST_DIR}/kvo_unity.cmake)

# kvo_library(<folder> [DEPS <libs>...]): one static library per source folder,
# made of every .cpp file of the folder (sub-folders included).
function(kvo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(kvo_${name} STATIC ${sources})
  target_include_directories(kvo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kvo_${name} PUBLIC ${ARG_DEPS})
  kvo_unity(kvo_${name})
  if(TARGET kvo_std_headers)
    target_precompile_headers(kvo_${name} REUSE_FROM kvo_std_headers)
  endif()
endfunction()

# kvo_std_headers(): in the test build (KVO_UNITY_BUILD), one precompiled
# header of the standard headers most sources include, made once and reused
# by every library, instead of parsing them again for each unity source and
# each file compiled alone. The libraries share the build's compile options,
# as the reuse needs; the definitions that differ between them
# (KVO_VERSION_TEXT, KVO_LECTEUR_DONNEES) are not used by these headers.
function(kvo_std_headers)
  if(NOT KVO_UNITY_BUILD)
    return()
  endif()
  add_library(kvo_std_headers OBJECT ${PROJECT_SOURCE_DIR}/cmake/std_headers.cpp)
  target_precompile_headers(kvo_std_headers PRIVATE
    <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <limits> <memory> <optional> <span>
    <string> <string_view> <utility> <vector>)
endfunction()

# kvo_tests(<folder> [OWN_NEW] [DEPS <libs>...] [ALONE <suites>...]): one
# GoogleTest program per test folder, made of every .cpp file of the folder,
# registered with CTest, KVO_SUITES_PER_TEST suites to a CTest test, each in
# one process (cmake/kvo_suites.cmake). ALONE: the long suites of the
# program, each a CTest test of its own, started first.
# OWN_NEW: the program replaces the global operator new (to count or refuse
# allocations), so it keeps the sanitizers' shared runtimes, whose own
# operator new its replacement overrides.
# UNSANITIZED <folders>...: the program runs the real program (built with
# the sanitizers) and checks its files, and links only the libraries of the
# folders given for its own helpers: under the sanitizers it is built
# without them (kvo_unsanitized_libraries), so that each of its processes,
# one per data-file case, starts in a hundredth of a second instead of half
# a second; the program it runs keeps every sanitizer.
set(KVO_SUITES_PER_TEST 8 CACHE STRING "Test suites run by one CTest test (one process) of a test program")
function(kvo_tests name)
  cmake_parse_arguments(ARG "OWN_NEW" "" "DEPS;ALONE;UNSANITIZED" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_UNSANITIZED AND KVO_SANITIZE)
    kvo_unsanitized_libraries(libraries plain "-Og;-g0" ${ARG_UNSANITIZED})
    add_executable(${name}_tests ${sources} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
    kvo_test_options(${name}_tests)
    target_link_libraries(${name}_tests PRIVATE ${libraries})
    kvo_without_sanitizers(${name}_tests -O0 -g0)
    target_precompile_headers(${name}_tests PRIVATE <gtest/gtest.h> <string> <vector>)
    kvo_unity(${name}_tests ${KVO_UNITY_TEST_BATCH})
    list(JOIN ARG_ALONE "," alone)
    kvo_register_suites(${name} "" "" "${alone}" ${KVO_SUITES_PER_TEST})
    return()
  elseif(ARG_UNSANITIZED)
    list(TRANSFORM ARG_UNSANITIZED PREPEND kvo_ OUTPUT_VARIABLE libraries)
    list(APPEND ARG_DEPS ${libraries})
  endif()
  add_executable(${name}_tests ${sources} $<TARGET_OBJECTS:kvo_test_main>)
  kvo_test_options(${name}_tests)
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS})
  # Each suite is a process of its own, and each data-file case too: linked
  # as the program is under the sanitizers (at a fixed address, their
  # runtimes inside), a test program starts in a third less processor time.
  if(KVO_LINKER_SANS_PIE AND NOT ARG_OWN_NEW)
    target_link_options(${name}_tests PRIVATE -no-pie -static-libasan -static-libubsan)
  endif()
  # The test framework's header is parsed once for every program, not once
  # per file: the main program's precompiled header serves them all.
  target_precompile_headers(${name}_tests REUSE_FROM kvo_test_main)
  kvo_unity(${name}_tests ${KVO_UNITY_TEST_BATCH})
  list(JOIN ARG_ALONE "," alone)
  kvo_register_suites(${name} "" "" "${alone}" ${KVO_SUITES_PER_TEST})
endfunction()

# The options of every test source. Under the sanitizers the test code
# itself is compiled without optimisation: its large tables of cases take
# twice as long to compile at -O1, while the program's code under test (the
# libraries) keeps the build's own level.
function(kvo_test_options target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE GTest::gtest)
  if(KVO_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  target_compile_definitions(${target} PRIVATE
    KVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    KVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# kvo_test_main(): the main program of the test programs, compiled once, with
# the test framework's precompiled header that every test program reuses
# (a header built once, instead of once per program: the definitions that
# differ between programs, such as KVO_EXE, are not used in it).
function(kvo_test_main)
  add_library(kvo_test_main OBJECT ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  kvo_test_options(kvo_test_main)
  target_precompile_headers(kvo_test_main PRIVATE <gtest/gtest.h> <string> <vector>)
endfunction()

# kvo_register_suites(<name> <labels> [<cost> [<alone> [<group>]]]): the
# CTest tests of the suites of the program <name>_tests, listed once the
# program is built, with the labels and, when given, the cost (CTest starts
# the costlier tests first): the suites of <alone> (separated by commas)
# each in a test of its own, the others <group> to a test (default 1).
function(kvo_register_suites name labels)
  # ARGV<n> past ARGC is not this call's own (a caller's may show through).
  set(cost "")
  set(alone "")
  set(group "")
  if(ARGC GREATER 2)
    set(cost "${ARGV2}")
  endif()
  if(ARGC GREATER 3)
    set(alone "${ARGV3}")
  endif()
  if(ARGC GREATER 4)
    set(group "${ARGV4}")
  endif()
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name}_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${name}_tests> -DOUT=${suites}
            -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR} -DPREFIX=${name} -DLABELS=${labels} -DCOST=${cost}
            -DALONE=${alone} -DGROUP=${group}
            -P ${PROJECT_SOURCE_DIR}/cmake/kvo_suites.cmake
    BYPRODUCTS ${suites} VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${suites}\")\n  include(\"${suites}\")\nelse()\n"
    "  add_test(${name}_NOT_BUILT ${name}_tests_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# kvo_optimised_test_sources(<files>...): test sources of the current folder
# whose own computations are heavy (exact integrations, exhaustive sweeps)
# keep the build's optimisation under the sanitizers, outside the
# precompiled header, which is built without it (a program of the large
# sweeps compiles them at its own level).
function(kvo_optimised_test_sources)
  if(KVO_SANITIZE)
    set_source_files_properties(${ARGN} PROPERTIES
      COMPILE_OPTIONS $<$<NOT:$<BOOL:$<TARGET_PROPERTY:KVO_SWEEPS>>>:-O1> SKIP_PRECOMPILE_HEADERS ON
      SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# kvo_sweeps_tests(<name> LIBRARIES <folders>... SOURCES <files>...): a test
# program of the large sweeps of some test sources, optimised, which under
# the sanitizers is compiled and linked without them, with its own copies of
# the libraries of the folders given (in the order of the layers). The
# sources see KVO_LARGE_SWEEPS: the sanitizer build runs their small sets,
# this program their large ones. Its CTest tests carry the label "sweeps".
function(kvo_sweeps_tests name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;SOURCES" ${ARGN})
  kvo_unsanitized_libraries(libraries sweeps "-O2;-g0" ${ARG_LIBRARIES})
  add_executable(${name}_tests ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${libraries} GTest::gtest)
  target_compile_definitions(${name}_tests PRIVATE KVO_LARGE_SWEEPS
    KVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data" KVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name}_tests PROPERTIES KVO_SWEEPS ON)
  if(KVO_SANITIZE)
    kvo_without_sanitizers(${name}_tests)
  endif()
  # The large sweeps are the longest tests: started first, they run beside
  # the many short ones instead of after them.
  kvo_register_suites(${name} sweeps 100)
endfunction()

# kvo_unsanitized_libraries(<variable> <kind> <options> <folders>...): the
# libraries of the folders given (in the order of the layers), in
# <variable>; under the sanitizers, their copies without them, named
# kvo_<folder>_<kind>, compiled with the options given (a list), made once
# from the same sources.
function(kvo_unsanitized_libraries variable kind options)
  set(libraries "")
  foreach(folder IN LISTS ARGN)
    if(KVO_SANITIZE)
      # The library again, from the same sources, without the sanitizers.
      set(copy kvo_${folder}_${kind})
      if(NOT TARGET ${copy})
        get_target_property(sources kvo_${folder} SOURCES)
        get_target_property(source_dir kvo_${folder} SOURCE_DIR)
        list(TRANSFORM sources PREPEND ${source_dir}/ REGEX "^[^/]")
        add_library(${copy} STATIC ${sources})
        target_include_directories(${copy} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        get_target_property(definitions kvo_${folder} INTERFACE_COMPILE_DEFINITIONS)
        if(definitions)
          target_compile_definitions(${copy} PUBLIC ${definitions})
        endif()
        target_link_libraries(${copy} PUBLIC ${libraries})
        kvo_without_sanitizers(${copy} ${options})
        kvo_unity(${copy})
      endif()
      list(APPEND libraries ${copy})
    else()
      list(APPEND libraries kvo_${folder})
    endif()
  endforeach()
  set(${variable} ${libraries} PARENT_SCOPE)
endfunction()

# kvo_without_sanitizers(<target> [<options>...]): the target's own compile
# and link options without the sanitizers' (taken from its folder), then the
# options given; by default optimised as a release build is, without
# debugging information.
function(kvo_without_sanitizers target)
  set(level ${ARGN})
  if(NOT level)
    set(level -O2 -g0)
  endif()
  foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options ${target} ${property})
    if(options)
      list(FILTER options EXCLUDE REGEX "sanitize")
      set_property(TARGET ${target} PROPERTY ${property} ${options})
    endif()
  endforeach()
  target_compile_options(${target} PRIVATE ${level})
endfunction()
