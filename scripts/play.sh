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
# A player's build does not treat warnings as errors (a newer compiler's new warnings must not
# stop it); a tree configured before keeps its own setting, so that this alone never rebuilds it.
werror=$(sed -n 's/^TIDDOK_WERROR:BOOL=//p' "$root/build/release/CMakeCache.txt" 2>/dev/null || true)
TIDDOK_WERROR=${werror:-OFF} "$root/scripts/build.sh" release
exec "$root/build/release/tiddok" "$@"
