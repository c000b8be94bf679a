#!/usr/bin/env bash
# Manual check that the Debian package installs with apt on a fresh Debian 12 system:
# builds the .debs (or takes the program's and the display library's runtime package
# as arguments), bootstraps a minimal bookworm root with debootstrap, installs the
# program's package there with apt together with the runtime library's, checks that
# the program finds its libraries and starts, that its desktop files are in place,
# and removes it again.
# Needs root, the network and a few minutes; it is not part of the test command.
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$root_dir/build/ci
app_id=org.example.SorvoTimer
mirror=${MIRROR:-http://deb.debian.org/debian}
started=$(date +%s)

fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap and chroot)"
command -v debootstrap >/dev/null || fail "debootstrap missing: run scripts/install-deps.sh"

work=$(mktemp -d)
chroot_dir=$work/root
cleanup() {
  for m in proc dev/pts dev sys; do
    mountpoint -q "$chroot_dir/$m" 2>/dev/null && umount -l "$chroot_dir/$m"
  done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

if [ $# -ge 2 ]; then
  deb=$(readlink -f "$1") runtime_deb=$(readlink -f "$2")
else
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
  deb=$(find "$work/out" -maxdepth 1 -name 'sorvo-timer_*.deb' | head -n 1)
  runtime_deb=$(find "$work/out" -maxdepth 1 -name 'liborvik-liquidindicator[0-9]*_*.deb' | head -n 1)
fi
[ -f "$deb" ] || fail "no package: ${deb:-none}"
[ -f "$runtime_deb" ] || fail "no runtime library package: ${runtime_deb:-none}"
echo "package: $(basename "$deb") with $(basename "$runtime_deb")"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

# The base system's packages are cached under build/ so that reruns skip the download.
tarball=$root_dir/build/debootstrap-bookworm-minbase.tgz
if [ ! -s "$tarball" ]; then
  echo "debootstrap: downloading the base system into $(basename "$tarball")"
  debootstrap --variant=minbase --make-tarball="$tarball" bookworm "$work/tb" "$mirror" >"$work/tb.log" 2>&1 \
    || { tail -n 20 "$work/tb.log"; rm -f "$tarball"; fail "debootstrap --make-tarball"; }
  rm -rf "$work/tb"
fi
debootstrap --variant=minbase --unpack-tarball="$tarball" bookworm "$chroot_dir" "$mirror" >"$work/ds.log" 2>&1 \
  || { tail -n 20 "$work/ds.log"; fail "debootstrap"; }

mount -t proc proc "$chroot_dir/proc"
mkdir -p "$chroot_dir/dev/pts" && mount -t devpts devpts "$chroot_dir/dev/pts"  # dpkg logs to a pty
mkdir -p -m 700 "$chroot_dir/run/user/0"
cp "$deb" "$runtime_deb" "$chroot_dir/tmp/"
deb_name=$(basename "$deb") runtime_deb_name=$(basename "$runtime_deb")
in_root() { chroot "$chroot_dir" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }

in_root apt-get update -qq >"$work/update.log" 2>&1 || { cat "$work/update.log"; fail "apt-get update"; }
in_root apt-get install -y "/tmp/$deb_name" "/tmp/$runtime_deb_name" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "apt-get install"; }
newly=$(sed -n 's/^\([0-9]\+\) upgraded, \([0-9]\+\) newly installed.*/\2/p' "$work/install.log")
echo "apt installed $newly packages"
grep -iE '^(W:|E:|warning)' "$work/install.log" "$work/update.log" && echo "(apt warnings above)" || echo "apt warnings: none"

# Every library resolves.
# The program and the chime module it loads at the alarm.
chime_module=$(cd "$chroot_dir" && find usr/lib -name libsorvo-chime.so | head -n 1)
[ -n "$chime_module" ] || fail "the chime module is not installed"
for binary in /usr/bin/sorvo-timer "/$chime_module"; do
  in_root ldd "$binary" >"$work/ldd.log" 2>&1 || { cat "$work/ldd.log"; fail "ldd $binary"; }
  if grep -q 'not found' "$work/ldd.log"; then grep 'not found' "$work/ldd.log"; fail "libraries not found"; fi
  echo "ldd $binary: $(wc -l <"$work/ldd.log") libraries, all found"
done

# The program has no --help: started offscreen it shows its window and waits for the
# user, so it must still be running when the time-out stops it (exit status 124).
status=0
in_root env QT_QPA_PLATFORM=offscreen HOME=/tmp XDG_RUNTIME_DIR=/run/user/0 timeout 5 /usr/bin/sorvo-timer \
  >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/run.log"; fail "sorvo-timer ended by itself with status $status"; }
echo "start: still running after 5 s (offscreen)"
[ -s "$work/run.log" ] && { echo "program output:"; sed 's/^/  /' "$work/run.log"; }

for f in usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$app_id.svg usr/share/icons/hicolor/256x256/apps/$app_id.png \
         usr/share/icons/hicolor/16x16/apps/$app_id.png; do
  [ -s "$chroot_dir/$f" ] || fail "missing /$f"
done
echo "desktop entry, metainfo and icons in place"

in_root apt-get remove -y sorvo-timer >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "apt-get remove"; }
# Nothing is left for a purge: no config-files state either.
status=$(in_root dpkg-query -W -f='${db:Status-Status}' sorvo-timer 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "sorvo-timer is left in the state $status after apt remove"
left=$(find "$chroot_dir/usr" -name "*$app_id*" -o -path '*/bin/sorvo-timer' -o -name libsorvo-chime.so | sed "s|^$chroot_dir||")
[ -z "$left" ] || fail "files left after removal: $left"
echo "removed cleanly"
echo "OK: fresh install checked in $(( $(date +%s) - started )) s"
