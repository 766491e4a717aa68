#!/usr/bin/env bash
# Chromium's processor time during each demo on the demo page, beside a bare
# page that only puts a 320 x 200 picture and lets the compositor scale it
# (bare_page.html), and beside the demo page itself with that painter in
# place of the emulated PC (what the page's layout costs without a run),
# measured by the same driver in alternate rounds.
# Each round prints every page's figures; the end, each demo's medians over
# the rounds and the demo page's over the other two.
#   make web && bench/page/page_cpu.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-3}
page=$PWD/build/web/demos.html
[ -f "$page" ] || { echo "page_cpu: build the page first (make web)" >&2; exit 1; }
chromium=$(command -v chromium || command -v chromium-browser) ||
    { echo "page_cpu: chromium is not installed" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The demo page, its run replaced by the painter.
sed "s|<head>|<head><script src=\"file://$PWD/bench/page/painter.js\"></script>|" "$page" \
    >"$scratch/painted.html"

measure() { # NAME URL
    mkdir -p "$scratch/$1"
    # The first starfield warms the page up (its code optimised); the report
    # keeps each demo's last run.
    if ! node tests/web/drive_page.mjs "$chromium" "$2" "$scratch/$1" starfield plasma starfield \
        >/dev/null 2>"$scratch/errors"; then
        grep drive_page "$scratch/errors" >&2
        exit 1
    fi
    for demo in starfield plasma; do
        awk -F= -v demo="$demo" -v page="$1" '
            $1 == "run." demo ".cpu_ms" { cpu = $2 }
            $1 == "run." demo ".length_ms" { len = $2 }
            END { printf "%-7s %-9s %5.1f %% of a core over %.1f s\n", page, demo, 100 * cpu / len, len / 1000 }
        ' "$scratch/$1/report.txt" | tee -a "$scratch/figures"
    done
}

for round in $(seq "$rounds"); do
    measure demo "file://$page"
    measure bare "file://$PWD/bench/page/bare_page.html"
    measure painted "file://$scratch/painted.html"
done

median() { # PAGE DEMO
    awk -v page="$1" -v demo="$2" '$1 == page && $2 == demo { print $3 }' "$scratch/figures" |
        sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
for demo in starfield plasma; do
    awk -v demo="$demo" -v d="$(median demo "$demo")" -v b="$(median bare "$demo")" \
        -v p="$(median painted "$demo")" -v n="$rounds" 'BEGIN {
        printf "median of %d: %-9s demo %.1f %%, bare %.1f %% (ratio %.2f), painted %.1f %% (ratio %.2f)\n",
            n, demo, d, b, d / b, p, d / p }'
done
