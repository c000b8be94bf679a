#!/usr/bin/env bash
# Renders the application icon sorvo-timer.svg into the PNG sizes that the
# program's window icon and the hicolor icon theme use. Run it after changing the
# SVG and commit the PNGs (the build does not need librsvg).
set -euo pipefail
cd "$(dirname "$0")"
sizes=(16 24 32 48 64 72 96 128 256)
for size in "${sizes[@]}"; do
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "sorvo-timer-$size.png" sorvo-timer.svg
done
