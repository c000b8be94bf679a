#!/usr/bin/env bash
# Checks what Sorvo Timer installs.
#   check-package.sh install-tree <build-dir> <app-id> <chime-module-dir> <icon-sizes>
#     installs the build into a temporary DESTDIR, checks that every file is there and
#     validates the desktop entry and the AppStream metadata (offline: --no-net).
#   check-package.sh deb <build-dir> <app-id> <chime-module-dir> <icon-sizes>
#     builds the Debian packages with cpack and inspects their control data and
#     contents: the program's, the display library's runtime and -dev packages, and
#     the Designer plugin's where the build has one.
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

# The display's library sits beside the chime module's folder: lib/<multiarch>.
lib_dir=$(dirname "$chime_dir")
runtime_package=liborvik-liquidindicator1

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

# The files of the display library's runtime and -dev packages.
runtime_files() {
  echo "$lib_dir/liborvik-liquidindicator.so.1"
}
development_files() {
  echo "$lib_dir/liborvik-liquidindicator.so"
  for header in OrvikLiquidIndicator.h OrvikLiquidIndicatorTypes.h orvik_liquidindicator_export.h; do
    echo "include/OrvikLiquidIndicator/$header"
  done
  for file in Config ConfigVersion Targets; do
    echo "$lib_dir/cmake/OrvikLiquidIndicator/OrvikLiquidIndicator$file.cmake"
  done
  echo "$lib_dir/pkgconfig/orvik-liquidindicator.pc"
}

