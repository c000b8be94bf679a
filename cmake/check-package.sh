#!/usr/bin/env bash
# Checks what Sorvo Timer installs.
#   check-package.sh install-tree <build-dir> <identity-header> <chime-module-dir>
#     installs the build into a temporary DESTDIR, checks that every file is there (and
#     none that only the Debian packages hold: changelog.Debian.gz, lintian overrides) and
#     validates the desktop entry and the AppStream metadata (offline: --no-net).
#   check-package.sh deb <build-dir> <identity-header> <chime-module-dir>
#     builds the Debian packages with cpack into <build-dir>/packaging/debs and
#     inspects their control data and contents: the program's, the display
#     library's runtime and -dev packages, and the Designer plugin's where the
#     build has one.
#   check-package.sh lintian <same arguments>
#     runs lintian on each package the deb check built (cpack runs once): any
#     error or warning fails, and so does a hardening tag (information: a binary
#     built without Debian's hardening flags) or an overridden tag other than the
#     one the packages declare.
#   check-package.sh manual <same arguments>
#     renders the built manual page with man --warnings (any warning fails) and
#     checks that it documents every switch of the program's --help.
# <identity-header> is the build's sorvo/Identity.h, the one place of the
# application id and the icon sizes; <chime-module-dir> is the chime module's
# folder below the prefix.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 install-tree|deb|lintian|manual <build-dir> <identity-header> <chime-module-dir>" >&2
  exit 2
fi
mode=$1 build=$2 identity=$3 chime_dir=$4

# The value of one constant of the identity header, whose template writes each
# as one line: inline constexpr <type> <name>[] = <value>;
identity_value() {  # <name>
  sed -n "s/^inline constexpr [a-z:]* $1\(\[\]\)\{0,1\} = \(.*\);\$/\2/p" "$identity"
}
app_id=$(identity_value kAppId | sed 's/^"\(.*\)"$/\1/')
read -r -a icon_sizes <<< "$(identity_value kIconSizes | tr -d '{},')"
[ -n "$app_id" ] && [ "${#icon_sizes[@]}" -gt 0 ] || {
  echo "$0: no application id or icon sizes in $identity" >&2
  exit 2
}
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
  echo "share/man/man1/sorvo-timer.1.gz"
  debian_docs sorvo-timer
  echo "share/icons/hicolor/scalable/apps/$app_id.svg"
  for size in "${icon_sizes[@]}"; do
    echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
}

# What every component installs beside its files: the copyright file.
debian_docs() {  # <package>
  echo "share/doc/$1/copyright"
}

# What only a Debian package holds, and an install into a prefix never: its
# changelog and the lintian override of the one tag that does not apply (see
# cmake/Packaging.cmake and cmake/AddDebianFiles.cmake).
package_only_files() {  # <package>
  echo "share/doc/$1/changelog.Debian.gz"
  echo "share/lintian/overrides/$1"
}

