#!/usr/bin/env bash
# oxu-setup.exe beside an NSIS installer of the same files (oxu-peer.nsi,
# built with Debian's makensis), both silent in one 64-bit Wine prefix,
# alternating; prints the medians and the median pair ratios of wall time,
# CPU time and peak memory, and the first-window time of each, also in pairs;
# then the floor under both (bench/peer/floor.c).
#   bench/peer/run.sh [pairs, default 11] [first-window pairs, default 11]
# The shipped program and the peer are 32-bit: where the kernel does not
# execute 32-bit code, it says so and sets the 64-bit build of oxu-setup.exe
# (win64 preset) beside the peer built for NSIS's amd64-unicode target.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
pairs=${1:-11}
windows=${2:-11}
source "$root/scripts/lib/wine.sh"
source "$root/scripts/lib/xvfb.sh"

if wine_runs_32bit; then
  preset=win32
  target=x86-unicode
  cc=i686-w64-mingw32-gcc
else
  preset=win64
  target=amd64-unicode
  cc=x86_64-w64-mingw32-gcc
  echo "bench: this kernel does not execute 32-bit code ($(why_no_32bit)):" \
    "64-bit builds of both, oxu-setup.exe from the win64 preset and the peer for NSIS's $target target"
fi
build=$root/build/$preset
(cd "$root" && cmake --preset "$preset" >/dev/null)
cmake --build "$build" -j2 --target oxu-setup >/dev/null

work=$(mktemp -d "$build/bench-peer.XXXXXX")
cleanup() {
  WINEPREFIX=$work/prefix $wineserver -k 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

# The peer carries the files that this build's payload carries.
payload=$build/resources/payload
mkdir -p "$work/files"
cp "$payload"/standin/* "$work/files/"
cp "$payload/uninstaller/UninstOXU.exe" "$work/files/"
total_kib=$(( ($(cat "$work"/files/* | wc -c) + 1023) / 1024 ))
makensis -V2 -DTARGET=$target -DFILES="$work/files" -DOUTFILE="$work/oxu-peer.exe" -DTOTAL_KIB=$total_kib \
  "$root/bench/peer/oxu-peer.nsi" >/dev/null
# The floor under both: programs that only start, only save the shortcuts, only show a window
# (with one button), and the same window in visual styles.
for kind in exit links window; do
  define=$([[ $kind == exit ]] || echo "-DFLOOR_${kind^^}")
  $cc -O2 -municode -mwindows $define "$root/bench/peer/floor.c" -o "$work/floor-$kind.exe" -lole32 -luuid
done
echo "1 24 \"$root/bench/peer/floor-themed.manifest\"" >"$work/floor-themed.rc"
"${cc%gcc}windres" "$work/floor-themed.rc" -o "$work/floor-themed.o"
$cc -O2 -municode -mwindows -DFLOOR_WINDOW "$root/bench/peer/floor.c" "$work/floor-themed.o" -o "$work/floor-themed.exe"
echo "bench: NSIS peer $(makensis -VERSION) ($target): $(stat -c %s "$work/oxu-peer.exe") bytes; oxu-setup.exe $(stat -c %s "$build/oxu-setup.exe") bytes"

[[ -n ${DISPLAY:-} ]] || start_xvfb
copy_fresh_prefix "$build" "$work/prefix"
export WINEPREFIX=$work/prefix
$wineserver -p
python3 "$root/bench/peer/peer_bench.py" --wine "$wine" --prefix "$WINEPREFIX" --ours "$build/oxu-setup.exe" \
  --peer "$work/oxu-peer.exe" --pairs "$pairs" --windows "$windows" --floor "$work"
