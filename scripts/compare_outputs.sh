#!/usr/bin/env bash
# Runs every data-file case (tests/data, tests/data/fuzz) and every example
# with two kvo programs, each in its own scratch folder holding a copy of the
# data file, and compares what they write byte for byte: the exit status, the
# console, the error file, both notes, the trace and every drawing. Each
# program is run from the same place (a copy of its folder, with the files
# beside it), since the outputs name the program.
#
#   scripts/compare_outputs.sh <reference kvo> <kvo to check> [data files...]
#
# Without data files, all the cases and examples of the repository are run.
# Prints one line per case that differs and a summary; exit status 0 when
# every case gives identical outputs, 1 otherwise, 2 on bad usage.
set -u
if [ $# -lt 2 ]; then
  echo "usage: $0 <reference kvo> <kvo to check> [data files...]" >&2
  exit 2
fi
ref=$(realpath "$1")
new=$(realpath "$2")
shift 2
for exe in "$ref" "$new"; do
  if [ ! -x "$exe" ]; then
    echo "$0: $exe is not an executable" >&2
    exit 2
  fi
done
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -gt 0 ]; then
  cases=("$@")
else
  shopt -s nullglob
  cases=("$root"/tests/data/*.kvo "$root"/tests/data/fuzz/*.kvo "$root"/examples/*.kvo)
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kvo_compare.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The arguments of a case: the "args:" line of its expectation file, with
# {data} standing for the data file's name; the data file's name otherwise.
arguments() {
  local data=$1 expect=${1%.kvo}.expect name
  name=$(basename "$data")
  if [ -f "$expect" ] && grep -q '^args:' "$expect"; then
    local line
    line=$(grep -m1 '^args:' "$expect" | sed -e 's/^args: \{0,1\}//')
    echo "${line//\{data\}/$name}"
  else
    echo "$name"
  fi
}

# Runs one program on a copy of the data file in folder $2.
run_in() {
  local exe=$1 folder=$2 data=$3 args=$4
  mkdir -p "$folder"
  cp "$data" "$folder/"
  # shellcheck disable=SC2086
  (cd "$folder" && timeout 120 "$exe" $args >console.out 2>console.errout; echo $? >status.out)
}

# Runs every case with the program of folder $1 copied to one place, the
# outputs of case i going to $2/i.
run_all() {
  local from=$1 into=$2 i=0
  rm -rf "$scratch/prog"
  cp -r "$from" "$scratch/prog"
  for data in "${cases[@]}"; do
    i=$((i + 1))
    run_in "$scratch/prog/$exe_name" "$into/$i" "$data" "$(arguments "$data")"
    # The resources copied beside the data are those of the program's folder.
    rm -rf "$into/$i/util_zentak"
  done
}

exe_name=$(basename "$new")
if [ "$(basename "$ref")" != "$exe_name" ]; then
  echo "$0: both programs must have the same name" >&2
  exit 2
fi
run_all "$(dirname "$ref")" "$scratch/ref"
run_all "$(dirname "$new")" "$scratch/new"

differ=0
i=0
for data in "${cases[@]}"; do
  i=$((i + 1))
  if ! out=$(diff -r "$scratch/ref/$i" "$scratch/new/$i" 2>&1); then
    differ=$((differ + 1))
    echo "DIFFERS: ${data#$root/}"
    echo "$out" | head -5 | sed -e 's/^/    /'
  fi
done
total=${#cases[@]}
echo "$total cases run, $((total - differ)) identical, $differ differing"
[ "$differ" -eq 0 ]
