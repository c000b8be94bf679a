#!/usr/bin/env bash
# Renders the application icon sorvo-timer.svg into PNGs of the given pixel sizes.
# The build's target render-icons runs it with the sizes the program and the icon
# theme use (SORVO_ICON_SIZES). Commit the PNGs: the build does not need librsvg.
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 SIZE... (e.g. cmake --build build/default --target render-icons)" >&2
  exit 2
fi
cd "$(dirname "$0")"
for size in "$@"; do
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "sorvo-timer-$size.png" sorvo-timer.svg
done
