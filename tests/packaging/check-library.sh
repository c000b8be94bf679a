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
# <library-dir> is the library's folder below the prefix (lib/<multiarch>).
set -euo pipefail

if [ $# -ne 6 ]; then
  echo "usage: $0 example|pkg-config <build-dir> <source-dir> <library-dir> <lcd-render> <images-match>" >&2
  exit 2
fi
mode=$1 build=$2 source=$3 libdir=$4 lcd_render=$5 images_match=$6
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
  *) fail "unknown mode $mode" ;;
esac
