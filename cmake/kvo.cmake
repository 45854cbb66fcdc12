# Helpers shared by every source and test folder.

# kvo_library(<folder> [DEPS <libs>...]): one static library per source folder,
# made of every .cpp file of the folder (sub-folders included).
function(kvo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(kvo_${name} STATIC ${sources})
  target_include_directories(kvo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kvo_${name} PUBLIC ${ARG_DEPS})
endfunction()

# kvo_tests(<folder> [DEPS <libs>...]): one GoogleTest program per test folder,
# made of every .cpp file of the folder, registered with CTest.
function(kvo_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name}_tests ${sources} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest)
  # The test framework's header is parsed once per program, not once per file.
  target_precompile_headers(${name}_tests PRIVATE <gtest/gtest.h> <string> <vector>)
  # Under the sanitizers the test code itself is compiled without optimisation:
  # its large tables of cases take twice as long to compile at -O1, while the
  # program's code under test (the libraries) keeps the build's own level.
  if(KVO_SANITIZE)
    target_compile_options(${name}_tests PRIVATE -O0)
  endif()
  target_compile_definitions(${name}_tests PRIVATE
    KVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    KVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # One CTest test per suite, listed once the program is built.
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name}_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${name}_tests> -DOUT=${suites}
            -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR} -DPREFIX=${name}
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
# precompiled header, which is built without it.
function(kvo_optimised_test_sources)
  if(KVO_SANITIZE)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O1 SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
