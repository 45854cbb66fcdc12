# Run after a test program is built: lists its test suites and writes one
# CTest test per suite, so that each suite runs in one process (one process
# per test case costs a sanitizer start-up each).
#   -DEXE=<test program> -DOUT=<CTest file> -DWORKDIR=<folder> -DPREFIX=<name>
#   [-DLABELS=<labels>] [-DCOST=<cost>: CTest starts the tests of higher cost
#   first, so that a long test does not end the run alone]
execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${EXE}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends with a dot (a comment on
  # the type parameter of a typed suite may follow).
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND content
      "add_test([=[${PREFIX}.${suite}]=] \"${EXE}\" [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${PREFIX}.${suite}]=] PROPERTIES WORKING_DIRECTORY \"${WORKDIR}\"")
    if(LABELS)
      string(APPEND content " LABELS \"${LABELS}\"")
    endif()
    if(COST)
      string(APPEND content " COST ${COST}")
    endif()
    string(APPEND content ")\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${content}")
