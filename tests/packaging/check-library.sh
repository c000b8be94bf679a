#!/usr/bin/env bash
# Checks the display's library as the developer of another program gets it: the
# components Indicator and IndicatorDevelopment installed into a temporary prefix.
#   check-library.sh example <build-dir> <source-dir> <library-dir> <lcd-render> <images-match>
#     builds examples/liquid-clock against the installed CMake package, renders a
#     frame of it offscreen and compares it pixel for pixel with the frame lcd-render
#     (the build tree's library) draws for the same settings.
#     SORVO_KEEP_EXAMPLE_FRAME=FILE keeps a copy of the example's frame there.
#   check-library.sh pkg-config <same arguments>
#     builds and runs a small program with the flags pkg-config gives.
#   check-library.sh surface <same arguments> <help-file>
#     checks what the library shows other programs: the symbols it exports name
#     only the API its installed headers declare (nothing of the private class,
#     the test hooks or the engine); the headers keep the private side out,
#     compile cleanly under clang's strict warnings and give the library's
#     version as pkg-config does; and the Qt help file of the API reference is
#     installed at <help-file> below the prefix ("-": the build makes none).
# <library-dir> is the library's folder below the prefix (lib/<multiarch>).
set -euo pipefail

if [ $# -lt 6 ] || [ $# -gt 7 ]; then
  echo "usage: $0 example|pkg-config|surface <build-dir> <source-dir> <library-dir> <lcd-render>" \
       "<images-match> [<help-file>]" >&2
  exit 2
fi
mode=$1 build=$2 source=$3 libdir=$4 lcd_render=$5 images_match=$6 help_file=${7:--}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
export QT_QPA_PLATFORM=offscreen

fail() { echo "FAIL: $*" >&2; exit 1; }

for component in Indicator IndicatorDevelopment; do
  cmake --install "$build" --prefix "$prefix" --component "$component" >>"$work/install.log" \
    || { cat "$work/install.log"; fail "cmake --install --component $component"; }
done

# What the two components hold.
include=$prefix/include/OrvikLiquidIndicator
cmake_dir=$prefix/$libdir/cmake/OrvikLiquidIndicator
for file in "$include/OrvikLiquidIndicator.h" "$include/OrvikLiquidIndicatorTypes.h" \
            "$include/orvik_liquidindicator_export.h" "$cmake_dir/OrvikLiquidIndicatorConfig.cmake" \
            "$cmake_dir/OrvikLiquidIndicatorConfigVersion.cmake" "$cmake_dir/OrvikLiquidIndicatorTargets.cmake" \
            "$prefix/$libdir/pkgconfig/orvik-liquidindicator.pc"; do
  [ -s "$file" ] || fail "not installed: ${file#"$prefix"/}"
done
library=$prefix/$libdir/liborvik-liquidindicator.so
[ -L "$library" ] || fail "no link ${library#"$prefix"/} for the linker"
soname=$(objdump -p "$library" | awk '$1 == "SONAME" {print $2}')
[[ "$soname" =~ ^liborvik-liquidindicator\.so\.[0-9]+$ ]] || fail "SONAME is '$soname'"
[ -L "$prefix/$libdir/$soname" ] || fail "no SONAME link $soname"
# The installed headers include one another and the export header, nothing of the tree.
for header in "$include"/*.h; do
  while read -r name; do
    [ -f "$include/$name" ] || fail "$(basename "$header") includes \"$name\", which is not installed"
  done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$header")
done
# Only what is exported deliberately leaves the library: none of the engine.
exported=$(nm -DC --defined-only "$library")
! grep -qE 'RebuildIndicatorInto|BuildMaterialShades|IndicatorSettings' <<<"$exported" \
  || fail "the library exports the engine: $(grep -E 'RebuildIndicatorInto|BuildMaterialShades|IndicatorSettings' <<<"$exported" | head -n 3)"
grep -q 'TOrvikLiquidIndicator::setIndicatorstring' <<<"$exported" || fail "the control's setters are not exported"

case "$mode" in
  example)
    cmake -S "$source/examples/liquid-clock" -B "$work/example" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_PREFIX_PATH="$prefix" >"$work/configure.log" 2>&1 \
      || { cat "$work/configure.log"; fail "configuring the example against the installed package"; }
    cmake --build "$work/example" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "building the example"; }
    # The example runs on the installed library, not on the build tree's.
    linked=$(ldd "$work/example/liquid-clock" | awk '/liborvik-liquidindicator/ {print $3}')
    [ "$(readlink -f "$linked")" = "$(readlink -f "$prefix/$libdir/$soname")" ] \
      || fail "the example links '$linked', not the installed library"
    "$work/example/liquid-clock" --render-to "$work/example.png" --time 12:34:56 || fail "liquid-clock --render-to"
    # The example's settings, drawn by the build tree's library.
    "$lcd_render" --png "$work/in-tree.png" IndicatorKind=ik9segment SignNumber=8 IndicatorWidth=312 \
                  IndicatorHeight=64 IndicatorGap=4 ColorScheme=csPlasma Indicatorstring=12:34:56 \
      || fail "lcd-render"
    "$images_match" "$work/example.png" "$work/in-tree.png" || fail "the example's frame differs from lcd-render's"
    [ -z "${SORVO_KEEP_EXAMPLE_FRAME:-}" ] || cp "$work/example.png" "$SORVO_KEEP_EXAMPLE_FRAME"
    echo "example built against the installed package; its frame matches lcd-render's"
    ;;
  pkg-config)
    export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
    flags=$(pkg-config --cflags --libs orvik-liquidindicator) || fail "pkg-config orvik-liquidindicator"
    cat >"$work/main.cpp" <<'PROGRAM'
#include <OrvikLiquidIndicator.h>
#include <QApplication>
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TOrvikLiquidIndicator display;
    display.Loaded();
    display.setIndicatorstring(QStringLiteral("12:34"));
    display.setSignNumber(0); // refused: stays 10
    return display.Indicatorstring() == QStringLiteral("12:34") && display.SignNumber() == 10 ? 0 : 1;
}
PROGRAM
    # shellcheck disable=SC2086  # the flags are words
    c++ -std=c++20 -fPIC "$work/main.cpp" -o "$work/program" $flags -Wl,-rpath,"$prefix/$libdir" \
      >"$work/compile.log" 2>&1 || { cat "$work/compile.log"; fail "c++ with pkg-config's flags: $flags"; }
    "$work/program" || fail "the program built with pkg-config's flags"
    echo "built and ran a program with: $flags"
    ;;
  surface)
    # Each exported symbol, demangled, must name the control (its functions,
    # virtual table, type information and meta-object) or the namespace orvik,
    # and its last name must be declared in an installed header; the linker's
    # own markers aside. Whatever is left over is reported.
    headers_text=$(cat "$include"/*.h)
    unexpected=()
    while read -r symbol; do
      name=${symbol%%(*}
      for lead in "non-virtual thunk to " "virtual thunk to " "vtable for " "typeinfo for " "typeinfo name for "; do
        name=${name#"$lead"}
      done
      case "$name" in __bss_start | _edata | _end | _init | _fini) continue ;; esac
      scope=${name%%::*} last=${name##*::}
      last=${last#"~"}
      if [[ "$scope" != TOrvikLiquidIndicator && "$scope" != orvik ]] || [[ "$name" == *Private* ]]; then
        unexpected+=("$symbol")
      elif [[ ! "$last" =~ ^(staticMetaObject|metaObject|qt_metacall|qt_metacast|qt_static_metacall)$ ]] &&
           ! grep -qw -- "$last" <<<"$headers_text"; then
        unexpected+=("$symbol (not declared in the installed headers)")
      fi
    done < <(nm -D --defined-only "$library" | awk '{ $1 = ""; $2 = ""; sub(/^ +/, ""); print }' | c++filt)
    [ ${#unexpected[@]} -eq 0 ] || fail "the library exports more than its API:$(printf '\n  %s' "${unexpected[@]}")"
    # The two former test hooks by name, should a header ever declare them again.
    ! grep -qE 'setAnnouncement(Interval|Sink)' <<<"$exported" || fail "the library exports a test hook"

    # The private side stays out of the installed headers.
    for private_name in CM_INDICATORREBUILD eventFilter; do
      ! grep -qw "$private_name" "$include"/*.h || fail "an installed header names $private_name"
    done

    # The headers compile cleanly under clang's strict warnings, shadowing included.
    export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
    printf '#include <OrvikLiquidIndicator.h>\n#include <OrvikLiquidIndicatorVersion.h>\n' >"$work/headers.cpp"
    # shellcheck disable=SC2046  # the flags are words
    clang++ -std=c++20 -fPIC -fsyntax-only -Wall -Wextra -Wpedantic -Wshadow-all -Werror \
            $(pkg-config --cflags orvik-liquidindicator) "$work/headers.cpp" >"$work/clang.log" 2>&1 \
      || { cat "$work/clang.log"; fail "the installed headers do not compile cleanly under clang"; }

    # The version header gives the version that pkg-config and the CMake package give.
    version=$(pkg-config --modversion orvik-liquidindicator)
    cat >"$work/version.cpp" <<'PROGRAM'
#include <OrvikLiquidIndicatorVersion.h>
#include <cstdio>
static_assert(ORVIK_LIQUIDINDICATOR_VERSION ==
              ORVIK_LIQUIDINDICATOR_VERSION_CHECK(ORVIK_LIQUIDINDICATOR_VERSION_MAJOR,
                                                  ORVIK_LIQUIDINDICATOR_VERSION_MINOR,
                                                  ORVIK_LIQUIDINDICATOR_VERSION_PATCH));
// Versions compare part by part.
static_assert(ORVIK_LIQUIDINDICATOR_VERSION_CHECK(1, 2, 0) > ORVIK_LIQUIDINDICATOR_VERSION_CHECK(1, 1, 9));
static_assert(ORVIK_LIQUIDINDICATOR_VERSION_CHECK(2, 0, 0) > ORVIK_LIQUIDINDICATOR_VERSION_CHECK(1, 255, 255));
int main()
{
    std::printf("%s %d.%d.%d\n", ORVIK_LIQUIDINDICATOR_VERSION_STRING, ORVIK_LIQUIDINDICATOR_VERSION_MAJOR,
                ORVIK_LIQUIDINDICATOR_VERSION_MINOR, ORVIK_LIQUIDINDICATOR_VERSION_PATCH);
}
PROGRAM
    # shellcheck disable=SC2046  # the flags are words
    c++ -std=c++20 $(pkg-config --cflags orvik-liquidindicator) "$work/version.cpp" -o "$work/version" \
      >"$work/compile.log" 2>&1 || { cat "$work/compile.log"; fail "compiling against the version header"; }
    said=$("$work/version")
    [ "$said" = "$version $version" ] || fail "the version header says '$said', pkg-config $version"
    grep -q "PACKAGE_VERSION \"$version\"" "$cmake_dir/OrvikLiquidIndicatorConfigVersion.cmake" \
      || fail "the CMake package's version is not $version"
    [ "${version%%.*}" = "${soname##*.so.}" ] || fail "major version ${version%%.*}, but SONAME $soname"

    # The API reference as a Qt help file, with the control's page and its properties.
    if [ "$help_file" != - ]; then
      [ -s "$prefix/$help_file" ] || fail "no Qt help file at $help_file"
      python3 - "$prefix/$help_file" <<'CHECK' || fail "the Qt help file $help_file lacks the API reference"
import sqlite3
import sys

help_file = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True)
files = {name for (name,) in help_file.execute("SELECT Name FROM FileNameTable")}
keywords = {name for (name,) in help_file.execute("SELECT Name FROM IndexTable")}
missing = [name for name in ("index.html", "classTOrvikLiquidIndicator.html") if name not in files]
missing += [name for name in ("TOrvikLiquidIndicator", "Indicatorstring", "IndicatorKind") if name not in keywords]
if missing:
    print("missing:", ", ".join(missing))
sys.exit(1 if missing else 0)
CHECK
      echo "Qt help file installed at $help_file"
    fi
    echo "the library exports only its API; its headers and version agree ($version)"
    ;;
  *) fail "unknown mode $mode" ;;
esac
