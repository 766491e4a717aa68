#!/usr/bin/env bash
# Chromium's processor time during each demo on the demo page, beside a bare
# page that only puts a 320 x 200 picture and lets the compositor scale it
# (bare_page.html), measured by the same driver in alternate rounds.
#   make web && bench/page/page_cpu.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-2}
page=$PWD/build/web/demos.html
[ -f "$page" ] || { echo "page_cpu: build the page first (make web)" >&2; exit 1; }
chromium=$(command -v chromium || command -v chromium-browser) ||
    { echo "page_cpu: chromium is not installed" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

measure() { # NAME URL
    mkdir -p "$scratch/$1"
    # The first starfield warms the page up (its code optimised); the report
    # keeps each demo's last run.
    if ! node tests/browser/drive_page.mjs "$chromium" "$2" "$scratch/$1" starfield plasma starfield \
        >/dev/null 2>"$scratch/errors"; then
        grep drive_page "$scratch/errors" >&2
        exit 1
    fi
    for demo in starfield plasma; do
        awk -F= -v demo="$demo" -v page="$1" '
            $1 == "run." demo ".cpu_ms" { cpu = $2 }
            $1 == "run." demo ".length_ms" { len = $2 }
            END { printf "%-5s %-9s %5.1f %% of a core over %.1f s\n", page, demo, 100 * cpu / len, len / 1000 }
        ' "$scratch/$1/report.txt"
    done
}

for round in $(seq "$rounds"); do
    measure demo "file://$page"
    measure bare "file://$PWD/bench/page/bare_page.html"
done
