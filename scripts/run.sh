#!/usr/bin/env bash
# Sets up the machine, builds the installer and runs it under Wine: on the
# user's display when there is one, otherwise on a virtual display, where it
# saves a screenshot of the first page and ends the program.
# It runs the shipped 32-bit program, build/win32/oxu-setup.exe, in a 64-bit
# prefix (as on 64-bit Windows); on a machine whose kernel cannot execute
# 32-bit code it says so and runs the same program's 64-bit build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
for preset in win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j"$jobs" --target oxu-setup
done

source scripts/lib/wine.sh
build=$PWD/build/win32
if ! wine_runs_32bit; then
  echo "run: this kernel does not execute 32-bit code ($(why_no_32bit)):" \
       "running the 64-bit build instead of the shipped build/win32/oxu-setup.exe"
  build=$PWD/build/win64
fi
export WINEPREFIX=$build/run-prefix

if [[ -n ${DISPLAY:-} ]]; then
  exec $wine "$build/oxu-setup.exe"
fi

source scripts/lib/xvfb.sh
start_xvfb
trap '$wineserver -k 2>/dev/null || true; stop_xvfb' EXIT
$wine wineboot -i >/dev/null 2>&1
$wine explorer /desktop=oxu,800x600 "$build/oxu-setup.exe" &
# Beside, not among, the e2e screenshots that the README copies.
shot=$build/run-page0.png
for _ in $(seq 60); do
  sleep 1
  import -display "$DISPLAY" -window root "$shot" 2>/dev/null || continue
  # The page is up once the screenshot shows more than the empty desktop.
  [[ $(convert "$shot" -format '%k' info:) -gt 8 ]] && break
done
sleep 1
import -display "$DISPLAY" -window root "$shot"
echo "run: no display here; the first page is in $shot"
