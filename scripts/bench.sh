#!/usr/bin/env bash
# Builds the terminal optimised with the benchmarks and runs every one of
# them: the function benchmarks of the record files and the whole-program
# figures of the terminal (see README, "Benchmarks").
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
serival_install_missing
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSERIVAL_BENCH=ON
cmake --build "$here/build/release" --target bench_store bench_terminal
cd "$(mktemp -d)"
"$here/build/release/bench/bench_store"
"$here/build/release/bench/bench_terminal" "$@"
