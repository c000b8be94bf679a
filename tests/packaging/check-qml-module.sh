#!/usr/bin/env bash
# The QML module Orvik.LiquidIndicator as QML programs get it: installed into a
# temporary prefix (component IndicatorQml), then
# - Qt's qml tool runs a file that imports the module with QML_IMPORT_PATH
#   pointing into the prefix, and the file checks what it sees (every
#   property, the enumerations by their QML names, the implicit size, what
#   assistive technology reads);
# - qmllint passes on that file and on the example against the installed module;
# - examples/liquid-clock-qml is built against the prefix with find_package, and
#   its frames at ratios 1 and 2 have the window's size in device pixels.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 <build-dir> <source-dir> <library-dir> <qt-bin-dir>" >&2
  exit 2
fi
build=$1 source=$2 libdir=$3 qt_bin=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" --component IndicatorQml >"$work/install.log" \
  || { cat "$work/install.log"; fail "cmake --install --component IndicatorQml"; }
qml_dir=$prefix/$libdir/qt6/qml
module=$qml_dir/Orvik/LiquidIndicator
for file in qmldir orvikliquidindicatorplugin.qmltypes liborvikliquidindicatorplugin.so; do
  [ -s "$module/$file" ] || fail "not installed: ${module#"$prefix"/}/$file"
done
[ -s "$prefix/$libdir/cmake/OrvikLiquidIndicatorQuick/OrvikLiquidIndicatorQuickConfig.cmake" ] \
  || fail "the CMake package OrvikLiquidIndicatorQuick is not installed"
! objdump -p "$module/liborvikliquidindicatorplugin.so" | grep -qE 'RUNPATH|RPATH' \
  || fail "the plugin keeps a RUNPATH"
! objdump -p "$module/liborvikliquidindicatorplugin.so" | grep -q 'liborvik-liquidindicator\.so' \
  || fail "the plugin links the widget library"

cat >"$work/Check.qml" <<'QML'
import QtQuick
import Orvik.LiquidIndicator

Window {
    id: root

    LiquidIndicator {
        id: display

        text: "12:34"
        cells: 5
        kind: LiquidIndicator.NineSegment
        angle: 90
        gap: 3
        innerBevel: LiquidIndicator.Raised
        outerBevel: LiquidIndicator.Sunken
        innerBevelWidth: 1
        outerBevelWidth: 3
        colorScheme: LiquidIndicator.Plasma
        segmentColor: "#ffcc00"
        style: LiquidIndicator.Thick
        transparentMode: LiquidIndicator.TransparentBackground
        mouseAction: LiquidIndicator.HoverColorAndWidth
        materialShadowMode: LiquidIndicator.LightShadow
        backMaterialMode: LiquidIndicator.Tile
        foreMaterialMode: LiquidIndicator.Stretch
    }

    // Once the file has loaded (the qml tool ends with an error when the
    // file quits while it is being loaded).
    Timer {
        interval: 0
        running: true
        onTriggered: root.check()
    }

    function check() {
        display.cells = 0; // refused
        const seen = display.implicitWidth + " " + display.implicitHeight + " " + display.cells + " "
                     + display.kind + " " + display.backgroundColor + " " + display.segmentColor + " "
                     + display.hovered + " " + (display.Accessible.role === Accessible.StaticText) + " "
                     + display.Accessible.name;
        console.log("seen:", seen);
        // Turned by 90 degrees, the default 172 x 36 display stands 36 x 172;
        // the scheme set the background, the colour the file sets stays;
        // assistive technology reads static text named by the text shown.
        Qt.exit(seen === "36 172 5 2 #800000 #ffcc00 false true 12:34" ? 0 : 1);
    }
}
QML
QML_IMPORT_PATH=$qml_dir "$qt_bin/qml" "$work/Check.qml" >"$work/qml.log" 2>&1 \
  || { cat "$work/qml.log"; fail "qml could not import the installed module, or saw other values"; }
echo "qml imports the installed module: $(grep -o 'seen:.*' "$work/qml.log")"
"$qt_bin/qmllint" -I "$qml_dir" "$work/Check.qml" || fail "qmllint on a file that uses every property"

cmake -S "$source/examples/liquid-clock-qml" -B "$work/example" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_PREFIX_PATH="$prefix" >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; fail "configuring the example against the installed module"; }
cmake --build "$work/example" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "building the example"; }
cmake --build "$work/example" --target all_qmllint >"$work/lint.log" 2>&1 \
  || { cat "$work/lint.log"; fail "qmllint on the example"; }
for ratio in 1 2; do
  QT_SCALE_FACTOR=$ratio "$work/example/liquid-clock-qml" --render-to "$work/frame-$ratio.png" --time 12:34:56 \
    || fail "liquid-clock-qml --render-to at ratio $ratio"
  [ -z "${SORVO_KEEP_EXAMPLE_FRAME:-}" ] || cp "$work/frame-$ratio.png" "$SORVO_KEEP_EXAMPLE_FRAME-$ratio.png"
done
size_of() { file -b "$1" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p'; }
read -r width height <<<"$(size_of "$work/frame-1.png")"
[ "$(size_of "$work/frame-2.png")" = "$((2 * width)) $((2 * height))" ] \
  || fail "the frame at ratio 2 is $(size_of "$work/frame-2.png"), not twice $width x $height"
echo "example built against the installed module and linted; frames $width x $height and twice that"
