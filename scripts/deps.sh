# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build needs when any is missing.
# Sourced by run.sh and test.sh; needs root (or sudo) only when something is missing.
serival_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  fonts-dejavu-core fonts-liberation
  desktop-file-utils appstream dpkg-dev
  lintian mandoc groff-base man-db
  # the network ports' test peers: ser2net and pyserial's RFC 2217 server
  ser2net python3-serial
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
