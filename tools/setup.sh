#!/usr/bin/env bash
# Sets Limbfall up on Debian 12: installs the missing packages (as root, through apt-get), then
# configures and builds into build/ (incremental on later runs).
#   tools/setup.sh                   packages + build
#   tools/setup.sh --packages-only   packages only
# LIMBFALL_EXTRA_PACKAGES adds packages (CI uses it for the sanitizer tool chain).
set -euo pipefail
cd "$(dirname "$0")/.."

# ca-certificates: the web client checks TLS against them (--no-install-recommends would drop
# them); python3: the content tools. The last line makes and checks the install and the Debian
# package: the icon's PNGs, the package's dependencies and the desktop-file and AppStream validators.
packages=(
  g++ cmake ninja-build pkg-config ca-certificates python3
  libbox2d-dev libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev fonts-dejavu-core
  libvorbis-dev libhiredis-dev libssl-dev redis-server gnuplot-nox
  librsvg2-bin dpkg-dev file desktop-file-utils appstream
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
    line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    echo "Limbfall needs Debian packages that are missing. Run this line as root (with"
    echo "sudo sh -c '<the line>' or su -c '<the line>'), then run this command again:"
    echo "  $line"
    exit 1
  fi
fi
[[ "${1:-}" == "--packages-only" ]] && exit 0

if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DLIMBFALL_WERROR=ON
fi
cmake --build build
