# SPDX-License-Identifier: MIT
# Shared by scripts/run and scripts/test: installs what is missing, then configures and builds.
# Sourced, not run.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}

# Debian packages the build, the program and the tests need.
PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-wayland libgl-dev
  libgtest-dev libbenchmark-dev
  libx11-dev libxext-dev libxdamage-dev libxtst-dev valgrind strace
  xvfb xauth xdotool imagemagick x11-utils python3 sway weston wtype grim librsvg2-bin
  dpkg-dev file appstream appstream-compose desktop-file-utils lintian devscripts man-db
  clang-format editorconfig git
  clang libclang-rt-14-dev
)

install_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Missing packages (${missing[*]}) and no root or sudo to install them." >&2; exit 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_and_build() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja "$@"
  cmake --build "$BUILD_DIR"
}
