#!/usr/bin/env bash
# Sets up, builds and starts Tiddok. Until the game can start, this builds and runs what
# exists: the headless tool's help.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
echo "play: the game cannot start yet; showing what the headless tool offers" >&2
exec build/release/tiddok-cli help "$@"
