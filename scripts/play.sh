#!/usr/bin/env bash
# Sets up, builds and starts Tiddok: installs what is missing, builds the game's own targets of
# the Release configuration (the game and its assets; not the tests, benchmarks or fuzz
# replays) and runs the desktop game build/release/tiddok in a window, passing every argument
# through (e.g. --stage 4, --seed 7, --window 450x800; see --help). The window needs a display;
# without one this says so and stops. `tiddok-cli boot` is the headless start.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)  # file arguments stay relative to where it was started
game="$root/build/release/tiddok"

# --help and --version answer at once: from the game when it is built, else from here.
for arg in "$@"; do
  case "$arg" in
    --help|-h|--version)
      if [ -x "$game" ]; then exec "$game" "$arg"; fi
      cat <<'EOF'
usage: scripts/play.sh [OPTIONS]   (every option goes to the game, build/release/tiddok)

The first run installs what is missing and builds the game (a few minutes); the game's own
--help lists every option once it is built. The common ones:
  --stage N           open stage N (0 to 199) straight away
  --map FILE          open a map file as stage 0
  --window WxH        window size in pixels (default 540x960)
  --seed N            repeatable random choices
  --data-dir DIR      keep progress elsewhere
  --mute              no sound
  --verbose           the game's log on the terminal (else in tiddok.log in the data folder)
EOF
      exit 0 ;;
  esac
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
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
# The Release configuration of scripts/build.sh, with only the game's targets built (the game
# and its assets; not the tests, benchmarks or fuzz replays).
werror=$(sed -n 's/^TIDDOK_WERROR:BOOL=//p' "$root/build/release/CMakeCache.txt" 2>/dev/null || true)
(cd "$root" && cmake --preset release -DTIDDOK_WERROR="${werror:-OFF}" >/dev/null &&
  cmake --build --preset release -j "${JOBS:-$(nproc)}" --target tiddok_game)
exec "$game" "$@"
