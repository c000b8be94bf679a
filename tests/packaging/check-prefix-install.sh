#!/usr/bin/env bash
# Checks that an installation starts wherever its prefix lies, with no
# LD_LIBRARY_PATH and no ldconfig:
# - into a scratch prefix, the program finds the display's library through its
#   RUNPATH ($ORIGIN up to the library folder), answers --version, and the
#   chime module, loaded at the alarm, finds every library it links;
# - into /usr and /usr/local (through DESTDIR), where the loader looks by
#   itself, the program keeps no RUNPATH, as in the Debian packages.
# usage: check-prefix-install.sh <build-dir> <library-dir> <chime-module-dir> <version>
#   <library-dir> and <chime-module-dir> are folders below the prefix.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 <build-dir> <library-dir> <chime-module-dir> <version>" >&2
  exit 2
fi
build=$1 libdir=$2 chime_dir=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

runpath() {  # <file>: its RUNPATH, or nothing
  readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p'
}

prefix=$work/scratch
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install --prefix $prefix"; }
program=$prefix/bin/sorvo-timer
[ -x "$program" ] || fail "no program at $program"
expected_runpath="\$ORIGIN/$(realpath -m --relative-to="/p/bin" "/p/$libdir")"
[ "$(runpath "$program")" = "$expected_runpath" ] \
  || fail "the program's RUNPATH is [$(runpath "$program")], not [$expected_runpath]"

# Started from another folder, so that nothing is found beside the caller.
answer=$(cd / && env -u LD_LIBRARY_PATH -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>"$work/errors") \
  || { cat "$work/errors"; fail "$program --version ended with $?"; }
[ "$answer" = "Sorvo Timer $version" ] || fail "$program --version answered '$answer'"
# The library it runs with is the installed one, not the build tree's.
loaded=$(env -u LD_LIBRARY_PATH ldd "$program" | sed -n 's/^[[:space:]]*liborvik-liquidindicator\.so\.[0-9]* => \([^ ]*\).*/\1/p')
[ -n "$loaded" ] && [ "$(dirname "$(realpath "$loaded")")" = "$(realpath "$prefix/$libdir")" ] \
  || fail "the program loads the display's library from '$loaded', not from $prefix/$libdir"

module=$prefix/$chime_dir/libsorvo-chime.so
[ -f "$module" ] || fail "no chime module at $module"
env -u LD_LIBRARY_PATH ldd "$module" >"$work/module-libraries" 2>&1 || { cat "$work/module-libraries"; fail "ldd $module"; }
! grep -q 'not found' "$work/module-libraries" \
  || { cat "$work/module-libraries"; fail "the chime module misses a library"; }
echo "installed into a scratch prefix: --version answers with RUNPATH [$expected_runpath]; the chime module finds its libraries"

for loader_prefix in /usr /usr/local; do
  destination=$work/destdir$loader_prefix
  DESTDIR=$destination cmake --install "$build" --prefix "$loader_prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "cmake --install --prefix $loader_prefix"; }
  installed=$destination$loader_prefix/bin/sorvo-timer
  [ -x "$installed" ] || fail "no program at $installed"
  [ -z "$(runpath "$installed")" ] || fail "installed into $loader_prefix, the program has the RUNPATH [$(runpath "$installed")]"
  echo "installed into $loader_prefix: no RUNPATH"
done
