#!/usr/bin/env bash
# Builds the Debian package of the clock into dist/: installs the packaging
# tools when missing, builds a copy of the tree with debhelper (the program
# alone, without tests) and checks the package with lintian.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install_deps.sh"
"$root/tools/install_deps.sh" --packaging

work="$(mktemp -d /tmp/marvolin-package.XXXXXX)"
trap 'rm -rf "$work"' EXIT
# A copy without build folders, so the package never picks up local builds.
mkdir "$work/marvolin"
tar -C "$root" --exclude='./build' --exclude='./build-*' --exclude='./dist' --exclude='./.git' \
    --exclude='./obj-*' --exclude='./debian/marvolin' -cf - . | tar -C "$work/marvolin" -xf -
(cd "$work/marvolin" && dpkg-buildpackage -b -us -uc -j"$(nproc 2>/dev/null || echo 2)" >"$work/build.log" 2>&1) || {
  tail -50 "$work/build.log" >&2
  echo "package: the package build failed" >&2
  exit 1
}
mkdir -p "$root/dist"
deb="$(ls "$work"/marvolin_*.deb | head -1)"
cp "$deb" "$root/dist/"
echo "package: $root/dist/$(basename "$deb")"
lintian --fail-on error "$root/dist/$(basename "$deb")"
