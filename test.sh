#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the terminal with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite, then each fuzz target for a few seconds.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/scripts/deps.sh"
serival_install_missing "${serival_test_packages[@]}"
# CI judges the merged tree with warnings as errors; a developer's run shows
# warnings and still runs every test.
preset="test"
[ "${CI:-}" = true ] && preset="ci"
cd "$here"
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
if command -v clang++ >/dev/null; then
  "$here/scripts/fuzz.sh" 3
fi
