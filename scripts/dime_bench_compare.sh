#!/usr/bin/env bash
# Times the design's whole-run cases with two kvo programs and checks each
# design by a justification of the designed areas.
#
#   scripts/dime_bench_compare.sh [-n RUNS] [-c CORE] [-t SECONDS] [-o FOLDER] [-g SEED] <reference kvo> <kvo to check> [case ...]
#
# The cases: the two data cases tests/data/dime_non_optimale and
# dime_poteau_quatre_faces_rotation_forte, and those that
# scripts/dime_bench_cases.py writes (the box girder under 1 000 random
# efforts, the pier of 2 400 bars in 16 zones under 200 efforts, the
# two-zone rotating loads of 3 000 and 10 000 efforts); naming cases runs
# only those. Each program runs each case RUNS times (default 3, the pier
# once), the two programs in turn, each run in a scratch folder of its own
# holding a copy of the data file, pinned to the processor CORE (default 5)
# and timed by /usr/bin/time: the table gives the median processor time
# (user and system), the median wall-clock time and the largest peak
# resident memory (MiB). A run still going after SECONDS (default 900) is
# stopped: its status shows "limite", its times those until then. Then
# each program that designed the case runs it once more with a
# justification of the same set after the design (JUST of the designed
# areas): the count of efforts said "Equilibre" and "Non Equilibre".
#
# The total area is the design's after its search, from the trace (cm2), for
# a run that ended with status 0; when the trace gives none, the sum of the
# listing's areas, each rounded up to the cm2, marked "~". The load of the
# machine (uptime) is printed before and after. The scratch folder is kept
# when -o names it, removed otherwise. -g SEED draws the random sets of
# scripts/dime_bench_cases.py (the box girder, the confined column and the
# circular column under 1 000 efforts) from SEED: another draw of the same
# kind.
set -u
runs=3
core=5
limite=900
garde=""
graine=()
usage="usage: $0 [-n RUNS] [-c CORE] [-t SECONDS] [-o FOLDER] [-g SEED] <reference kvo> <kvo to check> [case ...]"
while getopts "n:c:t:o:g:" option; do
  case $option in
    n) runs=$OPTARG ;;
    c) core=$OPTARG ;;
    t) limite=$OPTARG ;;
    o) garde=$OPTARG ;;
    g) graine=(--graine "$OPTARG") ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ]; then
  echo "$usage" >&2
  exit 2
fi
programmes=("$(realpath "$1")" "$(realpath "$2")")
shift 2
for exe in "${programmes[@]}"; do
  if [ ! -x "$exe" ]; then
    echo "$0: $exe is not an executable" >&2
    exit 2
  fi
done
if [ ! -x /usr/bin/time ]; then
  echo "$0: /usr/bin/time is needed (apt-get install time)" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "$garde" ]; then
  scratch=$(realpath -m "$garde")
  mkdir -p "$scratch"
else
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/kvo_dime_bench.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
fi
mkdir -p "$scratch/cas"
python3 "$root/scripts/dime_bench_cases.py" ${graine[@]+"${graine[@]}"} "$scratch/cas" || exit 1
cp "$root/tests/data/dime_non_optimale.kvo" "$root/tests/data/dime_poteau_quatre_faces_rotation_forte.kvo" "$scratch/cas/"
if [ $# -gt 0 ]; then
  cas=("$@")
else
  cas=(dime_non_optimale dime_poteau_quatre_faces_rotation_forte caisson_aleatoire_1000 rotation_3000 rotation_10000
       seize_zones_2400 poteau_confine_aleatoire_1000)
fi

# One run of program $1 on case $2 in folder $3; prints "wall user sys peak_kB status".
executer() {
  local exe=$1 nom=$2 dossier=$3
  rm -rf "$dossier"
  mkdir -p "$dossier"
  cp "$scratch/cas/$nom.kvo" "$dossier/"
  (cd "$dossier" &&
    /usr/bin/time -o mesure -f "%e %U %S %M %x" timeout "$limite" taskset -c "$core" "$exe" "$nom.kvo" >console 2>&1)
  # timeout ends with 124 when it stopped the run.
  awk '{ if ($5 == 124) $5 = "limite"; print }' "$dossier/mesure" | tail -n 1
}

# The median of the numbers given.
mediane() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The design's total area (cm2) in folder $1 for case $2.
aire_totale() {
  local apres
  apres=$(grep -a " apres :" "$1/$2.tra" 2>/dev/null | tail -n 1 | sed 's/.* apres : *//')
  if [ -n "$apres" ]; then
    awk -v a="$apres" 'BEGIN { printf "%.2f", a * 1e4 }'
  else
    # The design's listing, before the envelope that repeats it.
    awk '/Dimensionnement enveloppe/ { exit } /Section d.acier totale necessaire:/ {
           sub(/.*necessaire: */, ""); t += $0 + 0; n++ } END { if (n) printf "~%d", t; else printf "-" }' "$1/$2.txt" 2>/dev/null
  fi
}