# The files of the display library's runtime and -dev packages.
runtime_files() {
  echo "$lib_dir/liborvik-liquidindicator.so.1"
  debian_docs "$runtime_package"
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
  debian_docs liborvik-liquidindicator-dev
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

# The packages the deb check builds and the lintian check reads.
debs=$build/packaging/debs
build_packages() {  # into $debs, made anew
  rm -rf "$debs"
  mkdir -p "$debs"
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$debs") >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
}
package_file() {  # <package name>: its .deb, or nothing
  find "$debs" -maxdepth 1 -name "$1_*.deb" | head -n 1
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
    # The files only the Debian packages need stay out of a prefix.
    debian_only=$(cd "$work/root" && find . -name changelog.Debian.gz -o -path '*/share/lintian*' | sort)
    [ -z "$debian_only" ] || fail "an install into a prefix holds files of the Debian packages: $debian_only"
    echo "installed tree complete and valid"
    ;;
  deb)
    build_packages
    deb=$(package_file sorvo-timer)
    runtime_deb=$(package_file "$runtime_package")
    development_deb=$(package_file liborvik-liquidindicator-dev)
    designer_deb=$(package_file orvik-liquidindicator-designer)
    for file in "$deb" "$runtime_deb" "$development_deb"; do
      [ -n "$file" ] || { ls "$debs"; cat "$work/cpack.log"; fail "sorvo-timer, $runtime_package and liborvik-liquidindicator-dev not all produced"; }
    done
    echo "built $(cd "$debs" && ls -- *.deb | tr '\n' ' ')"
    version=$(dpkg-deb -f "$deb" Version)
    # One version for all packages, the library's with a Debian revision, and the
    # changelog's latest entry names it.
    library_version=$(sed -n 's/^Version: //p' "$build/orvik-liquidindicator.pc.in")
    [ -n "$library_version" ] || fail "no library version in the build's pkg-config template"
    [[ "$version" == "$library_version"-* ]] || fail "package version $version is not the library's $library_version"
    for file in "$debs"/*.deb; do
      [ "$(dpkg-deb -f "$file" Version)" = "$version" ] || fail "$(basename "$file") has another version than $version"
      [ "$(dpkg-deb -f "$file" Source)" = sorvo-timer ] || fail "$(basename "$file") names no source sorvo-timer"
      package=$(dpkg-deb -f "$file" Package)
      dpkg-deb --fsys-tarfile "$file" | tar -xO "./usr/share/doc/$package/changelog.Debian.gz" | gunzip \
        >"$work/changelog" || fail "$package has no changelog.Debian.gz"
      [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
        || fail "$package: the changelog's latest version is not $version"
      dpkg-deb --fsys-tarfile "$file" | tar -xO "./usr/share/doc/$package/copyright" \
        | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
        || fail "$package: no DEP-5 copyright file"
      while read -r only; do
        dpkg-deb -c "$file" | awk '{print $6}' | grep -qx "./usr/$only" || fail "$package lacks usr/$only"
      done < <(package_only_files "$package")
    done
    # The library and its development files may be installed for several
    # architectures at once; the program and the Designer plugin are one per system.
    for file in "$runtime_deb" "$development_deb"; do
      [ "$(dpkg-deb -f "$file" Multi-Arch)" = same ] || fail "$(basename "$file") is not Multi-Arch: same"
    done
    # (dpkg-deb -f reports a missing Multi-Arch as its default "no".)
    ! dpkg-deb -f "$deb" | grep -q '^Multi-Arch:' || fail "sorvo-timer has a Multi-Arch field"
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
    # ldconfig runs by dpkg's trigger, and no maintainer script calls it.
    runtime_control=$(dpkg-deb --ctrl-tarfile "$runtime_deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
    [ "$runtime_control" = "control md5sums shlibs triggers " ] || fail "$runtime_package control files: $runtime_control"
    [ "$(dpkg-deb -I "$runtime_deb" triggers)" = "activate-noawait ldconfig" ] || fail "$runtime_package has no ldconfig trigger"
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
    # Installed in /usr, the pkg-config file names the prefix /usr itself, so that
    # pkg-config leaves the system's library folder out of the flags.
    dpkg-deb -x "$development_deb" "$work/development-root"
    pc_dir=$work/development-root/usr/$lib_dir/pkgconfig
    [ "$(PKG_CONFIG_PATH=$pc_dir pkg-config --variable=prefix orvik-liquidindicator)" = /usr ] \
      || fail "the installed pkg-config file's prefix is not /usr"
    pc_libs=$(PKG_CONFIG_PATH=$pc_dir pkg-config --libs orvik-liquidindicator) || fail "pkg-config --libs"
    grep -qw -- -lorvik-liquidindicator <<<"$pc_libs" || fail "pkg-config --libs lacks the library: $pc_libs"
    system_libdirs=$(pkg-config --variable=pc_system_libdirs pkg-config | tr ':' ' ')
    for dir in $system_libdirs /usr/$lib_dir; do
      ! grep -qE -- "-L$dir(/|\s|$)" <<<"$pc_libs" || fail "pkg-config --libs names the system folder $dir: $pc_libs"
    done
    ! grep -qF '..' <<<"$pc_libs" || fail "pkg-config --libs has a relative path: $pc_libs"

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
      apt-get install --simulate --no-install-recommends "$debs"/*.deb >"$work/apt-all.log" 2>&1 \
        || { cat "$work/apt-all.log"; fail "apt cannot install the packages together"; }
    fi
    # The unpacked package is a valid installed tree as well.
    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr"
    validate "$work/root/usr"
    echo "package contents and dependencies as expected"
    ;;
  lintian)
    found=0
    for file in "$debs"/*.deb; do
      found=1
      # E: errors, W: warnings, O: overridden tags, I: information (N: notes).
      # --fail-on none: the status then says only whether lintian could check the file.
      lintian --no-cfg --display-info --show-overrides --fail-on none "$file" >"$work/lintian.log" 2>&1 \
        || { cat "$work/lintian.log"; fail "lintian could not check $(basename "$file")"; }
      grep -E '^[EWO]: ' "$work/lintian.log" >"$work/hints" || true
      ! grep -E '^[EW]: ' "$work/hints" || fail "lintian reports errors or warnings for $(basename "$file")"
      # Binaries built without the hardening flags show only as information.
      ! grep -E '^I: [^ ]+: hardening-' "$work/lintian.log" \
        || fail "lintian finds binaries built without hardening flags in $(basename "$file")"
      ! grep -Ev '^O: [^ ]+: initial-upload-closes-no-bugs ' "$work/hints" \
        || fail "lintian tags overridden beyond initial-upload-closes-no-bugs in $(basename "$file")"
      echo "lintian: $(basename "$file") clean"
    done
    [ "$found" -eq 1 ] || fail "no package in $debs: the deb check builds them"
    ;;
  manual)
    page=$build/man/sorvo-timer.1.gz
    [ -s "$page" ] || fail "no manual page at $page"
    # Compressed the way Debian wants: gzip -9 without a name or time stamp.
    gunzip -c "$page" | gzip -9 -n | cmp -s - "$page" || fail "$page is not compressed with gzip -9n"
    # man --warnings reports groff's warnings on standard error.
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/page" 2>"$work/warnings" \
      || { cat "$work/warnings"; fail "man could not render the page"; }
    [ ! -s "$work/warnings" ] || { cat "$work/warnings"; fail "man --warnings reports warnings"; }
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES; do
      grep -qx "$section" "$work/page" || fail "the page has no section $section"
    done
    for word in QT_QPA_PLATFORM LANGUAGE LC_ALL LC_MESSAGES LC_TIME LANG XDG_CONFIG_HOME Kelvane/Sorvo.conf; do
      grep -qw -- "$word" "$work/page" || fail "the page does not mention $word"
    done
    # Every switch the usage names is in the page's OPTIONS.
    options=$(sed -n '/^OPTIONS$/,/^EXIT STATUS$/p' "$work/page")
    switches=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/app/sorvo-timer" --help | grep -oE '(^|[ ,])(/|-|--)[a-z]+' \
      | tr -d ' ,' | sort -u)
    [ -n "$switches" ] || fail "sorvo-timer --help names no switch"
    for switch in $switches; do
      grep -qF -- "$switch" <<<"$options" || fail "the page's OPTIONS lack $switch"
    done
    echo "manual page renders without warnings and documents: $(echo $switches)"
    ;;
  *) fail "unknown mode $mode" ;;
esac
