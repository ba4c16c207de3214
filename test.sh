#!/usr/bin/env bash
# Builds the terminal with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite, then each fuzz target for a few seconds.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/scripts/deps.sh"
serival_install_missing
cmake -S "$here" -B "$here/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSERIVAL_TESTS=ON -DSERIVAL_SANITIZE=ON
cmake --build "$here/build/test"
cd "$here/build/test"
ctest --output-on-failure -j "$(nproc)" "$@"
if command -v clang++ >/dev/null; then
  "$here/scripts/fuzz.sh" 3
fi
