#!/usr/bin/env bash
# The install step of .ci/run on a machine without a network: apt-get is a
# stub that fails as apt-get fails when no package index can be reached, on
# a PATH of the test's own that holds only the tools each case gives it.
#   install_tools_test.sh <source folder>
set -uo pipefail

source_dir=$1
script="$source_dir/.ci/install_tools"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A folder of headers with GoogleTest's, and one without.
mkdir -p "$work/with_gtest/gtest" "$work/without_gtest"
: >"$work/with_gtest/gtest/gtest.h"

# The PATH of a case: the stubs, and links to the real tools named.
make_path() {
  local dir=$1
  shift
  mkdir -p "$dir"
  cat >"$dir/apt-get" <<STUB
#!/bin/bash
echo "apt-get \$*" >>"$work/apt.log"
echo "E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  Temporary failure resolving 'deb.debian.org'" >&2
exit 100
STUB
  # Root or not, the stub is what installs: sudo runs it.
  cat >"$dir/sudo" <<'STUB'
#!/bin/bash
[ "$1" = -n ] && shift
exec "$@"
STUB
  chmod +x "$dir/apt-get" "$dir/sudo"
  local tool
  for tool in "$@"; do
    ln -s "$(command -v "$tool")" "$dir/$tool"
  done
}

# Runs the script with the PATH and headers given; its status, standard
# output and error in $status, $out, $err.
run() {
  : >"$work/apt.log"
  PATH=$1 KVO_CI_INCLUDE=$2 /bin/bash "$script" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# The build's tools present, the optional ones absent, the network down: the
# update and the installs are tried, the run goes on with one line that
# names each missing tool and says the print test checks the rules alone.
make_path "$work/offline" g++ make cmake
run "$work/offline" "$work/with_gtest"
[ "$status" -eq 0 ] || fail "optional tools missing: status $status, expected 0 ($err)"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "optional tools missing: expected one line, got: $out"
for word in ninja xmllint chromium pdftotext "apt-get update failed" "the print test checks the print rules alone"; do
  [[ $out == *"$word"* ]] || fail "optional tools missing: \"$word\" not in: $out"
done
[ -z "$err" ] || fail "optional tools missing: unexpected error output: $err"
grep -q "update" "$work/apt.log" || fail "apt-get update was not tried"
grep -q "install.*--no-install-recommends.*chromium" "$work/apt.log" || fail "chromium's install was not tried"

# Everything present: nothing installed, nothing said.
make_path "$work/complete" g++ make cmake
for tool in ninja xmllint chromium pdftotext; do
  printf '#!/bin/sh\nexit 0\n' >"$work/complete/$tool"
  chmod +x "$work/complete/$tool"
done
run "$work/complete" "$work/with_gtest"
[ "$status" -eq 0 ] || fail "all present: status $status"
[ -z "$out$err" ] || fail "all present: expected silence, got: $out $err"
[ ! -s "$work/apt.log" ] || fail "all present: apt-get was called: $(cat "$work/apt.log")"

# CMake and GoogleTest missing as well: the run stops, naming both.
make_path "$work/bare" g++ make
run "$work/bare" "$work/without_gtest"
[ "$status" -ne 0 ] || fail "CMake and GoogleTest missing: status 0"
for word in "CMake (cmake)" "GoogleTest (libgtest-dev)" "apt-get update failed"; do
  [[ $err == *"$word"* ]] || fail "CMake and GoogleTest missing: \"$word\" not in: $err"
done
[[ $err != *"g++ ("* ]] || fail "g++ named although present: $err"

if [ $failures -eq 0 ]; then
  echo "install step without a network: goes on without the optional tools, stops without CMake or GoogleTest"
fi
exit $((failures > 0))
