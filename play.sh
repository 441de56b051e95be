#!/usr/bin/env bash
# Sets up (packages, build) and runs the game. Arguments go to the game: ./play.sh --help
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
exec build/limbfall "$@"
