#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/main-window.png and docs/main-window-en.png, the README's
# pictures of the main window in Russian and in English: the real window,
# rendered offscreen after a short exchange with a pseudo-terminal device;
# and docs/plot-window.png and docs/plot-window-en.png, the plot window of
# the same run after the device printed a few hundred measurement lines.
# Run it again whenever the window changes.
# Usage: scripts/screenshot.sh [BUILD_DIR]   (default build/tools)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
serival_install_missing "${serival_test_packages[@]}"
build="${1:-$here/build/tools}"
if [ -f "$build/CMakeCache.txt" ]; then
  # An existing build keeps its own settings; it only needs the tools.
  cmake -B "$build" -DSERIVAL_TESTS=ON >/dev/null
else
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSERIVAL_TESTS=ON
fi
cmake --build "$build" --target serival_screenshot
mkdir -p "$here/docs"
QT_QPA_PLATFORM=offscreen "$build/tools/serival_screenshot" \
  "$here/docs/main-window.png" ru "$here/docs/plot-window.png"
QT_QPA_PLATFORM=offscreen "$build/tools/serival_screenshot" \
  "$here/docs/main-window-en.png" en "$here/docs/plot-window-en.png"
echo "wrote docs/main-window.png, docs/main-window-en.png, docs/plot-window.png and docs/plot-window-en.png"
