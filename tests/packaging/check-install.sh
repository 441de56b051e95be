#!/usr/bin/env bash
# Installs a build into a scratch prefix, as a packager would (`cmake --install --prefix`), and
# checks the tree: every file in place, the validators pass, the manual page covers --help, and the
# installed game plays a headless two-player match from there, then again after the whole prefix
# has been moved elsewhere.
#   tests/packaging/check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
. "$source/tests/packaging/common.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
list=$build/packaging/expected-install.txt

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
check_files "$prefix" "$list" "$source"
check_desktop_files "$prefix" "$list"
check_manual "$prefix/bin/limbfall" "$prefix/share/man/man6/limbfall.6.gz"

data=$prefix/$(awk '$1 == "data" {print $2}' "$list")
play "$prefix/bin/limbfall" "$data" "$scratch" \
    'wait 1
expect-scene "2 Player"
wait 120
expect-shown GUI_/SoloMode/EndPanel' --bot --bot2 --scene "2 Player"

# A moved install still finds its data next to its executable.
mv "$prefix" "$scratch/moved"
moved_data=$scratch/moved/${data#"$prefix/"}
play "$scratch/moved/bin/limbfall" "$moved_data" "$scratch" \
    "wait 2
expect-scene EndlessMode
screenshot $scratch/moved-endless.png" --bot --scene EndlessMode
[[ -s "$scratch/moved-endless.png" ]] || fail "the moved install drew no screenshot"

# Without data anywhere the game says where it looked and how to point it at the data.
configured=$(awk '$1 == "configured-data" {print $2}' "$list")
if [[ -n "$configured" && ! -e "$configured" ]]; then
    mkdir "$scratch/alone"
    cp "$scratch/moved/bin/limbfall" "$scratch/alone/"
    status=0
    "$scratch/alone/limbfall" --headless --frames 1 >"$scratch/alone.log" 2>&1 || status=$?
    [[ $status -eq 1 ]] && grep -q "cannot be found" "$scratch/alone.log" && grep -q -- "--assets" "$scratch/alone.log" ||
        fail "a game without data did not say so (status $status): $(cat "$scratch/alone.log")"
fi

if ((failed)); then exit 1; fi
echo "install check passed"
