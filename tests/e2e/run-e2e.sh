#!/usr/bin/env bash
# Runs an end-to-end test program in a fresh Wine prefix, inside a Wine
# virtual desktop (so windows get their caption and close box without a
# window manager), on the current X display or on a private Xvfb.
#   run-e2e.sh <build folder> <driver.exe> <oxu-setup.exe under test> [driver arguments...]
# OXU_WINEARCH=win32 runs it on a 32-bit Windows instead of a 64-bit one.
# OXU_LOGPIXELS=<dpi> gives that Windows that system DPI, as a display scale does.
# OXU_E2E_LANG=<locale> gives it that UI language (with OXU_E2E_LOCALES).
set -euo pipefail
build_dir=$1
driver=$2
setup_exe=$3
arch=${OXU_WINEARCH:-win64}
work=$build_dir/e2e-work/$(basename "$driver" .exe)-$arch-$$
screenshots=$build_dir/screenshots
mkdir -p "$work" "$screenshots"

source "$(dirname "$0")/../../scripts/lib/wine.sh"
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
small_drive=$work/small-drive
cleanup() {
  WINEPREFIX=$work/prefix $wineserver -k 2>/dev/null || true
  if mountpoint -q "$small_drive"; then umount "$small_drive" 2>/dev/null || umount -l "$small_drive" || true; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
[[ -n ${DISPLAY:-} ]] || start_xvfb

# The programs speak Windows' display language, which Wine takes from the
# locale: English here, whatever the runner's own, since the tests read the
# texts; OXU_E2E_LANG gives another, from the build's locales at OXU_E2E_LOCALES.
export LANG=${OXU_E2E_LANG:-C.UTF-8}
unset LC_ALL LC_MESSAGES
if [[ -n ${OXU_E2E_LANG:-} ]]; then export LOCPATH=$OXU_E2E_LOCALES; fi

# Each run starts on a machine on which nothing was installed.
copy_fresh_prefix "$build_dir" "$work/prefix" "$arch"
export WINEPREFIX=$work/prefix
if [[ -n ${OXU_LOGPIXELS:-} ]]; then
  "$(wine_for "$arch")" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$OXU_LOGPIXELS" /f >/dev/null
  # The desktop starts with a new server, which reads the DPI afresh.
  $wineserver -w
fi

# A drive too small for the payload, for the install that must find too
# little space: a 4 MiB tmpfs as drive R:, where the runner may mount one.
mkdir -p "$small_drive"
if [[ $(id -u) == 0 ]] && mount -t tmpfs -o size=4m oxu-e2e-small "$small_drive" 2>/dev/null; then
  ln -s "$small_drive" "$WINEPREFIX/dosdevices/r:"
  export OXU_E2E_SMALL_DRIVE=R:
fi

to_windows() { echo "Z:${1//\//\\}"; }
export OXU_SETUP_EXE=$(to_windows "$setup_exe")
export OXU_SCREENSHOT_DIR=$(to_windows "$screenshots")
export GTEST_OUTPUT=xml:$(to_windows "$work/result.xml")
# The fault tests' installer of an older version, and the Linux-side watcher
# that kills a run at a point of its progress (tests/e2e/kill-when.sh).
if [[ -n ${OXU_OLDER_SETUP:-} ]]; then export OXU_OLDER_SETUP_EXE=$(to_windows "$OXU_OLDER_SETUP"); fi
if [[ -n ${OXU_KILL_WHEN:-} ]]; then export OXU_KILL_WHEN_SCRIPT=$(to_windows "$OXU_KILL_WHEN"); fi

# The desktop's explorer does not hand back the driver's exit code: the
# GoogleTest report tells how the run went.
[[ -f $driver ]] || { echo "e2e: no driver at $driver"; exit 1; }
[[ -f $setup_exe ]] || { echo "e2e: no program under test at $setup_exe"; exit 1; }
timeout --kill-after=10 "${OXU_E2E_TIMEOUT:-900}" "$(wine_for "$arch")" explorer /desktop=oxu-e2e,1024x768 "$driver" "${@:4}" || true
$wineserver -w
[[ -f $work/result.xml ]] || { echo "e2e: the driver wrote no report"; exit 1; }
grep -q '<testsuites tests="0"' "$work/result.xml" && { echo "e2e: no test ran"; exit 1; }
grep -Eq '<testsuites [^>]*failures="0"[^>]*errors="0"' "$work/result.xml" || { echo "e2e: failures reported"; exit 1; }
