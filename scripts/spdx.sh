#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every source file of the project its licence line,
#   // SPDX-License-Identifier: GPL-3.0-or-later     (C++ sources and headers)
#   # SPDX-License-Identifier: GPL-3.0-or-later      (shell and Python scripts,
#                                                      CMake files)
# as its first line, or its second after a "#!" line, which must stay first.
# A licence line found elsewhere near the top moves to its place, so running
# the script again changes nothing.
#
#   scripts/spdx.sh [ROOT]          add the line where it is missing
#   scripts/spdx.sh --check [ROOT]  change nothing; name every file without
#                                   it and fail if there is one
# ROOT is the checkout, by default the one this script is in.
set -euo pipefail

check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
root="${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"}"
readonly identifier="SPDX-License-Identifier: GPL-3.0-or-later"

# The project's own sources: the code folders and the scripts and build files
# beside them; build trees and the fuzzers' seed inputs are not sources.
source_files() {
  (cd "$root" && find src tests bench fuzz tools scripts data CMakeLists.txt run.sh test.sh \
      \( -name build -o -name corpus -o -name fixtures \) -prune -o -type f -print 2>/dev/null) |
    sort
}

# The comment that starts the licence line of FILE, or nothing for a file
# that is no source (a picture, a desktop entry, a manual page).
comment_of() {
  local file=$1
  case "$file" in
    *.h | *.cpp) echo "//" ;;
    *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt) echo "#" ;;
    *) if head -c 2 "$root/$file" | grep -q '^#!'; then echo "#"; fi ;;
  esac
}

# Whether FILE carries LINE where it belongs.
has_line() {
  local file=$1 line=$2 first
  first="$(head -n 1 "$root/$file")"
  case "$first" in
    "#!"*) [ "$(sed -n 2p "$root/$file")" = "$line" ] ;;
    *) [ "$first" = "$line" ] ;;
  esac
}

# Puts LINE in its place in FILE, dropping the same licence line written
# elsewhere among the first lines; the file keeps its permissions.
add_line() {
  local file=$1 line=$2 path="$root/$1"
  local next="$path.spdx-new"
  awk -v line="$line" -v identifier="$identifier" '
    NR == 1 && /^#!/ { print; print line; next }
    NR == 1 { print line }
    NR <= 5 && index($0, identifier) { next }
    { print }
    END { if (NR == 0) print line }
  ' "$path" >"$next"
  chmod --reference="$path" "$next"
  mv "$next" "$path"
}

missing=0
checked=0
while IFS= read -r file; do
  comment="$(comment_of "$file")"
  [ -n "$comment" ] || continue
  line="$comment $identifier"
  checked=$((checked + 1))
  has_line "$file" "$line" && continue
  if $check; then
    echo "$file: no \"$line\" at its top"
    missing=$((missing + 1))
  else
    add_line "$file" "$line"
    echo "added: $file"
  fi
done < <(source_files)

# A wrong ROOT would find nothing to check and pass.
if [ "$checked" -eq 0 ]; then
  echo "no source files under $root" >&2
  exit 1
fi
if $check && [ "$missing" -gt 0 ]; then
  echo "$missing files without their licence line; scripts/spdx.sh adds it"
  exit 1
fi
