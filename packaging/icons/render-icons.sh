#!/usr/bin/env bash
# Renders each program's SVG icon into the PNG sizes its Qt window icon is built from and into the .ico that the
# Windows executable carries (see packaging/CMakeLists.txt). Run it after changing an SVG and commit what it wrote
# with it; needs rsvg-convert and icotool (Debian: librsvg2-bin, icoutils).
set -euo pipefail
cd "$(dirname "$0")"
ico_sizes=(16 20 24 32 40 48 64 256)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for program in tallyard scoutkestrel; do
    mkdir -p "$program"
    for size in 16 24 32 48 64 128 256; do
        rsvg-convert --width "$size" --height "$size" "$program.svg" --output "$program/$size.png"
    done
    # Every size drawn from the SVG itself rather than scaled by Windows from a neighbour; the small ones as
    # bitmaps with an alpha channel, which every Windows reads, 256 as PNG, which keeps the file small.
    images=()
    for size in "${ico_sizes[@]}"; do
        rsvg-convert --width "$size" --height "$size" "$program.svg" --output "$scratch/$size.png"
        if ((size == 256)); then images+=(--raw="$scratch/$size.png"); else images+=("$scratch/$size.png"); fi
    done
    icotool --create --output "$program.ico" "${images[@]}"
done
