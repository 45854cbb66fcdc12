#!/usr/bin/env bash
# Writes on standard output a data file of n INTE blocks on the reference
# beam 0.3 x 0.5 with three HA25 (C30/37, B500): n interaction diagrams,
# each with its drawing and its table of points in the note. Used with
# scripts/memory_limit_sweep.sh to see a run of many drawings exhaust
# memory, e.g.
#   scripts/inte_set.sh 180 > inte.kvo
set -eu
if [ $# -ne 1 ] || ! [ "$1" -ge 1 ] 2>/dev/null; then
  echo "usage: $0 <number of diagrams>" >&2
  exit 2
fi
cat <<HEAD
KVO
TITR 'Interaction de $1 diagrammes'
MATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FIN_MATE
MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE
SECT POUTRE TITR 'Poutre 30x50'
 CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT
  FERR INF TITR 'Aciers' MATE B500 DIAM 25
   POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0.0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN
  FIN_FERR
 FIN_CONT
FIN_SECT
HEAD
for ((k = 1; k <= $1; ++k)); do
  if ((k % 2 == 1)); then
    echo "INTE D$k SECT POUTRE TITR 'Diagramme $k' FIN_INTE"
  else
    echo "INTE D$k SECT POUTRE TITR 'Diagramme $k : N - Mz' FIXE MY 0 FIN_INTE"
  fi
done
echo "FIN_"
