#!/usr/bin/env bash
# Builds the terminal optimised with the benchmarks and runs every one of
# them: the function benchmarks of the record files and the whole-program
# figures of the terminal (see README, "Benchmarks").
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/deps.sh"
serival_install_missing
(cd "$here" && cmake --preset bench && cmake --build --preset bench)
cd "$(mktemp -d)"
"$here/build/release/bench/bench_store"
"$here/build/release/bench/bench_terminal" "$@"
