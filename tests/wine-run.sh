#!/usr/bin/env bash
# Runs a Windows test program in the build's private prefix, on the current X
# display or, when there is none, on a private Xvfb, so that a test tier also
# runs alone: wine-run.sh <prefix> <program> [arguments...]
# OXU_WINEARCH=win32 makes and runs the prefix as a 32-bit Windows.
# OXU_LOGPIXELS=<dpi> gives the prefix that system DPI, as a display scale does.
set -euo pipefail
export WINEPREFIX=$1
shift
source "$(dirname "$0")/../scripts/lib/wine.sh"
source "$(dirname "$0")/../scripts/lib/xvfb.sh"
arch=${OXU_WINEARCH:-win64}
[[ $arch == win32 ]] && export WINEARCH=win32
use_test_fonts "$arch"
if [[ -n ${OXU_LOGPIXELS:-} ]]; then
  "$(wine_for "$arch")" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$OXU_LOGPIXELS" /f >/dev/null
  # The program starts with a new server, which reads the DPI afresh.
  $wineserver -w
fi
[[ -n ${DISPLAY:-} ]] && exec "$(wine_for "$arch")" "$@"

start_xvfb
trap stop_xvfb EXIT
status=0
"$(wine_for "$arch")" "$@" || status=$?
# The prefix's own processes keep the display until its server ends.
$wineserver -w
exit $status
