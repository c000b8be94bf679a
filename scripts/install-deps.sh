#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Sorvo Timer need.
# Idempotent: packages already present are left alone, and apt is not touched at all
# when nothing is missing. Runs as root, or through sudo when that is available.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  # Qt 6: widgets, gui, dbus, test, uic; multimedia for the alarm sound; svg for icons
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
  # xcb for the alarm window's EWMH activation request
  libxcb1-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # a real desktop session for the GUI and end-to-end tests
  xvfb xauth openbox xdotool wmctrl x11-utils x11-apps imagemagick
  dbus dbus-x11 pulseaudio pulseaudio-utils at-spi2-core
  fonts-dejavu-core
  # desktop integration checks and packaging
  desktop-file-utils appstream dpkg-dev file
  # scripts/check-fresh-install.sh: a minimal Debian root to install the package into
  debootstrap
  # icon rendering (resources/icons/render-icons.sh); the end-to-end tests and benchmark run on python3
  librsvg2-bin python3
)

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
