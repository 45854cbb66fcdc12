#!/bin/sh
# Leaves out of the fuzzing's seeds every data file whose run alone exceeds
# the time limit given, under the sanitizers (a design of thousands of
# searches, a shear section of 1,870 junctions): libFuzzer runs the seeds
# first and would stop each job on such a file as a timeout, before any
# fuzzing. The limit given is tighter than the fuzzing's, so that a busy
# machine does not turn a kept seed into a timeout. A seed that crashes is
# kept, so that the fuzzing reports it.
# The files left out are named; they stay data-file cases of the tests.
#
# usage: fuzz_trim_seeds.sh FUZZ_FOLDER JOBS LIBFUZZER_LIMITS...
# (run with the fuzzing's environment: ASAN_OPTIONS, KVO_FUZZ_SCRATCH)
set -u
dossier=$1
jobs=$2
shift 2
cd "$dossier" || exit 1
# libFuzzer's status for a timeout.
export KVO_TIMEOUT_STATUS=70
printf '%s\n' seeds/*.kvo | xargs -P "$jobs" -I{} sh -c '
  ./bin/kvo_run_fuzz '"$*"' "$1" >/dev/null 2>&1
  if [ $? -eq "$KVO_TIMEOUT_STATUS" ]; then
    echo "$1: over the time limit alone under the sanitizers, left out of the seeds"
    rm -f "$1"
  fi' sh {}
exit 0
