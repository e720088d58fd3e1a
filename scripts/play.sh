#!/usr/bin/env bash
# Sets up, builds and starts Tiddok. Until the desktop window comes, this starts the game
# headless: `tiddok-cli boot` runs the start-up and the first scenes (logo, then the title
# menu) and prints each scene as it comes on stage. Arguments go to `boot` (e.g. --seconds 5).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
exec build/release/tiddok-cli boot "$@"
