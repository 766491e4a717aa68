#!/usr/bin/env bash
# Runs every fuzz target a build lists (BUILD/fuzz_targets.txt) for SECONDS
# each, starting from its seed corpus in fuzz/corpus/NAME/ and with its
# dictionary fuzz/NAME.dict where there is one. New inputs it finds go to a
# scratch folder, not into the repository. Fails when a target fails.
#   tools/run-fuzz-targets.sh build/fuzz 20
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: $0 BUILD_DIR SECONDS}
seconds=${2:?usage: $0 BUILD_DIR SECONDS}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
while read -r target; do
    [ -n "$target" ] || continue
    options=(-max_total_time="$seconds" -print_final_stats=1)
    if [ -f "fuzz/$target.dict" ]; then
        options+=(-dict="fuzz/$target.dict")
    fi
    mkdir -p "$scratch/$target"
    echo "fuzz: $target for $seconds s"
    "$build/bin/$target" "${options[@]}" "$scratch/$target" "fuzz/corpus/$target"
done < "$build/fuzz_targets.txt"
