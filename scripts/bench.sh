#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the terminal optimised with the benchmarks and runs every one of
# them: the function benchmarks of the record files and the whole-program
# figures of the terminal (see README, "Benchmarks"), the latter twice: on
# Qt's offscreen platform and on a real X server, the session's display or,
# without one, a virtual X server (Xvfb). Each figure names its platform.
#
#   scripts/bench.sh            every benchmark
#   scripts/bench.sh NAME       the record files, and one scenario of the terminal
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
serival_install_missing xvfb xauth libqcustomplot-dev libqcustomplot2.1-qt6
(cd "$here" && cmake --preset bench && cmake --build --preset bench \
  --target bench_store bench_terminal bench_plot_widgets)
cd "$(mktemp -d)"
"$here/build/release/bench/bench_store"
# Each program given runs offscreen, then on the session's X server or,
# without one, a virtual one (a screen of the window's depth and larger than
# it; -a picks a free display).
on_both_platforms() {
  QT_QPA_PLATFORM=offscreen "$@"
  if [ -n "${DISPLAY:-}" ]; then
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
      env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@"
  fi
}
on_both_platforms "$here/build/release/bench/bench_terminal" "$@"
# The plot's drawing beside QCustomPlot's, with the plot scenario.
if [ $# -eq 0 ] || [ "$1" = plot ]; then
  on_both_platforms "$here/build/release/bench/bench_plot_widgets"
fi
