#!/usr/bin/env bash
# Runs a Windows test program under wine64 in the build's private prefix.
set -euo pipefail
build_dir=${OXU_BUILD_DIR:-$(cd "$(dirname "$1")" && pwd)}
export WINEPREFIX=${WINEPREFIX:-$build_dir/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec /usr/lib/wine/wine64 "$@"
