#!/usr/bin/env bash
# Runs kvo on an example data file and says where the note was written.
# The run starts in the executable's folder, where the text note's page
# templates are found (there, or in "../exe/").
set -u
exe=$(realpath "$1")
data=$(realpath "$2")
cd "$(dirname "$exe")" || exit 2
# A relative name keeps the data file name short.
name=$(realpath --relative-to=. "$data" 2>/dev/null || echo "$data")
"$exe" "$name"
status=$?
base=${data%.*}
if [ -f "$base.html" ]; then
  echo "Note de calcul : $base.html (et $base.txt)"
fi
exit $status
