#!/usr/bin/env bash
# Checks that the model stays free of the toolkit: for each library of TV_MODEL_LIBRARIES (top
# CMakeLists.txt), everything it links, directly or through other libraries, must be neither the
# window toolkit nor cairo nor pango. It configures the project into a scratch folder (nothing is
# compiled) and reads the dependency graph CMake writes for each library.
# Usage: scripts/check-links.sh (from anywhere); exits 1 and names each library and what it
# reaches that it must not.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

libraries=$(sed -n '/^set(TV_MODEL_LIBRARIES$/,/)/p' CMakeLists.txt |
    sed 's/^set(TV_MODEL_LIBRARIES//; s/)//; s/#.*//' | tr -s ' \n' '\n' | grep -v '^$' || true)
if [[ -z $libraries ]]; then
    echo "check-links: no TV_MODEL_LIBRARIES list in CMakeLists.txt" >&2
    exit 1
fi

if ! cmake -S . -B "$scratch/build" -DTORVANEL_BUILD_TESTS=OFF -DTORVANEL_BUILD_BENCH=OFF \
        --graphviz="$scratch/graph/deps.dot" > "$scratch/configure.log" 2>&1; then
    cat "$scratch/configure.log" >&2
    echo "check-links: the project does not configure" >&2
    exit 1
fi

# The labels of the graph's nodes that name a forbidden library: the toolkit's libraries, its
# flags and targets, cairo and pango.
forbidden='(^|[/:_ -])(lib)?(wx|wxWidgets|gtk|gdk|cairo|pango)'
failures=0
count=0
for library in $libraries; do
    graph="$scratch/graph/deps.dot.$library"
    if [[ ! -f $graph ]]; then
        echo "check-links: $library of TV_MODEL_LIBRARIES is not a library of the project" >&2
        failures=$((failures + 1))
        continue
    fi
    count=$((count + 1))
    while read -r reached; do
        echo "check-links: $library links $reached" >&2
        failures=$((failures + 1))
    done < <(sed -n 's/.*\[ label = "\([^"]*\)".*/\1/p' "$graph" | grep -iE "$forbidden" | sort -u)
done

if [[ $failures -gt 0 ]]; then
    echo "check-links: $failures problem(s): a model library must not link the toolkit, cairo or pango" >&2
    exit 1
fi
echo "check-links: $count model libraries link neither the toolkit nor cairo nor pango"
