#!/usr/bin/env bash
# Builds the terminal (optimised) and starts it in the current directory,
# where it keeps its files.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/scripts/deps.sh"
serival_install_missing
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$here/build/release" --target serival
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: start it from a desktop session (or set QT_QPA_PLATFORM)." >&2
  exit 1
fi
exec "$here/build/release/src/serival" "$@"
