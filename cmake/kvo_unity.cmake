# The test build compiles its libraries and test programs as unity sources:
# the files of a target, eight at a time (sixteen in a test program), are
# compiled as one, so that the headers they share are read and their
# templates instantiated once per eight (sixteen) files. A file compiled
# alone keeps its own translation unit:
#  - every file of the folders below (KVO_UNITY_ALONE_FOLDERS);
#  - the files of KVO_UNITY_ALONE: each defines a file-local name (in an
#    anonymous namespace, or static) that another file of its program or a
#    header also defines, or its names are not yet checked against the
#    others'; in one unity source two such names would clash, or one would
#    silently hide or overload the other;
#  - the files with options of their own (kvo_optimised_test_sources).
# A new file whose file-local names clash with another's fails to compile in
# the unity build: it joins KVO_UNITY_ALONE, or its names are made its own.
# The test sources of the engine's optimiser and mechanics and of the data
# files make them their own: each holds its anonymous namespace in a
# namespace named after the file (kvo::design_test, kvo::testing::
# far_sections_test...), where its names hide the others' and no other
# file sees them.
# KVO_UNITY_BUILD=OFF compiles every file alone.

# A test source, compiled without optimisation, spends most of its time
# reading the headers (the test framework's precompiled header, the
# program's own): the test programs take sixteen files to a unity source.
set(KVO_UNITY_TEST_BATCH 16 CACHE STRING "Files to a unity source of a test program (KVO_UNITY_BUILD)")

set(KVO_UNITY_ALONE_FOLDERS
  src/engine/optimiser src/checks/interaction)

set(KVO_UNITY_ALONE
  src/engine/mechanics/efforts.cpp src/engine/mechanics/equilibrium.cpp
  src/engine/mechanics/integration.cpp src/engine/mechanics/potential_search.cpp
  src/engine/mechanics/section_model.cpp)

# kvo_unity(<target> [<batch>]): the target as unity sources of <batch>
# files (default 8), but for the files that are compiled alone (above).
function(kvo_unity target)
  if(NOT KVO_UNITY_BUILD)
    return()
  endif()
  set(batch 8)
  if(ARGC GREATER 1)
    set(batch ${ARGV1})
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    set(alone OFF)
    if(relative IN_LIST KVO_UNITY_ALONE)
      set(alone ON)
    endif()
    foreach(folder IN LISTS KVO_UNITY_ALONE_FOLDERS)
      string(FIND "${relative}" "${folder}" at)
      if(at EQUAL 0)
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      set_source_files_properties(${path} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
