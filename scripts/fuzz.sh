#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (fuzz/) with clang into build/fuzz and runs each
# in turn for SECONDS (default 60), starting from its seed corpus in
# fuzz/corpus/<target>. New inputs go to a scratch copy, so the repository is
# never written. A crash, a sanitizer report or a broken property stops the
# script with a failure; the input that caused it is kept in build/fuzz/findings.
#   scripts/fuzz.sh [SECONDS [TARGET...]]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$here/build/fuzz"

(cd "$here" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in "$here"/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi
mkdir -p "$build/findings" "$build/logs"
for name in "${targets[@]}"; do
  work="$(mktemp -d)"
  cp "$here/fuzz/corpus/$name"/* "$work"/
  log="$build/logs/$name.log"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 \
      -artifact_prefix="$build/findings/$name-" -print_final_stats=1 "$work" >"$log" 2>&1; then
    # From the first report on: the broken property or the sanitizer's story.
    first="$(grep -n -m 1 -E 'property broken|ERROR|runtime error' "$log" | cut -d: -f1)"
    tail -n "+${first:-1}" "$log" | head -n 80
    echo "fuzz_$name FAILED: see $log and $build/findings/"
    rm -rf "$work"
    exit 1
  fi
  rm -rf "$work"
  echo "fuzz_$name: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)"
done
