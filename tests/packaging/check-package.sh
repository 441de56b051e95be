#!/usr/bin/env bash
# Builds the Debian package of a build with CPack and checks it: its control data (name,
# architecture, the libraries the game needs as dependencies), its contents (owned by root, all
# under /usr), and an install into a scratch root with `dpkg -x`: every file in place, the
# validators pass, and the game runs from there.
#   tests/packaging/check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: check-package.sh BUILD_DIR}" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
. "$source/tests/packaging/common.sh"
need_tool dpkg-deb dpkg || exit 1
need_tool dpkg-shlibdeps dpkg-dev || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
list=$build/packaging/expected-install.txt

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAILED: cpack could not make the package" >&2
    exit 1
fi
deb=$(find "$scratch/out" -maxdepth 1 -name 'limbfall_*.deb' | head -n 1)
[[ -n "$deb" ]] || { echo "FAILED: cpack made no limbfall_*.deb" >&2; exit 1; }
echo "package: $(basename "$deb")"

dpkg-deb --info "$deb" >"$scratch/info.txt"
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == limbfall ]] || fail "package name: $(field Package)"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "architecture: $(field Architecture)"
[[ $(field Section) == games ]] || fail "section: $(field Section)"
depends=$(field Depends)
for needed in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libbox2d \
    libsqlite3-0 libcurl4 libpugixml libspdlog libfmt libstdc++6 libc6 ca-certificates; do
    grep -q "\(^\|, \)$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[[ -n $(field Description) ]] || fail "no description"

dpkg-deb --contents "$deb" >"$scratch/contents.txt"
if awk '$2 != "root/root"' "$scratch/contents.txt" | grep -q .; then
    fail "files not owned by root: $(awk '$2 != "root/root"' "$scratch/contents.txt" | head -n 3)"
fi
dpkg-deb --fsys-tarfile "$deb" | tar -t >"$scratch/paths.txt"
if grep -v -e '^\./$' -e '^\./usr/' "$scratch/paths.txt" | grep -q .; then
    fail "files outside /usr: $(grep -v -e '^\./$' -e '^\./usr/' "$scratch/paths.txt" | head -n 3)"
fi

root=$scratch/root
dpkg -x "$deb" "$root"
check_files "$root/usr" "$list" "$source"
check_desktop_files "$root/usr" "$list"
file "$root/usr/bin/limbfall" | grep -q 'stripped' && ! file "$root/usr/bin/limbfall" | grep -q 'not stripped' ||
    fail "the packaged game is not stripped"
data=$root/usr/$(awk '$1 == "data" {print $2}' "$list")
play "$root/usr/bin/limbfall" "$data" "$scratch" \
    'wait 2
expect-scene EndlessMode' --bot --scene EndlessMode

if ((failed)); then exit 1; fi
echo "package check passed"
