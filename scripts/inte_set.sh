#!/usr/bin/env bash
# Writes on standard output a data file of n INTE blocks on the reference
# beam 0.3 x 0.5 with three HA25 (C30/37, B500): n interaction diagrams,
# each with its drawing and its table of points in the note. Used with
# scripts/memory_limit_sweep.sh to see a run of many drawings exhaust
# memory, e.g.
#   scripts/inte_set.sh 180 > inte.kvo
set -eu
. "$(dirname "$0")/reference_beam.sh"
if [ $# -ne 1 ] || ! [ "$1" -ge 1 ] 2>/dev/null; then
  echo "usage: $0 <number of diagrams>" >&2
  exit 2
fi
cat <<HEAD
KVO
TITR 'Interaction de $1 diagrammes'
HEAD
poutre_reference
for ((k = 1; k <= $1; ++k)); do
  if ((k % 2 == 1)); then
    echo "INTE D$k SECT POUTRE TITR 'Diagramme $k' FIN_INTE"
  else
    echo "INTE D$k SECT POUTRE TITR 'Diagramme $k : N - Mz' FIXE MY 0 FIN_INTE"
  fi
done
echo "FIN_"
