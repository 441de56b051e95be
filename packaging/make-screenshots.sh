#!/usr/bin/env bash
# Draws the screenshots named in the AppStream data (fight.png, two-players.png, controls.png) with
# the headless script runner, to publish under the address the build is configured with
# (LIMBFALL_SCREENSHOT_URL). Needs no display.
#   packaging/make-screenshots.sh [GAME] [OUTPUT_DIR]    (defaults: build/limbfall, build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/limbfall}
out=$(mkdir -p "${2:-build/screenshots}" && cd "${2:-build/screenshots}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {
    local name=$1 steps=$2
    shift 2
    printf '%s\n' "$steps" >"$work/$name.txt"
    "$game" --headless --data-dir "$work/data-$name" --seed 7 \
        --settings-url http://127.0.0.1:9/settings --lookup-url http://127.0.0.1:9/lookup \
        --script "$work/$name.txt" "$@" >"$work/$name.log" 2>&1 || {
        cat "$work/$name.log" >&2
        echo "make-screenshots: $name failed" >&2
        exit 1
    }
    echo "$out/$name.png"
}

shoot fight "wait 8
screenshot $out/fight.png" --bot --scene EndlessMode
shoot two-players "wait 7
screenshot $out/two-players.png" --bot --bot2 --scene "2 Player"
shoot controls "wait 1.5
tap LATER
wait 0.5
tap OPTIONS
wait 0.5
tap CONTROLS
wait 0.5
tap Canvas/Controls/Frame/Player1/Up/Key
key I
screenshot $out/controls.png"
