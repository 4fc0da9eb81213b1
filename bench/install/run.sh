#!/usr/bin/env bash
# Times the install step in the wizard's window under Wine beside the bare
# extraction of the same payload by the same engine; prints the figures.
#   bench/install/run.sh [runs, default 5]
# It times the shipped program (build/win32/oxu-setup.exe) with the 32-bit
# bench program; on a machine whose kernel cannot execute 32-bit code it says
# so and times the 64-bit build with the 64-bit bench program.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
source "$root/scripts/lib/wine.sh"
source "$root/scripts/lib/xvfb.sh"

build() {  # preset, targets...
  (cd "$root" && cmake --preset "$1" >/dev/null)
  cmake --build "$root/build/$1" -j2 --target "${@:2}" >/dev/null
}
if wine_runs_32bit; then
  bench_build=$root/build/win32-test
  setup=$root/build/win32/oxu-setup.exe
  build win32 oxu-setup
  build win32-test oxu_bench_install
else
  echo "bench: this kernel does not execute 32-bit code ($(why_no_32bit)): timing the 64-bit build, not the shipped program"
  bench_build=$root/build/win64
  setup=$bench_build/oxu-setup.exe
  build win64 oxu-setup oxu_bench_install
fi

work=$(mktemp -d "$bench_build/bench-install.XXXXXX")
cleanup() {
  WINEPREFIX=$work/prefix $wineserver -k 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
[[ -n ${DISPLAY:-} ]] || start_xvfb

copy_fresh_prefix "$bench_build" "$work/prefix"
export WINEPREFIX=$work/prefix

to_windows() { echo "Z:${1//\//\\}"; }
$wine "$bench_build/bench/install/oxu_bench_install.exe" "$(to_windows "$setup")" 'C:\oxu-bench-install' "$runs"
