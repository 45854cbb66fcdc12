# Read by CTest (through datafiles_cases.cmake): registers the tests of the
# program KVO_DATAFILES_EXE, listed by the program itself. Each data-file
# case is a test of its own, datafiles.<case>, so that `ctest -j` spreads the
# whole-program runs; each other suite is one test, datafiles.<suite>.
if(NOT EXISTS "${KVO_DATAFILES_EXE}")
  add_test(datafiles_NOT_BUILT datafiles_tests_NOT_BUILT)
  return()
endif()
execute_process(COMMAND "${KVO_DATAFILES_EXE}" --gtest_list_tests
  OUTPUT_VARIABLE kvo_listing RESULT_VARIABLE kvo_status)
if(NOT kvo_status EQUAL 0)
  # The listing failed: a test that runs it again shows why.
  add_test(datafiles.listing "${KVO_DATAFILES_EXE}" --gtest_list_tests)
  return()
endif()
string(REPLACE "\n" ";" kvo_lines "${kvo_listing}")
set(kvo_suite "")
foreach(kvo_line IN LISTS kvo_lines)
  if(kvo_line MATCHES "^([^ #][^ ]*)\\.")
    # A suite line ("Cases/DataFile." or "Documents."), maybe followed by a
    # comment on its type parameter.
    set(kvo_suite "${CMAKE_MATCH_1}")
    if(NOT kvo_suite STREQUAL "Cases/DataFile")
      add_test("datafiles.${kvo_suite}" "${KVO_DATAFILES_EXE}" "--gtest_filter=${kvo_suite}.*")
      set_tests_properties("datafiles.${kvo_suite}" PROPERTIES WORKING_DIRECTORY "${KVO_DATAFILES_WORKDIR}")
    endif()
  elseif(kvo_suite STREQUAL "Cases/DataFile" AND kvo_line MATCHES "^  ([^ ]+)")
    # A case: "Runs/<case>", maybe followed by a comment on its parameter.
    set(kvo_test "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^.*/" "" kvo_case "${kvo_test}")
    add_test("datafiles.${kvo_case}" "${KVO_DATAFILES_EXE}" "--gtest_filter=${kvo_suite}.${kvo_test}")
    set_tests_properties("datafiles.${kvo_case}" PROPERTIES WORKING_DIRECTORY "${KVO_DATAFILES_WORKDIR}")
  endif()
endforeach()