check_tree() {  # <prefix directory>
  local prefix=$1 missing=0
  while read -r file; do
    if [ ! -s "$prefix/$file" ]; then echo "missing: $file" >&2; missing=1; fi
  done < <(expected_files)
  [ "$missing" -eq 0 ] || fail "installed tree is incomplete"
  [ -x "$prefix/bin/sorvo-timer" ] || fail "bin/sorvo-timer is not executable"
  # The program runs on the display's shared library, found by its SONAME.
  local needed
  needed=$(objdump -p "$prefix/bin/sorvo-timer" | awk '$1 == "NEEDED" {print $2}')
  grep -qx 'liborvik-liquidindicator\.so\.1' <<<"$needed" || fail "bin/sorvo-timer does not link liborvik-liquidindicator.so.1"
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
    while read -r file; do
      [ -e "$work/root/usr/$file" ] || fail "library file not installed: $file"
    done < <(runtime_files; development_files)
    echo "installed tree complete and valid"
    ;;
  deb)
    (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 \
      || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
    package_file() {  # <package name>: its .deb, or nothing
      find "$work/out" -maxdepth 1 -name "$1_*.deb" | head -n 1
    }
    deb=$(package_file sorvo-timer)
    runtime_deb=$(package_file "$runtime_package")
    development_deb=$(package_file liborvik-liquidindicator-dev)
    designer_deb=$(package_file orvik-liquidindicator-designer)
    for file in "$deb" "$runtime_deb" "$development_deb"; do
      [ -n "$file" ] || { ls "$work/out"; cat "$work/cpack.log"; fail "sorvo-timer, $runtime_package and liborvik-liquidindicator-dev not all produced"; }
    done
    echo "built $(cd "$work/out" && ls -- *.deb | tr '\n' ' ')"
    version=$(dpkg-deb -f "$deb" Version)
    # One dependency a line, as "name" or "name (>= version)".
    depends_of() { dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/ *$//'; }
    contents_of() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./||'; }

    dpkg-deb -I "$deb" >"$work/info"
    cat "$work/info"
    grep -q '^ Package: sorvo-timer$' "$work/info" || fail "package name"
    grep -q '^ Architecture: ' "$work/info" || fail "no architecture"
    depends=$(depends_of "$deb")
    # dpkg-shlibdeps turned the linked libraries into versioned dependencies.
    # libpulse0 comes from the chime module, which the program loads itself.
    for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libpulse0; do
      grep -qF "$lib (>= " <<<"$depends" || fail "Depends lacks a versioned $lib: $depends"
    done
    # The display's runtime library of the same build, and none of its development files.
    grep -qxF "$runtime_package (= $version)" <<<"$depends" || fail "Depends lacks $runtime_package (= $version): $depends"
    ! grep -qE -- '-dev\b' <<<"$depends" || fail "Depends names a development package: $depends"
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
    contents_of "$deb" >"$work/contents"
    while read -r file; do
      grep -qx "usr/$file" "$work/contents" || fail "package lacks usr/$file"
    done < <(expected_files)
    # Nothing outside /usr, nothing from the build or test trees, nothing of the library.
    if grep -v '^usr/' "$work/contents" | grep -v '^$' | grep -q .; then
      fail "files outside /usr: $(grep -v '^usr/' "$work/contents" | tr '\n' ' ')"
    fi
    ! grep -q 'orvik' "$work/contents" || fail "the program's package holds library files: $(grep orvik "$work/contents")"

    # The runtime library: the library under its SONAME, nothing for development.
    [ "$(dpkg-deb -f "$runtime_deb" Section)" = libs ] || fail "$runtime_package is not in section libs"
    contents_of "$runtime_deb" >"$work/runtime"
    while read -r file; do
      grep -qx "usr/$file" "$work/runtime" || fail "$runtime_package lacks usr/$file"
    done < <(runtime_files)
    ! grep -qE '\.so$|/include/|\.pc$|\.cmake$' "$work/runtime" || fail "$runtime_package holds development files"
    grep -qF 'libqt6widgets6 (>= ' <<<"$(depends_of "$runtime_deb")" || fail "$runtime_package lacks libqt6widgets6"
    # Its shlibs file lets dpkg-shlibdeps depend on it for programs built elsewhere.
    shlibs=$(dpkg-deb -I "$runtime_deb" shlibs) || fail "$runtime_package has no shlibs file"
    [ "$shlibs" = "liborvik-liquidindicator 1 $runtime_package (>= $version)" ] || fail "$runtime_package shlibs: $shlibs"

    # The -dev package: headers, the linker's link, the CMake package and pkg-config
    # file, on the runtime package of the same version and Qt's development files.
    contents_of "$development_deb" >"$work/development"
    while read -r file; do
      grep -qx "usr/$file" "$work/development" || fail "liborvik-liquidindicator-dev lacks usr/$file"
    done < <(development_files)
    development_depends=$(depends_of "$development_deb")
    for dependency in "$runtime_package (= $version)" qt6-base-dev; do
      grep -qxF "$dependency" <<<"$development_depends" || fail "the -dev package lacks $dependency: $development_depends"
    done

    if [ -n "$designer_deb" ]; then
      grep -qxF "$runtime_package (= $version)" <<<"$(depends_of "$designer_deb")" \
        || fail "the Designer plugin's package lacks $runtime_package (= $version)"
    fi

    # apt can resolve every dependency on this system (a dry run: nothing is
    # installed): the program with its runtime library, and all packages at once.
    if command -v apt-get >/dev/null; then
      apt-get install --simulate --no-install-recommends "$deb" "$runtime_deb" >"$work/apt.log" 2>&1 \
        || { cat "$work/apt.log"; fail "apt cannot install the program's package"; }
      grep -q '^Inst sorvo-timer ' "$work/apt.log" || { cat "$work/apt.log"; fail "apt would not install it"; }
      ! grep -E '^Inst [^ ]*-dev ' "$work/apt.log" || fail "installing the program brings development packages"
      apt-get install --simulate --no-install-recommends "$work/out"/*.deb >"$work/apt-all.log" 2>&1 \
        || { cat "$work/apt-all.log"; fail "apt cannot install the packages together"; }
    fi
    # The unpacked package is a valid installed tree as well.
    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr"
    validate "$work/root/usr"
    echo "package contents and dependencies as expected"
    ;;
  *) fail "unknown mode $mode" ;;
esac
