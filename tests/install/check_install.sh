#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built program into a temporary prefix and checks what a
# desktop needs of it: the program, the menu entry and the launcher it runs,
# the icon and the software-centre description; the menu entry and the
# description must pass the desktop's own validators where those are
# installed. The manual pages must render without a warning, and the licence
# and changelog be where Debian expects them. Then builds the Debian package,
# checks its fields and has Debian's package checker, lintian, pass it with
# no error and no warning.
# Usage: check_install.sh BUILD_DIR
# Exits 77 (a skip) when a checker the test needs is not installed.
set -eu
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/serival-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in groff mandoc man lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps.sh)"; exit 77; }
done

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null

id=io.github.serival.Serival
for f in bin/serival bin/serival-run bin/serival-desktop; do
  [ -x "$prefix/$f" ] || fail "$f is not an installed program"
done
desktop="$prefix/share/applications/$id.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
for f in "$desktop" "$icon" "$metainfo"; do
  [ -s "$f" ] || fail "missing or empty: ${f#"$prefix"/}"
done

# The pieces name each other.
grep -qx "Exec=serival-desktop" "$desktop" || fail "the menu entry does not start serival-desktop"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry's icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the description does not launch $id.desktop"
grep -q "<svg" "$icon" || fail "the icon is no SVG"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate not installed: menu entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
else
  echo "appstreamcli not installed: description not validated"
fi

# The installed program answers on the terminal without a display.
version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/serival" --version)"
case "$version" in "serival "[0-9]*) ;; *) fail "--version said: $version" ;; esac

run_version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/serival-run" --version)"
[ "$run_version" = "serival-run ${version#serival }" ] || fail "serival-run --version said: $run_version"
# serival-run runs where no display library is installed: it links no
# window or graphics library.
needed="$(readelf -d "$prefix/bin/serival-run" | grep NEEDED)"
echo "$needed" | grep -q 'libQt6SerialPort' || fail "serival-run does not link Qt SerialPort: $needed"
echo "$needed" | grep -Eq 'libQt6(Widgets|Gui)' && fail "serival-run links a window library: $needed"

# Installed stripped: no symbol table.
for program in serival serival-run; do
  readelf -S "$prefix/bin/$program" | grep -q '\.symtab' && fail "bin/$program is not stripped"
done

# The manual pages: both formatters find nothing to warn about, and man
# shows each with its name line.
for page in serival serival-run serival-desktop; do
  packed="$prefix/share/man/man1/$page.1.gz"
  [ -s "$packed" ] || fail "missing or empty: share/man/man1/$page.1.gz"
  gzip -dc "$packed" >"$work/$page.1"
  said="$(groff -ww -z -man -Tutf8 "$work/$page.1" 2>&1)"
  [ -z "$said" ] || fail "groff on $page(1): $said"
  said="$(mandoc -T lint "$work/$page.1" 2>&1)" || fail "mandoc on $page(1): $said"
  [ -z "$said" ] || fail "mandoc on $page(1): $said"
  shown="$(MANWIDTH=80 man --warnings -l "$packed" 2>"$work/man-warnings")" || fail "man -l $page.1.gz"
  [ ! -s "$work/man-warnings" ] || fail "man -l $page.1.gz: $(cat "$work/man-warnings")"
  echo "$shown" | grep -q "^ *$page  *- " || fail "man -l $page.1.gz shows no name line"
done

# The licence in Debian's machine-readable form, and the changelog of this
# version as Debian's tools read it.
copyright="$prefix/share/doc/serival/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file names no GPL-3+ licence"
gzip -dc "$prefix/share/doc/serival/changelog.gz" >"$work/changelog"
logged="$(dpkg-parsechangelog -l "$work/changelog" -S Version)" || fail "dpkg-parsechangelog"
[ "serival $logged" = "$version" ] || fail "the changelog's newest entry is $logged, the program says $version"

# The launcher starts the program beside it in a folder of its own under the
# user's data directory, made when missing, and passes the arguments on. A
# stand-in program beside a copy of the launcher tells where it was started.
mkdir -p "$work/launch" "$work/home"
cp "$prefix/bin/serival-desktop" "$work/launch/"
printf '#!/bin/sh\npwd\nprintf "%%s\\n" "$@"\n' >"$work/launch/serival"
chmod +x "$work/launch/serival"
said="$(cd / && env -u XDG_DATA_HOME HOME="$work/home" "$work/launch/serival-desktop" --version)"
expected="$(printf '%s\n%s' "$work/home/.local/share/serival" --version)"
[ "$said" = "$expected" ] || fail "launcher without XDG_DATA_HOME: $said"
said="$(cd / && HOME="$work/home" XDG_DATA_HOME="$work/data" "$work/launch/serival-desktop")"
[ "$said" = "$work/data/serival" ] || fail "launcher with XDG_DATA_HOME: $said"

# The Debian package from the same rules.
if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$work/package" >/dev/null) || fail "cpack"
  deb="$(ls "$work"/package/serival_*.deb)"
  fields="$(dpkg-deb --field "$deb" Package Depends Description)"
  echo "$fields" | grep -qx "Package: serival" || fail "package name: $fields"
  for dep in libqt6widgets6 libqt6serialport6 qt6-qpa-plugins; do
    echo "$fields" | grep -q "$dep" || fail "no dependency on $dep: $fields"
  done
  echo "$fields" | grep -q "^Description: terminal for serial (COM) ports" || fail "summary: $fields"
  echo "$fields" | grep -q "^ Serival talks to microcontrollers" || fail "long description: $fields"
  contents="$(dpkg-deb --contents "$deb")"
  for f in bin/serival bin/serival-run bin/serival-desktop man1/serival-run.1.gz "applications/$id.desktop" "apps/$id.svg" \
           "metainfo/$id.metainfo.xml"; do
    echo "$contents" | grep -q "/usr/.*$f\$" || fail "the package lacks $f"
  done
  # lintian says as much when it runs as root; that notice is no finding.
  said="$(lintian --fail-on error,warning "$deb" 2>&1)" && status=0 || status=$?
  said="$(echo "$said" | grep -v '^running with root privileges is not recommended!$' || true)"
  if [ "$status" -ne 0 ] || echo "$said" | grep -q '^[EW]: '; then
    fail "lintian (exit $status): $said"
  fi
else
  echo "cpack, dpkg-deb or dpkg-shlibdeps missing: Debian package not built"
fi
echo "installed and checked"
