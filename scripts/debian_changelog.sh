#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes CHANGELOG.md in the layout of a Debian changelog on standard output,
# for the package's /usr/share/doc/<package>/changelog.gz. CHANGELOG.md stays
# the one place a release is described; Debian's tools parse only their own
# layout, so the package carries this copy of it.
#
#   debian_changelog.sh CHANGELOG.md PACKAGE "NAME <MAIL>"
#
# Every entry of CHANGELOG.md is a heading "## VERSION (YYYY-MM-DD)" followed
# by paragraphs and "- " items whose further lines are indented by two spaces;
# text before the first entry is left out. Fails, naming the line, on a
# heading of another form. That the newest entry is the program's version is
# the install test's to check: a changelog behind the version must not stop
# the terminal from building.
set -eu
[ $# -eq 3 ] || { echo "usage: $0 CHANGELOG.md PACKAGE 'NAME <MAIL>'" >&2; exit 2; }
source=$1 package=$2 maintainer=$3

LC_ALL=C.UTF-8 awk -v package="$package" -v maintainer="$maintainer" '
function fail(message) {
  printf "%s:%d: %s\n", FILENAME, FNR, message > "/dev/stderr"
  failed = 1
  exit 1
}
# RFC 2822 date of the entry, midnight UTC, as dpkg expects.
function rfc2822(day,    command, stamp) {
  command = "date -u -R -d " day
  if ((command | getline stamp) <= 0) fail("no date for " day)
  close(command)
  return stamp
}
function close_entry() {
  if (entry_date == "") return
  printf "\n -- %s  %s\n", maintainer, rfc2822(entry_date)
}
/^## / {
  if (!match($0, /^## [0-9][0-9A-Za-z.+~]* \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/)) {
    fail("an entry heading is \"## VERSION (YYYY-MM-DD)\"")
  }
  split($0, words, " ")
  day = substr(words[3], 2, 10)
  close_entry()
  if (entry_date != "") print ""
  printf "%s (%s) unstable; urgency=medium\n", package, words[2]
  entry_date = day
  blank = 1
  next
}
entry_date == "" { next }
/^[[:space:]]*$/ { blank = 1; next }
{
  line = $0
  gsub(/`|\*\*/, "", line)
  if (blank) print ""
  blank = 0
  if (sub(/^- /, "", line)) print "  * " line
  else if (sub(/^  /, "", line)) print "    " line
  else print "  " line
}
END {
  if (failed) exit 1
  if (entry_date == "") { printf "%s: no entry\n", FILENAME > "/dev/stderr"; exit 1 }
  close_entry()
}
' "$source"
