#!/usr/bin/env bash
# Installs the Debian packages that Sorvo Timer needs, by purpose:
#   install-deps.sh run    what building and running the program needs (scripts/run.sh)
#   install-deps.sh test   that and what the tests, benchmarks, packaging checks and
#                          tools add (scripts/test.sh); the default
#   install-deps.sh desktops  that and the further compositor docs/desktops.md's Wayland
#                          table was measured under by hand (GNOME's mutter)
# Idempotent: packages already present are left alone, and apt is not touched at all
# (nor root needed) when nothing is missing. Runs as root, or through sudo when that
# is available.
set -euo pipefail

purpose=${1:-test}

run_packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # Qt 6: widgets, gui (with the xcb platform plugin), dbus, uic; svg for icons;
  # the Wayland platform plugin
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-wayland
  # xcb for the alarm window's EWMH activation request
  libxcb1-dev
  # Wayland: whether the compositor draws title bars (its registry, on the
  # connection Qt holds, read through Qt's native interface), and the
  # compositor's window menu from the program's own title bar (xdg-shell)
  libwayland-dev wayland-protocols qt6-base-private-dev
  # the chime through the desktop's sound server (PulseAudio or PipeWire's pipewire-pulse)
  libpulse-dev
  # lcd-render unpacks compressed SVG materials to check the files they name
  zlib1g-dev
)

test_packages=(
  # the clang build for the fuzzers and the format check
  clang libclang-rt-14-dev clang-format-14
  # the remaining Qt platform plugins
  qt6-qpa-plugins
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # Qt Designer's plugin and form editor interfaces and QUiLoader, for the display's
  # Designer plugin (a build without them leaves the plugin out); the OpenGL
  # module's CMake files, which Qt6::Designer's and Qt6::UiTools' ask for; Qt
  # Designer itself, which the Designer plugin's tests start
  qt6-tools-dev libqt6opengl6-dev designer-qt6
  # Qt Quick for the display's QML module (a build without it leaves the module
  # out), with qmllint; Qt's qml tool and the QML modules QtQuick and its worker
  # scripts, which the QML module's tests and example load at run time
  qt6-declarative-dev qt6-declarative-dev-tools qml-qt6 qml6-module-qtquick qml6-module-qtqml
  qml6-module-qtqml-workerscript
  # the display's API reference (the docs target), and Qt's qhelpgenerator, which
  # compiles it into the Qt help file (.qch) for Qt Assistant and Qt Creator
  doxygen qt6-documentation-tools
  # a real desktop session for the GUI and end-to-end tests
  xvfb xauth openbox xdotool wmctrl x11-utils x11-apps imagemagick
  dbus dbus-x11 at-spi2-core
  fonts-dejavu-core
  # a headless Wayland compositor with an X display beside it
  weston xwayland
  # a headless compositor that draws the title bars itself (xdg-decoration), and
  # grim, which takes screenshots of it
  sway grim
  # GNOME Shell headless for its end-to-end test (it brings mutter); gjs serves the
  # shell's notification daemon and is only a Recommends of gnome-shell; the test
  # talks to the shell with gdbus
  gnome-shell gjs libglib2.0-bin
  # the settings portal with GNOME's backend, which tells programs in that session
  # the desktop's dark preference (the dark palette's end-to-end test)
  xdg-desktop-portal xdg-desktop-portal-gnome
  # the two sound servers the chime is tested against, headless
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber
  # desktop integration checks and packaging
  desktop-file-utils appstream dpkg-dev file
  # Debian's package checker, and man-db with groff for checking the manual page
  lintian man-db groff-base
  # scripts/check-fresh-install.sh: a minimal Debian root to install the package into
  debootstrap
  # icon rendering (resources/icons/render-icons.sh); the end-to-end tests and benchmark run on python3
  librsvg2-bin python3
)

desktop_packages=(
  # GNOME's compositor, headless (its virtual monitor), with gdbus to set its scale
  mutter libglib2.0-bin
)

case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  desktops) packages=("${run_packages[@]}" "${test_packages[@]}" "${desktop_packages[@]}") ;;
  *) echo "usage: $0 [run|test|desktops]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo_cmd=(sudo); else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
