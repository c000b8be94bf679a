#!/bin/sh
# Runs one fuzzer over its committed seeds without writing into them:
#   run-fuzzer.sh <fuzzer> <work folder> <seed folder> [libFuzzer options...]
# The work folder is emptied first and receives the inputs found in this run.
set -eu
fuzzer=$1 work=$2 seeds=$3
shift 3
rm -rf "$work"
mkdir -p "$work"
exec "$fuzzer" "$@" -artifact_prefix="$work/" "$work" "$seeds"
