#!/usr/bin/env bash
# Fails when a committed C++ file differs from the project's .clang-format.
# The version is pinned: another clang-format release lays some constructs out
# differently, and the check must give the same answer on every machine.
# Reformat with: git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=clang-format-14
if ! command -v "$formatter" >/dev/null; then
  echo "$0: $formatter is missing (scripts/install-deps.sh test installs it)" >&2
  exit 1
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 "$formatter" --dry-run --Werror
