# Runs a test program on the suites of FILTER with PATH as the only search
# path; fails unless it ends with status 0 and its output holds EXPECT.
#   -DEXE=<program> -DFILTER=<gtest filter> -DEXPECT=<text> -DPATH=<folder>
set(ENV{PATH} "${PATH}")
execute_process(COMMAND "${EXE}" "--gtest_filter=${FILTER}"
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_filter=${FILTER}: status ${status}")
endif()
string(FIND "${out}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "not in the output: ${EXPECT}")
endif()
string(REGEX MATCH "\\[  PASSED  \\] ([0-9]+) test" passed "${out}")
if(NOT passed OR CMAKE_MATCH_1 EQUAL 0)
  message(FATAL_ERROR "no test of ${FILTER} ran")
endif()
