#!/usr/bin/env bash
# Runs kvo on an example data file and says where the note was written.
set -u
exe=$1
data=$2
"$exe" "$data"
status=$?
base=${data%.*}
if [ -f "$base.html" ]; then
  echo "Note de calcul : $base.html (et $base.txt)"
fi
exit $status
