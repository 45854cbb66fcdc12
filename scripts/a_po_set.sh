#!/usr/bin/env bash
# Writes on standard output a data file that justifies one set of loadings
# given with A_PO: G permanent and Q variable efforts on the reference beam
# 0.3 x 0.5 with three HA25 (C30/37, B500), at ELU_DURABLE in
# EXPLOITATION_SERVICE. The set's own factors are equal in each pair
# (1 for G and Q, favourable as unfavourable), so that each effort has one
# version and the justification walks exactly G x Q combinations, each
# written in the note and listed in the results summary. Every tenth Q is
# too heavy for the beam, so that both verdicts appear. With "defaut" as
# third argument the set keeps the default factors instead: G and Q then
# have two versions each (_max, _min), 4 x G x Q combinations.
#
#   scripts/a_po_set.sh <number of G> <number of Q> [defaut] > set.kvo
#
# Used to measure the memory of a justification of many combinations, e.g.
#   /usr/bin/time -v build/release/bin/kvo set.kvo
set -eu
. "$(dirname "$0")/reference_beam.sh"
if [ $# -lt 2 ] || [ $# -gt 3 ] || ! [ "$1" -ge 1 ] 2>/dev/null || ! [ "$2" -ge 1 ] 2>/dev/null ||
  { [ $# -eq 3 ] && [ "$3" != defaut ]; }; then
  echo "usage: $0 <number of G> <number of Q> [defaut]" >&2
  exit 2
fi
ng=$1
nq=$2
if [ $# -eq 3 ]; then
  facteurs=""
else
  facteurs=" POND
  ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 1
  ETAT ELU DURA SITU SERV EFFO Q FAVO 1 DEFA 1
 FIN_POND"
fi
cat <<HEAD
KVO
TITR 'Justification de $ng x $nq combinaisons'
HEAD
poutre_reference
cat <<HEAD
SOLL GRAND SECT POUTRE TITR 'Combinaisons' REPE GEOM$facteurs
 ETAT ELU DURA SITU SERV A_PO
HEAD
awk -v ng="$ng" -v nq="$nq" 'BEGIN {
  for (j = 1; j <= ng; ++j)
    printf "  EFFO G TITR '\''G%d'\'' N %.4f MY %.4f FIN_EFFO\n", j, 0.001 * (j % 50), 0.01 + 0.0001 * (j % 70)
  for (q = 1; q <= nq; ++q)
    printf "  EFFO Q TITR '\''Q%d'\'' N %.4f MY %.4f FIN_EFFO\n", q, 0.002 * (q % 30),
           (q % 10 == 0) ? 0.3 : 0.005 + 0.0001 * (q % 60)
}'
cat <<TAIL
 FIN_ETAT
FIN_SOLL
JUST POUTRE SOLL GRAND FIN_JUST
FIN_
TAIL
