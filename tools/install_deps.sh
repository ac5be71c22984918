#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and
# only when something is missing (apt-get update runs only then). With
# --packaging: the tools that build and check the Debian package.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-image-formats-plugins
  qt6-qpa-plugins libqt6svg6 libgl-dev libx11-dev libxext-dev libxfixes-dev libxcb-shm0-dev
  qt6-translations-l10n qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme
  libsqlite3-dev sqlite3 libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-pulseaudio
  pulseaudio pulseaudio-utils sox
  dbus dbus-x11 python3 python3-dbus python3-gi
  xvfb xdotool x11-utils x11-apps imagemagick
  fonts-ipafont-gothic fonts-ipafont-mincho
  tzdata locales libicu-dev
  desktop-file-utils appstream man-db
  clang-14 libclang-rt-14-dev
  libical-dev python3-icalendar python3-dateutil radicale curl
  libglib2.0-bin
  sound-theme-freedesktop openbox
  libfontconfig-dev
  lld
)
if [ "${1:-}" = "--packaging" ]; then
  packages=(debhelper dpkg-dev lintian)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
