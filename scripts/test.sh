#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test; then runs the unit tests again in the AddressSanitizer and
# UndefinedBehaviorSanitizer build, and each fuzzer for a bounded number of
# inputs in the clang build. Each test starts what it needs itself (X server,
# session bus, sound server); nothing has to be running beforehand. The script
# stops at the first stage that fails.
set -euo pipefail
cd "$(dirname "$0")/.."

stage() {
  echo
  echo "=== $* ($(date -u +%H:%M:%S) UTC) ==="
}

stage "dependencies"
scripts/install-deps.sh test

stage "ci: format check, build with warnings as errors, run every test"
scripts/check-format.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci

# The sanitizer build runs the unit tests (its test preset leaves out the
# end-to-end and packaging tests, which run in the ci stage).
stage "asan: unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

stage "fuzz: each fuzzer for a bounded number of inputs (clang, ASan+UBSan)"
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz

