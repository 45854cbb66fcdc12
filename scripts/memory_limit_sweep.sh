#!/usr/bin/env bash
# Runs kvo on one data file under limits of address space (ulimit -v) from
# <from> to <to> KB in steps of <step> KB, each run in a fresh folder, and
# counts what a run that exhausts memory must never leave: an abort (a
# status other than 0, 1 and 3, a signal included), a run of status 3
# without the report on the console or in the error file, or a note not
# ended (the text note without its stop line, the HTML note without its
# stop line or its last line "</html>"). Prints one line per faulty run and
# the counts at the end. Use a build without sanitizers (make release).
#
#   scripts/memory_limit_sweep.sh <kvo> <data.kvo> <from KB> <to KB> <step KB>
#
# e.g. scripts/a_po_set.sh 10 10 > set.kvo
#      scripts/memory_limit_sweep.sh build/release/bin/kvo set.kvo 11800 13400 8
set -u
if [ $# -ne 5 ]; then
  echo "usage: $0 <kvo> <data.kvo> <from KB> <to KB> <step KB>" >&2
  exit 2
fi
kvo=$(readlink -f "$1")
donnees=$(readlink -f "$2")
de=$3
a=$4
pas=$5
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
# The program's resources beside it, as in a build folder.
cp -r "$(dirname "$kvo")"/. "$travail/bin"
runs=0 aborts=0 statut3=0 sans_rapport=0 non_finies=0
declare -A statuts
for ((limite = de; limite <= a; limite += pas)); do
  d="$travail/run"
  rm -rf "$d" && mkdir -p "$d"
  cp "$donnees" "$d/etude.kvo"
  (cd "$d" && ulimit -v "$limite" && exec "$travail/bin/$(basename "$kvo")" etude.kvo >console.out 2>console.err)
  s=$?
  runs=$((runs + 1))
  statuts[$s]=$((${statuts[$s]:-0} + 1))
  defaut=""
  if [ "$s" -ne 0 ] && [ "$s" -ne 1 ] && [ "$s" -ne 3 ]; then
    aborts=$((aborts + 1))
    defaut="abort (status $s: $(head -c 200 "$d/console.err" | tr '\n' ' '))"
  fi
  if [ "$s" -eq 3 ]; then
    statut3=$((statut3 + 1))
    if ! grep -q "^ ERREUR : memoire insuffisante" "$d/console.out" ||
      { [ -f "$d/etude.err" ] && ! grep -q "^ ERREUR : memoire insuffisante" "$d/etude.err"; }; then
      sans_rapport=$((sans_rapport + 1))
      defaut="$defaut report missing;"
    fi
  fi
  if [ "$s" -ne 0 ] && [ -f "$d/etude.html" ]; then
    if ! grep -q "ARRET PREMATURE DE KVO : note interrompue" "$d/etude.txt" ||
      ! grep -q "ARRET PREMATURE DE KVO : note interrompue" "$d/etude.html" ||
      [ "$(tail -n 1 "$d/etude.html")" != "</html>" ]; then
      non_finies=$((non_finies + 1))
      defaut="$defaut notes not ended;"
    fi
  fi
  if [ -n "$defaut" ]; then echo "$limite KB: $defaut"; fi
done
echo "runs $runs, aborts $aborts, status 3: $statut3, without the report: $sans_rapport, notes not ended: $non_finies"
for s in "${!statuts[@]}"; do echo "  status $s: ${statuts[$s]}"; done
