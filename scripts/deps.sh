# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build needs when any is missing.
# Sourced by run.sh and test.sh; needs root (or sudo) only when something is missing.
# The test suite needs more (serival_test_packages), which test.sh asks for.
serival_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev qt6-tools-dev qt6-l10n-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  fonts-dejavu-core fonts-liberation
  desktop-file-utils appstream dpkg-dev
)

# Only the tests need these: the package and manual-page checkers, and the
# network ports' test peers, ser2net, socat (the pseudo-terminal ser2net
# serves in telnet mode) and pyserial's RFC 2217 server; an X server of
# its own (Xvfb) and the X client library for the tests of what only a real
# X server shows. (ser2net comes with a system service of its own, which
# running the terminal has no need of.)
serival_test_packages=(
  lintian mandoc groff-base man-db
  ser2net socat python3-serial
  xvfb libxcb1-dev
)

serival_install_missing() {
  local missing=()
  local pkg
  for pkg in "${serival_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
