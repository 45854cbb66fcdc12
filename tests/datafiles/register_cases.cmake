# Read by CTest (through datafiles_cases.cmake): registers the tests of the
# program KVO_DATAFILES_EXE, listed by the program itself. Each data-file
# case is a test of its own, datafiles.<case>, and so is each test of the
# long whole-program suites (datafiles.<suite>.<test>: the numeric places by
# family, the sections moved far from the origin), so that `ctest -j`
# spreads the whole-program runs; each other suite is one test,
# datafiles.<suite>.
set(kvo_split_suites "Familles/DataBounds" "FarSections")
# The cases whose one run takes the longest under the sanitizers (tens of
# seconds where most take one): started first (COST 100), so that neither
# ends the run alone.
set(kvo_long_cases "dime_caisson_efforts_1e_20" "cisa_section_i_1870_jonctions")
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
set(kvo_split -1)
foreach(kvo_line IN LISTS kvo_lines)
  if(kvo_line MATCHES "^([^ #][^ ]*)\\.")
    # A suite line ("Cases/DataFile." or "Documents."), maybe followed by a
    # comment on its type parameter.
    set(kvo_suite "${CMAKE_MATCH_1}")
    # (CTest reads this file without the project's policies: no IN_LIST.)
    list(FIND kvo_split_suites "${kvo_suite}" kvo_split)
    if(NOT kvo_suite STREQUAL "Cases/DataFile" AND kvo_split EQUAL -1)
      add_test("datafiles.${kvo_suite}" "${KVO_DATAFILES_EXE}" "--gtest_filter=${kvo_suite}.*")
      set_tests_properties("datafiles.${kvo_suite}" PROPERTIES WORKING_DIRECTORY "${KVO_DATAFILES_WORKDIR}")
    endif()
  elseif(kvo_suite STREQUAL "Cases/DataFile" AND kvo_line MATCHES "^  ([^ ]+)")
    # A case: "Runs/<case>", maybe followed by a comment on its parameter.
    set(kvo_test "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^.*/" "" kvo_case "${kvo_test}")
    add_test("datafiles.${kvo_case}" "${KVO_DATAFILES_EXE}" "--gtest_filter=${kvo_suite}.${kvo_test}")
    set_tests_properties("datafiles.${kvo_case}" PROPERTIES WORKING_DIRECTORY "${KVO_DATAFILES_WORKDIR}")
    list(FIND kvo_long_cases "${kvo_case}" kvo_long)
    if(kvo_long GREATER -1)
      set_tests_properties("datafiles.${kvo_case}" PROPERTIES COST 100)
    endif()
  elseif(kvo_split GREATER -1 AND kvo_line MATCHES "^  ([^ ]+)")
    # A test of a long suite: "<test>" or "<test>/<parameter>"; the test is
    # named by its suite without the instantiation ("DataBounds") and the
    # last part of its own name.
    set(kvo_test "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^.*/" "" kvo_name "${kvo_suite}")
    string(REGEX REPLACE "^.*/" "" kvo_part "${kvo_test}")
    add_test("datafiles.${kvo_name}.${kvo_part}" "${KVO_DATAFILES_EXE}" "--gtest_filter=${kvo_suite}.${kvo_test}")
    # Started first, as the large sweeps are (COST 100): each runs the
    # program some hundred times.
    set_tests_properties("datafiles.${kvo_name}.${kvo_part}" PROPERTIES WORKING_DIRECTORY "${KVO_DATAFILES_WORKDIR}"
      COST 100)
  endif()
endforeach()
