#!/usr/bin/env bash
# Times the install step in the wizard's window under Wine beside the bare
# extraction of the same payload by the same engine; prints the figures.
#   bench/install/run.sh [win64 build folder, default build/win64] [runs, default 5]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/win64}
runs=${2:-5}
cmake --preset win64 -B "$build" -S "$root" >/dev/null
cmake --build "$build" -j2 --target oxu-setup oxu_bench_install >/dev/null

source "$root/scripts/lib/wine.sh"
source "$root/scripts/lib/xvfb.sh"
work=$(mktemp -d "$build/bench-install.XXXXXX")
cleanup() {
  WINEPREFIX=$work/prefix $wineserver -k 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
[[ -n ${DISPLAY:-} ]] || start_xvfb

copy_fresh_prefix "$build" "$work/prefix"
export WINEPREFIX=$work/prefix

to_windows() { echo "Z:${1//\//\\}"; }
$wine "$build/bench/install/oxu_bench_install.exe" "$(to_windows "$build/oxu-setup.exe")" 'C:\oxu-bench-install' "$runs"
