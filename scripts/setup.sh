#!/usr/bin/env bash
# Installs every Debian package Tiddok needs to build, test and play. Idempotent: packages
# already present are left alone. Runs as root, or through sudo for a normal user.
set -euo pipefail

PACKAGES=(
  build-essential clang libclang-rt-14-dev cmake ninja-build pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev nlohmann-json3-dev libpng-dev libjpeg-dev zlib1g-dev
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libcairo2-dev libfreetype-dev fonts-dejavu-core
  openjdk-17-jdk-headless
  xvfb xauth
  desktop-file-utils appstream
  gnuplot-nox
  valgrind
)
# --web: also what scripts/web.sh and the browser test need (the WebAssembly toolchain, node
# and npm, the source-package tools, Chromium).
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=(emscripten nodejs dpkg-dev chromium)
  command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "setup: missing packages (${missing[*]}) and not root; install sudo or run as root" >&2
    exit 1
  fi
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
