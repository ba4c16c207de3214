#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs COMMAND and writes what it prints to OUTPUT, gzipped as Debian wants
# documentation packed: highest compression, no name or time stamp, so the
# same input always gives the same bytes. OUTPUT appears only once the whole
# of it is written, and not at all when COMMAND fails.
#   gzip_output.sh OUTPUT COMMAND [ARGUMENT...]
set -eu
output=$1
shift
"$@" >"$output.plain"
gzip -9n <"$output.plain" >"$output.part"
rm -f "$output.plain"
mv "$output.part" "$output"
