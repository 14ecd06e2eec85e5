#!/usr/bin/env bash
# Renders each program's SVG icon into the PNG sizes its window icon is built from (see packaging/CMakeLists.txt).
# Run it after changing an SVG and commit the PNGs with it; needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for program in tallyard scoutkestrel; do
    mkdir -p "$program"
    for size in 16 24 32 48 64 128 256; do
        rsvg-convert --width "$size" --height "$size" "$program.svg" --output "$program/$size.png"
    done
done
