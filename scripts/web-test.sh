#!/usr/bin/env bash
# The browser test (tests/web): builds the page (scripts/web.sh, which also builds the native
# Release tree whose desktop game makes the reference picture), installs the test's pinned
# playwright-core from the npm registry, and drives Debian's Chromium headless against the
# page served on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh
command -v npm >/dev/null 2>&1 || { echo "web-test: npm is missing (Debian package npm)" >&2; exit 2; }
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test tests/web/
