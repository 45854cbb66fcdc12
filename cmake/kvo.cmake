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
  target_compile_definitions(${name}_tests PRIVATE
    KVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    KVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
