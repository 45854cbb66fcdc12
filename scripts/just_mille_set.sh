#!/usr/bin/env bash
# Writes on standard output a data file that justifies n efforts, each as
# its own solicitation with its note (strain plane, limits, the strain and
# stress tables of the bars and the concrete), to time the justification
# per effort:
#  - plain: the reference beam 0.3 x 0.5 with three HA25 (C30/37, B500)
#    under one permanent effort MY 0.10 and n variable ones MY k/10000
#    (k = 1 to n), at ELU_DURABLE: n solicitations "G + Qk", the heaviest
#    refused (the data of the JUST benchmark of 1 000 efforts);
#  - precontrainte: the post-tensioned beam 0.3 x 0.5 with a strand of
#    600 mm2 at z = -0.08 tensioned to 1200 MPa and injected, under G (MY
#    0.02 and 0.6), P and n variable efforts N (k mod 30)/1000, MY k/10000
#    (k = 1 to n) at ELS_CAR, by weighted laws: n solicitations "G + P + Qk"
#    after the one of "G + P".
#
#   scripts/just_mille_set.sh <n> [precontrainte] > just.kvo
#
# e.g. the two sets of 1,000 efforts timed against an earlier build:
#   scripts/just_mille_set.sh 1000 > just_mille.kvo
#   scripts/just_mille_set.sh 1000 precontrainte > just_mille_bp.kvo
set -eu
. "$(dirname "$0")/reference_beam.sh"
if [ $# -lt 1 ] || [ $# -gt 2 ] || ! [ "$1" -ge 1 ] 2>/dev/null ||
  { [ $# -eq 2 ] && [ "$2" != precontrainte ]; }; then
  echo "usage: $0 <number of efforts> [precontrainte]" >&2
  exit 2
fi
n=$1
if [ $# -eq 1 ]; then
  cat <<HEAD
KVO
TITR 'Justification de $n efforts'
HEAD
  poutre_reference
  cat <<HEAD
SOLL ELU SECT POUTRE TITR 'ELU' REPE GEOM ETAT ELU DURA SITU SERV POND
 EFFO G TITR 'G' MY 0.10 FIN_EFFO
HEAD
  awk -v n="$n" 'BEGIN { for (k = 1; k <= n; ++k) printf " EFFO Q TITR '\''Q%d'\'' MY %.4f FIN_EFFO\n", k, k / 10000 }'
  cat <<TAIL
FIN_ETAT FIN_SOLL
JUST POUTRE SOLL ELU FIN_JUST
FIN_
TAIL
else
  cat <<HEAD
KVO
TITR 'Justification precontrainte de $n efforts'
MATE BETO C30P TITR 'C30/37 BP' FCK 30 PREC OUI FIN_MATE
MATE PREC T15 TITR 'Torons' FP01 1640 FPK 1860 FIN_MATE
SECT SBP TITR 'Poutre BP'
 CONT BETON TITR 'Beton' MATE C30P RECT HAUT 0.5 LARG 0.3 FIN_RECT
  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 1 Y 0.0 Z -0.08 FIN_POIN FIN_PREC
 FIN_CONT
FIN_SECT
SOLL SP SECT SBP TITR 'Service' REPE GEOM PREC HYPE POST
 ETAT ELS CARA SITU SERV POND
  EFFO G TITR 'G' MY 0.02 FIN_EFFO
  EFFO G TITR 'G2' MY 0.6 FIN_EFFO
  EFFO P TITR 'P' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO
HEAD
  awk -v n="$n" 'BEGIN {
    for (k = 1; k <= n; ++k)
      printf "  EFFO Q TITR '\''Q%d'\'' N %.4f MY %.4f FIN_EFFO\n", k, (k % 30) / 1000, k / 10000
  }'
  cat <<TAIL
 FIN_ETAT
FIN_SOLL
JUST SBP SOLL SP FIN_JUST
FIN_
TAIL
fi
