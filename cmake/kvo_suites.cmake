# Run after a test program is built: lists its test suites and writes the
# CTest tests that run them, each suite whole in one process. The suites
# named ALONE run each in a process of its own, named <prefix>.<suite>, and
# start first (COST 100); the others run GROUP suites to a process, in the
# program's order, the test named <prefix>.<first suite>+<n> (the suite and
# the n after it). Under the sanitizers each process costs a start-up of
# half a second of processor time or so (mapping their shadow memory,
# registering the globals, the leak check at exit): a process per suite
# spent more on those than most suites take to run.
#   -DEXE=<test program> -DOUT=<CTest file> -DWORKDIR=<folder> -DPREFIX=<name>
#   [-DLABELS=<labels>] [-DCOST=<cost>: CTest starts the tests of higher cost
#   first, so that a long test does not end the run alone]
#   [-DALONE=<suite>,<suite>...] [-DGROUP=<suites per process>, default 1]
execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${EXE}")
endif()
if(NOT GROUP)
  set(GROUP 1)
endif()
string(REPLACE "," ";" alone "${ALONE}")
string(REPLACE "\n" ";" lines "${listing}")

set(content "")
# add_suites(<name> <filter> <cost>): one CTest test.
macro(add_suites name filter cost)
  string(APPEND content
    "add_test([=[${PREFIX}.${name}]=] \"${EXE}\" [=[--gtest_filter=${filter}]=])\n"
    "set_tests_properties([=[${PREFIX}.${name}]=] PROPERTIES WORKING_DIRECTORY \"${WORKDIR}\"")
  if(LABELS)
    string(APPEND content " LABELS \"${LABELS}\"")
  endif()
  if(NOT "${cost}" STREQUAL "")
    string(APPEND content " COST ${cost}")
  endif()
  string(APPEND content ")\n")
endmacro()

set(group "")
macro(flush_group)
  list(LENGTH group n)
  if(n GREATER 0)
    list(GET group 0 first)
    math(EXPR more "${n} - 1")
    if(more EQUAL 0)
      set(name "${first}")
    else()
      set(name "${first}+${more}")
    endif()
    list(TRANSFORM group APPEND ".*")
    list(JOIN group ":" filter)
    add_suites("${name}" "${filter}" "${COST}")
    set(group "")
  endif()
endmacro()

foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends with a dot (a comment on
  # the type parameter of a typed suite may follow).
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(FIND alone "${suite}" at)
    if(at GREATER -1)
      if(COST)
        set(cost_alone ${COST})
      else()
        set(cost_alone 100)
      endif()
      add_suites("${suite}" "${suite}.*" "${cost_alone}")
    else()
      list(APPEND group "${suite}")
      list(LENGTH group n)
      if(n EQUAL GROUP)
        flush_group()
      endif()
    endif()
  endif()
endforeach()
flush_group()
file(WRITE "${OUT}" "${content}")
