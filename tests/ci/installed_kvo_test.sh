#!/usr/bin/env bash
# kvo installed as the README says: the install step of the build into a
# folder of its own (the program and its resources in lib/kvo, bin/kvo a
# link to the program), then a link to that link in a folder of the user's
# (ln -s <prefix>/bin/kvo ~/bin/kvo). A run started through either link, by
# its path or through the search path, from a data folder elsewhere, finds
# the style sheets beside the program: copied beside the data and linked in
# the HTML note, no "introuvable" on the console, the page template in the
# text note.
#   installed_kvo_test.sh <cmake> <build folder> <source folder>
set -uo pipefail

cmake=$1
build=$2
source_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

prefix="$work/prefix"
if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAILED: cmake --install $build"
  exit 1
fi
[ -L "$prefix/bin/kvo" ] || fail "bin/kvo is not a symbolic link"
for f in kvo default.css print.css ajout_dyn.css Page_chapitre_ZENTAK.txt util_zentak/NDC.js util_zentak/KVO.png; do
  [ -f "$prefix/lib/kvo/$f" ] || fail "lib/kvo/$f not installed"
done

mkdir -p "$work/home/bin"
ln -s "$prefix/bin/kvo" "$work/home/bin/kvo"

# Runs one way of starting kvo in a fresh data folder and checks what it
# found: run <what> <command...>
run() {
  local what=$1
  shift
  local data="$work/etudes/$what"
  mkdir -p "$data"
  printf "KVO\nTITR 'Poutre P1'\nFIN_\n" >"$data/etude.kvo"
  (cd "$data" && "$@" etude.kvo) >"$data/console.out" 2>&1
  local status=$?
  [ "$status" -eq 0 ] || fail "$what: status $status"
  grep -q "introuvable" "$data/console.out" && fail "$what: $(grep introuvable "$data/console.out")"
  local sheet
  for sheet in default.css ajout_dyn.css print.css; do
    grep -qF "type=\"text/css\" href=\"util_zentak/$sheet\">" "$data/etude.html" ||
      fail "$what: the HTML note links no $sheet"
    cmp -s "$data/util_zentak/$sheet" "$source_dir/resources/files/$sheet" ||
      fail "$what: util_zentak/$sheet is not the installed style sheet"
  done
  grep -qF "  =====" "$data/etude.txt" || fail "$what: the text note has no page template"
}

run "installed link" "$prefix/bin/kvo"
run "user link" "$work/home/bin/kvo"
run "search path" env PATH="$work/home/bin:/usr/bin:/bin" kvo

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "kvo installed and run through its links: resources found"
