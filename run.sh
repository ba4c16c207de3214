#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the terminal (optimised) and starts it in the current directory,
# where it keeps its files.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/scripts/deps.sh"
serival_install_missing
# The presets are read from the checkout; the program starts where run.sh was called.
(cd "$here" && cmake --preset release && cmake --build --preset release)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: start it from a desktop session (or set QT_QPA_PLATFORM)." >&2
  exit 1
fi
exec "$here/build/release/src/serival" "$@"
