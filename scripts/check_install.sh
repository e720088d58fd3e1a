#!/usr/bin/env bash
# Installs a build tree into a fresh prefix (cmake --install) and checks the desktop files
# there: the launcher entry (desktop-file-validate), the AppStream description (appstreamcli
# validate, offline), the icon in the hicolor theme, and that the installed game finds its
# assets. Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check_install.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.tiddok.Tiddok
fail=0
check() { if ! "$@"; then echo "check_install: failed: $*" >&2; fail=1; fi; }
check desktop-file-validate "$prefix/share/applications/$id.desktop"
check appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml"
check test -s "$prefix/share/icons/hicolor/256x256/apps/$id.png"
check grep -q "^Icon=$id\$" "$prefix/share/applications/$id.desktop"
check grep -q "^Exec=tiddok\$" "$prefix/share/applications/$id.desktop"
check test -x "$prefix/bin/tiddok"
check test -d "$prefix/share/tiddok/assets/maps"
# Only what the installed programs use: no library (the phone build's is not linked here).
check test ! -e "$prefix/lib"
# The installed game finds its assets in the prefix (the headless tool shares the lookup).
check "$prefix/bin/tiddok-cli" boot --seconds 0 --data-dir "$prefix/data"
[ "$fail" -eq 0 ] && echo "check_install: the installed desktop files validate"
exit "$fail"
