#!/usr/bin/env bash
# Installs what is missing, builds, and starts the clock.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/install_deps.sh"
"$root/tools/build.sh" --target marvolin
exec "$root/build/marvolin" "$@"
