#!/usr/bin/env bash
# Measures what installing a package brings onto a fresh minimal Debian 12 root,
# the way scripts/check-fresh-install.sh installs the timer: apt's simulation in a
# debootstrap minbase root, with and without recommends. Prints one row per
# package: the number of packages apt would install and the sum of their
# Installed-Size in MiB.
#   install-closure.sh [-r ROOT] PACKAGE-OR-DEB[,PACKAGE...]...
# Packages joined by commas are installed together and counted as one row.
# Without -r, a root is unpacked from the cached base system (see
# check-fresh-install.sh) into a temporary folder; with -r, ROOT is used (made first
# if it does not exist) and kept, so that several runs share one root.
# Needs root and the network (apt-get update in the root).
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
mirror=${MIRROR:-http://deb.debian.org/debian}
tarball=$root_dir/build/debootstrap-bookworm-minbase.tgz

fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap and chroot)"

chroot_dir=
if [ "${1:-}" = -r ]; then chroot_dir=$(readlink -m "$2"); shift 2; fi
[ $# -ge 1 ] || fail "usage: $0 [-r ROOT] PACKAGE-OR-DEB..."
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT
[ -n "$chroot_dir" ] || chroot_dir=$work/root

if [ ! -x "$chroot_dir/usr/bin/apt-get" ]; then
  if [ ! -s "$tarball" ]; then
    mkdir -p "$(dirname "$tarball")"
    debootstrap --variant=minbase --make-tarball="$tarball" bookworm "$work/tb" "$mirror" >"$work/tb.log" 2>&1 \
      || { tail -n 20 "$work/tb.log"; rm -f "$tarball"; fail "debootstrap --make-tarball"; }
  fi
  debootstrap --variant=minbase --unpack-tarball="$tarball" bookworm "$chroot_dir" "$mirror" >"$work/ds.log" 2>&1 \
    || { tail -n 20 "$work/ds.log"; fail "debootstrap"; }
  chroot "$chroot_dir" env LC_ALL=C.UTF-8 apt-get update -qq || fail "apt-get update in the root"
fi
in_root() { chroot "$chroot_dir" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }

# "name version architecture size" of every package apt knows in the root, from its
# package lists and the .deb files given.
sizes=$work/sizes
cat "$chroot_dir"/var/lib/apt/lists/*_Packages | awk '
  /^Package: /{p=$2} /^Version: /{v=$2} /^Architecture: /{a=$2} /^Installed-Size: /{s=$2}
  /^$/{ if (p != "") print p, v, a, s; p="" } END{ if (p != "") print p, v, a, s }' >"$sizes"

# Sum of the Installed-Size (KiB) and count of the packages an apt simulation would install.
closure() {  # <apt options...> <package...>
  in_root apt-get install --simulate "$@" >"$work/sim.log" 2>&1 || { cat "$work/sim.log"; fail "apt-get install -s $*"; }
  sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*\[\([^]]*\)\])$/\1 \2 \3/p' "$work/sim.log" |
    awk -v sizes="$sizes" '
      BEGIN { while ((getline line < sizes) > 0) { split(line, f, " "); size[f[1] " " f[2] " " f[3]] = f[4] } }
      { key = $1 " " $2 " " $3; if (!(key in size)) { print "no size for " key > "/dev/stderr"; missing++ }
        total += size[key]; count++ }
      END { printf "%d %.0f\n", count, total / 1024; exit missing > 0 }'
}

printf '%-36s %22s %22s\n' "package" "without recommends" "with recommends"
for target in "$@"; do
  IFS=, read -r -a together <<<"$target"
  name=
  for i in "${!together[@]}"; do
    item=${together[$i]}
    if [ -f "$item" ]; then  # a .deb: apt installs it from inside the root
      cp "$item" "$chroot_dir/tmp/"
      item=/tmp/$(basename "$item")
      together[$i]=$item
      field() { dpkg-deb -f "$chroot_dir$item" "$1"; }
      echo "$(field Package) $(field Version) $(field Architecture) $(field Installed-Size)" >>"$sizes"
      name+="${name:+,}$(field Package)"
    else
      name+="${name:+,}$item"
    fi
  done
  read -r bare_count bare_mib < <(closure --no-install-recommends "${together[@]}")
  read -r full_count full_mib < <(closure "${together[@]}")
  printf '%-36s %10s pkgs %5s MiB %10s pkgs %5s MiB\n' "$name" "$bare_count" "$bare_mib" "$full_count" "$full_mib"
done
