#!/usr/bin/env bash
# Sets up, builds and starts Tiddok: installs what is missing, builds the Release
# configuration and runs the desktop game build/release/tiddok in a window, passing every
# argument through (e.g. --stage 4, --seed 7, --window 450x800; see --help). The window needs
# a display; without one this says so and stops. `tiddok-cli boot` is the headless start.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)  # file arguments stay relative to where it was started

wants_display=1
for arg in "$@"; do
  case "$arg" in --help|-h|--version) wants_display=0 ;; esac
done
if [ "$wants_display" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  cat >&2 <<'EOF'
play: the game opens a window, and there is no display here (DISPLAY is not set).
play: run it on a desktop, or in a virtual X server, for example:
play:   xvfb-run -a scripts/play.sh --frames 300 --screenshot shot.png
play: (the headless start without a window: scripts/build.sh release && build/release/tiddok-cli boot)
EOF
  exit 1
fi

"$root/scripts/setup.sh"
"$root/scripts/build.sh" release
exec "$root/build/release/tiddok" "$@"
