#!/usr/bin/env bash
# kvo installed as the README says: the install step of the build into a
# folder of its own (the program and its resources in lib/kvo, bin/kvo a
# link to the program), then a link to that link in a folder of the user's
# (ln -s <prefix>/bin/kvo ~/bin/kvo), and the README's own lines. A run started through either link, by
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

# The README's own lines, as written, on a fresh account (a home of its own
# with no ~/bin and no ~/.local, a search path without them), from a folder
# of the sources whose build/release is this build: the link of the build's
# program, or the install, each followed by the lines that put ~/.local/bin
# on the search path and run kvo -v; then a study run through the search
# path. The blocks are the indented lines of the README's paragraphs from
# "To run `kvo` from any folder" to the next section of text that is not
# about it ("kvo takes its style sheets").
readme_blocks() {
  awk '/^To run `kvo` from any folder/ { on = 1 } /^kvo takes its style sheets/ { on = 0 }
       on && /^    / { sub(/^    /, ""); print; next } on && /^$/ { print "" }' "$source_dir/README.md" |
    awk 'BEGIN { RS = ""; ORS = "\0" } { print }'
}
blocks=()
while IFS= read -r -d '' block; do blocks+=("$block"); done < <(readme_blocks)
if [ ${#blocks[@]} -ne 3 ]; then
  fail "the README's install lines: ${#blocks[@]} blocks of commands found, not 3 (link, install, search path)"
else
  grep -q "ln -s" <<<"${blocks[0]}" || fail "the README's first block does not link kvo: ${blocks[0]}"
  grep -q "cmake --install" <<<"${blocks[1]}" || fail "the README's second block does not install: ${blocks[1]}"
  grep -q "PATH" <<<"${blocks[2]}" || fail "the README's third block does not set the search path: ${blocks[2]}"
  sources="$work/sources"
  mkdir -p "$sources/build"
  ln -s "$build" "$sources/build/release"
  for way in 0 1; do
    home="$work/fresh_home_$way"
    mkdir -p "$home"
    name=$([ $way -eq 0 ] && echo "README link" || echo "README install")
    # A fresh account's environment: its home, the system's search path and
    # the folder of this cmake.
    fresh=(env -i HOME="$home" PATH="$(dirname "$cmake"):/usr/bin:/bin" LANG=C.UTF-8)
    if ! (cd "$sources" && "${fresh[@]}" bash -e -c "${blocks[$way]}
${blocks[2]}") >"$work/readme_$way.out" 2>&1; then
      fail "$name: the README's lines failed on a fresh account: $(cat "$work/readme_$way.out")"
      continue
    fi
    grep -q "^ *[0-9]" "$work/readme_$way.out" || fail "$name: kvo -v printed no version: $(cat "$work/readme_$way.out")"
    run "$name" "${fresh[@]}" PATH="$home/.local/bin:/usr/bin:/bin" kvo
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "kvo installed and run through its links: resources found"
