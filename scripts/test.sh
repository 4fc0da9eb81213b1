#!/usr/bin/env bash
# Sets up the machine and runs every test: unit (native), the checks of the
# shipped 32-bit program, win and e2e (64-bit, under Wine on a private
# Xvfb), the sanitizer and fuzzing runs, and the reproducible-build check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
passed=0
failed=0

run_ctest() {  # build folder, ctest arguments...
  local dir=$1 log
  shift
  log=$(mktemp)
  if ctest --test-dir "$dir" --output-on-failure "$@" 2>&1 | tee "$log"; then :; fi
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1 || true)
  rm -f "$log"
  if [[ -z $line ]]; then
    echo "test: ctest in $dir reported nothing"
    failed=$((failed + 1))
    return
  fi
  local total bad
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.*tests passed, ([0-9]+) tests failed.*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}

run_step() {  # name, command...
  local name=$1
  shift
  echo "== $name"
  if "$@"; then passed=$((passed + 1)); else echo "test: $name FAILED"; failed=$((failed + 1)); fi
}

for preset in native win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j"$jobs"
done

echo "== unit"
run_ctest build/native
echo "== the shipped 32-bit program (this machine cannot run 32-bit code: only its checks run)"
run_ctest build/win32 -L build

echo "== win and e2e under Wine"
source scripts/lib/wine.sh
source scripts/lib/xvfb.sh
start_xvfb
trap stop_xvfb EXIT
run_ctest build/win64
WINEPREFIX=$PWD/build/win64/wineprefix $wineserver -k 2>/dev/null || true
stop_xvfb

run_step sanitizers bash scripts/sanitize.sh
run_step fuzzing bash scripts/fuzz.sh
run_step reproducible-build bash scripts/reproducible-build-check.sh win32 "$PWD/build/win32/oxu-setup.exe"
run_step size bash scripts/size-report.sh build/win32/oxu-setup.exe
[[ -x scripts/update-readme-screenshots.sh ]] && bash scripts/update-readme-screenshots.sh || true

echo
echo "oxu: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
