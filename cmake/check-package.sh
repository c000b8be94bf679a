#!/usr/bin/env bash
# Checks what Sorvo Timer installs.
#   check-package.sh install-tree <build-dir> <app-id> <chime-module-dir> <icon-sizes>
#     installs the build into a temporary DESTDIR, checks that every file is there and
#     validates the desktop entry and the AppStream metadata (offline: --no-net).
#   check-package.sh deb <build-dir> <app-id> <chime-module-dir> <icon-sizes>
#     builds the Debian package with cpack and inspects its control data and contents.
# <chime-module-dir> is the chime module's folder below the prefix; <icon-sizes> the
# pixel sizes of the installed icon, one argument separated by spaces or semicolons.
set -euo pipefail

if [ $# -ne 5 ]; then
  echo "usage: $0 install-tree|deb <build-dir> <app-id> <chime-module-dir> <icon-sizes>" >&2
  exit 2
fi
mode=$1 build=$2 app_id=$3 chime_dir=$4
read -r -a icon_sizes <<< "${5//;/ }"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The files below the prefix that every installation must hold.
expected_files() {
  echo "bin/sorvo-timer"
  echo "$chime_dir/libsorvo-chime.so"
  echo "share/applications/$app_id.desktop"
  echo "share/metainfo/$app_id.metainfo.xml"
  echo "share/icons/hicolor/scalable/apps/$app_id.svg"
  for size in "${icon_sizes[@]}"; do
    echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
}

check_tree() {  # <prefix directory>
  local prefix=$1 missing=0
  while read -r file; do
    if [ ! -s "$prefix/$file" ]; then echo "missing: $file" >&2; missing=1; fi
  done < <(expected_files)
  [ "$missing" -eq 0 ] || fail "installed tree is incomplete"
  [ -x "$prefix/bin/sorvo-timer" ] || fail "bin/sorvo-timer is not executable"
  # Each PNG has the size its folder names.
  for size in "${icon_sizes[@]}"; do
    local info
    info=$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
    [[ "$info" == "PNG image data, $size x $size,"* ]] || fail "icon ${size}x${size} is: $info"
  done
}

validate() {  # <prefix directory>
  local prefix=$1 out
  # desktop-file-validate prints warnings and hints but exits 0 for them: any output fails.
  out=$(desktop-file-validate "$prefix/share/applications/$app_id.desktop" 2>&1) \
    || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate reports: $out"
  # --strict fails on warnings and infos too; --no-net skips fetching the screenshots.
  appstreamcli validate --no-net --strict "$prefix/share/metainfo/$app_id.metainfo.xml" \
    || fail "appstreamcli validate"
  # The tree check also matches the metainfo with the desktop entry and the icon.
  appstreamcli validate-tree --no-net --strict "$work/root" || fail "appstreamcli validate-tree"
  grep -q "^Icon=$app_id\$" "$prefix/share/applications/$app_id.desktop" || fail "desktop Icon= is not $app_id"
  grep -q "<id>$app_id</id>" "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "metainfo id is not $app_id"
}

case "$mode" in
  install-tree)
    DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" \
      || { cat "$work/install.log"; fail "cmake --install"; }
    check_tree "$work/root/usr"
    validate "$work/root/usr"
    echo "installed tree complete and valid"
    ;;
  deb)
    (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 \
      || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
    deb=$(find "$work/out" -maxdepth 1 -name 'sorvo-timer_*.deb' | head -n 1)
    [ -n "$deb" ] || { cat "$work/cpack.log"; fail "no sorvo-timer_*.deb produced"; }
    echo "built $(basename "$deb")"
    dpkg-deb -I "$deb" >"$work/info"
    cat "$work/info"
    grep -q '^ Package: sorvo-timer$' "$work/info" || fail "package name"
    grep -q '^ Architecture: ' "$work/info" || fail "no architecture"
    # One dependency a line, as "name" or "name (>= version)".
    depends=$(sed -n 's/^ Depends: //p' "$work/info" | tr ',' '\n' | sed 's/^ *//; s/ *$//')
    # dpkg-shlibdeps turned the linked libraries into versioned dependencies.
    # libpulse0 comes from the chime module, which the program loads itself.
    for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libpulse0; do
      grep -qF "$lib (>= " <<<"$depends" || fail "Depends lacks a versioned $lib: $depends"
    done
    # No media framework for one short chime.
    ! grep -qF libqt6multimedia6 <<<"$depends" || fail "Depends names libqt6multimedia6: $depends"
    # The package holds no public library: no maintainer scripts (an ldconfig postrm
    # would leave it in the config-files state after apt remove).
    control_files=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
    [ "$control_files" = "control md5sums " ] || fail "control files beyond control and md5sums: $control_files"
    # The icon theme holds no library, so it is declared by hand.
    grep -qxF hicolor-icon-theme <<<"$depends" || fail "Depends lacks hicolor-icon-theme: $depends"
    # The Wayland platform plugin, which Qt loads without linking it.
    recommends=$(sed -n 's/^ Recommends: //p' "$work/info" | tr ',' '\n' | sed 's/^ *//; s/ *$//')
    grep -qxF qt6-wayland <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"
    dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/contents"
    while read -r file; do
      grep -qx "usr/$file" "$work/contents" || fail "package lacks usr/$file"
    done < <(expected_files)
    # Nothing outside /usr, nothing from the build or test trees.
    if grep -v '^usr/' "$work/contents" | grep -v '^$' | grep -q .; then
      fail "files outside /usr: $(grep -v '^usr/' "$work/contents" | tr '\n' ' ')"
    fi
    # apt can resolve every dependency on this system (a dry run: nothing is installed).
    if command -v apt-get >/dev/null; then
      apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
        || { cat "$work/apt.log"; fail "apt cannot install the package"; }
      grep -q '^Inst sorvo-timer ' "$work/apt.log" || { cat "$work/apt.log"; fail "apt would not install it"; }
    fi
    # The unpacked package is a valid installed tree as well.
    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr"
    validate "$work/root/usr"
    echo "package contents and dependencies as expected"
    ;;
  *) fail "unknown mode $mode" ;;
esac
