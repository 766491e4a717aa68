#!/usr/bin/env bash
# Makes the menu icons beside this script from the demos' own pictures:
#   packaging/icons/make-icons.sh build/release/bin/record
# Each demo is recorded at one moment (the adapter's 320 x 200 pixels, square)
# and a square around one point of the picture is cut out: 1:1 for the sizes
# up to 64; for 128 and 256 the 64 square enlarged pixel for pixel, two and
# four times. No size is filtered, so every pixel stays crisp. Needs
# ImageMagick's convert.
set -euo pipefail

record=${1:?"usage: $0 PATH/TO/record"}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# demo, record's options for the picture, the centre of the cut-out (x y)
pictures=(
    "starfield --to 6 --settled --time-of-day 21:30:00.00 160 100"
    "plasma --to 5 --time-of-day 21:30:00.00 256 104"
)

for picture in "${pictures[@]}"; do
    read -r -a fields <<<"$picture"
    demo=${fields[0]}
    centre_x=${fields[-2]}
    centre_y=${fields[-1]}
    options=("${fields[@]:1:${#fields[@]}-3}")
    "$record" "$demo" "$work/$demo.png" --aspect square "${options[@]}"
    for size in 32 48 64 128 256; do
        cut=$((size > 64 ? 64 : size))
        folder="$here/${size}x${size}"
        mkdir -p "$folder"
        convert "$work/$demo.png" \
            -crop "${cut}x${cut}+$((centre_x - cut / 2))+$((centre_y - cut / 2))" +repage \
            -filter point -resize "${size}x${size}" \
            -strip -define png:exclude-chunks=date,time \
            "$folder/vga-demos-$demo.png"
    done
done
