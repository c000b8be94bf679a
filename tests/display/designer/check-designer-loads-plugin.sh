#!/usr/bin/env bash
# Starts Qt Designer itself on the offscreen platform with the build tree's
# plugin folder on QT_PLUGIN_PATH and a form that uses the segment display,
# and reads Qt's plugin log: Designer must load the display's plugin, and say
# nothing against the control while it builds the form.
# Usage: check-designer-loads-plugin.sh <designer> <plugin folder> <plugin file> <form.ui>
set -euo pipefail
designer=$1 plugins=$2 plugin_file=$3 form=$4

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Designer keeps running with its form open; by the time it is stopped it has
# loaded its plugins and built the form.
QT_PLUGIN_PATH=$plugins QT_DEBUG_PLUGINS=1 QT_QPA_PLATFORM=offscreen \
  timeout -s TERM 8 "$designer" "$form" >"$log" 2>&1 || status=$?
status=${status:-0}

fail() {
  echo "check-designer-loads-plugin: $*" >&2
  echo "--- Designer's output ---" >&2
  cat "$log" >&2
  exit 1
}

# 124: stopped by timeout, as intended; anything else is a crash or a refusal.
[ "$status" -eq 124 ] || fail "Designer ended by itself with status $status"
grep -qF "\"$plugin_file\" loaded library" "$log" || fail "Designer did not load $plugin_file"
if grep -i "TOrvikLiquidIndicator\|$(basename "$plugin_file")" "$log" |
   grep -qiE "cannot|could not|unknown|failed|error|not found"; then
  fail "Designer complained about the display or its plugin"
fi
echo "Designer loaded $plugin_file and opened $(basename "$form")"
