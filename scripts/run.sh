#!/usr/bin/env bash
# Installs what is missing, builds Sorvo Timer and starts it.
# Arguments are passed to the program, e.g. scripts/run.sh /start 4:30
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target sorvo-timer
exec build/default/app/sorvo-timer "$@"
