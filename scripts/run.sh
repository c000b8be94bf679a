#!/usr/bin/env bash
# Installs what building and running need and is missing (nothing for the tests),
# builds Sorvo Timer and starts it. Needs root or sudo only when packages are missing.
# Arguments are passed to the program, e.g. scripts/run.sh /start 4:30
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake --preset default >/dev/null
cmake --build --preset default --target sorvo-timer
exec build/default/app/sorvo-timer "$@"
