#!/usr/bin/env bash
# The sources compiled by Clang, syntax only, warnings as errors: every file
# of src/ and tests/ that the test build of `make test` compiles (the
# libraries, the program, the test programs) and the fuzzing targets, with
# the include paths, definitions and options CMake gives them, grouped as
# the test build groups them (eight files to a unity source, the files of
# cmake/kvo_unity.cmake and the optimised test sources alone). CMake only
# configures a tree of its own, with Clang as the compiler, for its
# compile_commands.json; nothing is built or linked.
#   scripts/clang_syntax.sh [jobs] [build folder]
# Status 0 when every source compiles without a warning, 1 when one does not
# (its messages on the standard error), 0 with a one-line message when no
# clang++ is installed. KVO_CLANG names the compiler (default: clang++-14,
# else clang++).
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=${1:-2}
tree=${2:-build/clang}
clang=${KVO_CLANG:-}
if [ -z "$clang" ]; then
  for c in clang++-14 clang++; do
    if command -v "$c" >/dev/null 2>&1; then clang=$c; break; fi
  done
fi
if [ -z "$clang" ] || ! command -v "$clang" >/dev/null 2>&1; then
  echo "clang: no clang++ installed; the Clang pass is skipped."
  exit 0
fi
if ! command -v python3 >/dev/null 2>&1; then
  echo "clang: no python3 to read the compile commands; the Clang pass is skipped."
  exit 0
fi

# Configured only, as `make test` configures its tree (the sanitizers'
# options are GCC's and Clang's alike), with the fuzzing targets; the
# precompiled headers are left out, so that each source reads its own
# headers as written.
mkdir -p "$tree"
if ! cmake -S . -B "$tree" -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=Debug -DKVO_SANITIZE=ON \
       -DKVO_BUILD_BENCH=OFF -DKVO_SWEEPS=OFF -DKVO_WERROR=ON -DKVO_FUZZ_RUN=ON -DKVO_FUZZ_READER=ON \
       -DKVO_UNITY_BUILD=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
       -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$tree/clang_configure.log" 2>&1; then
  cat "$tree/clang_configure.log" >&2
  echo "clang: the configuration with $clang failed." >&2
  exit 1
fi

# One command per source of src/ and tests/ (a unity source stands for its
# files), its output dropped for -fsyntax-only -Werror; each command on a
# line of its own, NUL-separated for xargs.
python3 - "$tree/compile_commands.json" "$PWD" >"$tree/clang_syntax.commands" <<'EOF'
import json, os, shlex, sys
commandes, racine = sys.argv[1], sys.argv[2]
vus = set()
for e in json.load(open(commandes)):
    fichier = os.path.normpath(os.path.join(e["directory"], e["file"]))
    relatif = os.path.relpath(fichier, racine)
    # A unity source of the tree lists the files it includes.
    unite = "/Unity/unity_" in fichier
    if not unite and not relatif.startswith(("src/", "tests/")):
        continue
    if unite:
        texte = open(fichier).read()
        if os.path.join(racine, "src/") not in texte and os.path.join(racine, "tests/") not in texte:
            continue
    arguments = e["arguments"] if "arguments" in e else shlex.split(e["command"])
    sortie = []
    saut = False
    for a in arguments:
        if saut:
            saut = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            saut = True
            continue
        if a in ("-c", "-MD", "-MMD"):
            continue
        sortie.append(a)
    sortie += ["-fsyntax-only", "-Werror"]
    # A file compiled in two programs with the same options is looked at once.
    if tuple(sortie) in vus:
        continue
    vus.add(tuple(sortie))
    sys.stdout.write("cd " + shlex.quote(e["directory"]) + " && " + shlex.join(sortie) + "\0")
EOF
count=$(tr -cd '\0' <"$tree/clang_syntax.commands" | wc -c)
if [ "$count" -eq 0 ]; then
  echo "clang: no source found in $tree/compile_commands.json." >&2
  exit 1
fi
if ! xargs -0 -P "$jobs" -n 1 bash -c <"$tree/clang_syntax.commands"; then
  echo "clang: $($clang --version | head -1): the sources above do not compile without a warning." >&2
  exit 1
fi
echo "clang: $count sources (unity sources and files alone) compile without a warning with $($clang --version | head -1)."
