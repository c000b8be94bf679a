#!/bin/sh
# Runs one fuzzer over its committed seeds without writing into them:
#   run-fuzzer.sh <fuzzer> <work folder> <seed folder> [libFuzzer options...]
# The work folder is emptied first and receives the inputs found in this run.
set -eu
if [ $# -lt 3 ]; then
  echo "usage: $0 <fuzzer> <work folder> <seed folder> [libFuzzer options...]" >&2
  exit 2
fi
fuzzer=$1 work=$2 seeds=$3
shift 3
rm -rf "$work"
mkdir -p "$work"
exec "$fuzzer" "$@" -artifact_prefix="$work/" "$work" "$seeds"
