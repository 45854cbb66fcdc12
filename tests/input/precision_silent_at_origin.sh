#!/bin/sh
# Every data case and example as written about the origin runs without a
# word of single precision: no precision warning on the console, in the
# error file or in either note. A case that is about single precision (its
# expectation says "simple precision") or whose section is drawn far from
# the origin on purpose (its name says loin or eloign, and not origine) is
# left to its own expectation.
# usage: precision_silent_at_origin.sh <kvo> <source folder> <work folder>
kvo=$1
source=$2
work=$3
rm -rf "$work" && mkdir -p "$work" || exit 2
for data in "$source"/tests/data/*.kvo "$source"/examples/*.kvo "$source"/examples/*/*.kvo; do
  [ -f "$data" ] || continue
  name=$(basename "$data" .kvo)
  expect="${data%.kvo}.expect"
  if [ -f "$expect" ] && grep -q "simple precision" "$expect"; then continue; fi
  case "$name" in
    *origine*) ;;
    *loin*|*eloign*) continue ;;
  esac
  echo "$data"
done | xargs -P 3 -I '{}' sh -c '
  data="$1"; kvo="$2"; work="$3"
  name=$(basename "$data" .kvo)
  folder="$work/$(basename "$(dirname "$data")")_$name"
  mkdir -p "$folder" && cp "$data" "$folder/" && cd "$folder" || exit 255
  timeout 600 "$kvo" "$name.kvo" > console.out 2>&1
  for output in console.out "$name.err" "$name.txt" "$name.html"; do
    if [ -f "$output" ] && grep -q "simple precision" "$output"; then
      echo "$data: $output"
      grep -m 3 "simple precision" "$output"
      exit 255
    fi
  done
  cd "$work" && rm -rf "$folder"
' sh '{}' "$kvo" "$work"
