#!/usr/bin/env bash
# Sets Limbfall up on Debian 12: installs the missing packages (as root, through apt-get), then
# configures and builds into build/ (incremental on later runs).
#   tools/setup.sh                   packages + build
#   tools/setup.sh --packages-only   packages only
# LIMBFALL_EXTRA_PACKAGES adds packages (CI uses it for the sanitizer tool chain).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config python3
  libbox2d-dev libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev fonts-dejavu-core
  libvorbis-dev libhiredis-dev libssl-dev redis-server
)
read -r -a extra <<< "${LIMBFALL_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Limbfall needs these Debian packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi
[[ "${1:-}" == "--packages-only" ]] && exit 0

if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DLIMBFALL_WERROR=ON
fi
cmake --build build