echo "A: ${programmes[0]}"
echo "B: ${programmes[1]}"
echo "load before: $(uptime)"
printf '| case | efforts | zones | program | status | CPU s | wall s | peak MiB | total area cm2 | JUST Equilibre / Non Equilibre |\n'
printf '|---|---|---|---|---|---|---|---|---|---|\n'
for nom in "${cas[@]}"; do
  if [ ! -f "$scratch/cas/$nom.kvo" ]; then
    echo "$0: no case $nom" >&2
    exit 2
  fi
  efforts=$(grep -c "EFFO " "$scratch/cas/$nom.kvo")
  zones=$(grep -c "DIME OUI" "$scratch/cas/$nom.kvo")
  n=$runs
  [ "$nom" = seize_zones_2400 ] && n=1
  declare -a murs0=() cpus0=() murs1=() cpus1=()
  pic0=0 pic1=0 statut0=0 statut1=0
  for ((k = 0; k < n; ++k)); do
    for p in 0 1; do
      read -r mur user sys pic statut < <(executer "${programmes[$p]}" "$nom" "$scratch/p$p/$nom")
      cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
      if [ $p = 0 ]; then
        murs0+=("$mur"); cpus0+=("$cpu"); ((pic > pic0)) && pic0=$pic; statut0=$statut
      else
        murs1+=("$mur"); cpus1+=("$cpu"); ((pic > pic1)) && pic1=$pic; statut1=$statut
      fi
    done
  done
  for p in 0 1; do
    if [ $p = 0 ]; then
      mur=$(mediane "${murs0[@]}"); cpu=$(mediane "${cpus0[@]}"); pic=$pic0; statut=$statut0
    else
      mur=$(mediane "${murs1[@]}"); cpu=$(mediane "${cpus1[@]}"); pic=$pic1; statut=$statut1
    fi
    dossier="$scratch/p$p/$nom"
    aire="-"
    [ "$statut" = 0 ] && aire=$(aire_totale "$dossier" "$nom")
    # The same data with a justification of the set after its design.
    verdict="-"
    if [ "$statut" = 0 ]; then
      just="$scratch/p$p/${nom}_just"
      mkdir -p "$just"
      sed -E 's/^(DIME ([^ ]+) SOLL ([^ ]+) .*FIN_DIME)$/\1\nJUST \2 SOLL \3 FIN_JUST/' "$scratch/cas/$nom.kvo" >"$just/$nom.kvo"
      (cd "$just" && timeout "$limite" taskset -c "$core" "${programmes[$p]}" "$nom.kvo" >console 2>&1)
      oui=$(grep -c "==> Equilibre sous" "$just/console")
      non=$(grep -c "Non Equilibre" "$just/console")
      verdict="$oui / $non"
      rm -rf "$just"
    fi
    printf '| %s | %s | %s | %s | %s | %s | %s | %.1f | %s | %s |\n' "$nom" "$efforts" "$zones" \
      "$([ $p = 0 ] && echo A || echo B)" "$statut" "$cpu" "$mur" "$(awk -v k="$pic" 'BEGIN { print k / 1024 }')" \
      "$aire" "$verdict"
  done
done
echo "load after: $(uptime)"
