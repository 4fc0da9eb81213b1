#!/usr/bin/env bash
# Sets up the machine and runs every test: unit (native), the checks of the
# shipped 32-bit program, win and e2e under Wine on a private Xvfb (the
# 64-bit build's, then the 32-bit test programs driving the shipped file),
# the sanitizer and fuzzing runs, and the reproducible-build check.
set -euo pipefail
cd "$(dirname "$0")/.."
# A test run writes only into build/ (its screenshots too: the README's are
# copied by scripts/update-readme-screenshots.sh when asked).
checkout_state() { git status --porcelain --untracked-files=all; git diff HEAD --binary | sha256sum; }
state_before=$(checkout_state 2>/dev/null || true)
checkout_unchanged() {
  local after
  after=$(checkout_state 2>/dev/null || true)
  [[ $after == "$state_before" ]] && return 0
  echo "the run changed the checkout:"
  diff <(echo "$state_before") <(echo "$after") || true
  return 1
}
bash scripts/setup.sh
jobs=$(nproc)
passed=0
failed=0
skipped=()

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
  local start=$SECONDS
  if "$@"; then passed=$((passed + 1)); else echo "test: $name FAILED"; failed=$((failed + 1)); fi
  echo "== $name took $((SECONDS - start)) s"
}

# Steps that need neither Wine nor a display run beside the Wine tiers, which
# mostly wait for windows, at the lowest priority so that the windows never
# wait for them; report_step then prints each one's output and verdict in turn.
declare -A background_pids
start_step() {  # name, command...
  local name=$1 log=build/step-$1.log
  shift
  mkdir -p build
  rm -f "$log.status"
  # A process group of its own, so that an interrupted run stops all that it
  # started. A new session is also a scheduling group of its own where the
  # kernel groups by session (autogroup), with the same share as the run's
  # whatever the nice value inside: the group itself is lowered first.
  setsid bash -c 'start=$SECONDS status=0
    echo 19 2>/dev/null >/proc/self/autogroup || true
    nice -n 19 "${@:2}" >"$1" 2>&1 || status=$?
    echo "$status $((SECONDS - start))" >"$1.status"' step "$log" "$@" &
  background_pids[$name]=$!
}
stop_steps() {
  local pid
  for pid in "${background_pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
report_step() {  # name
  local name=$1 log=build/step-$1.log status=1 took=0
  wait "${background_pids[$name]}" || true
  unset "background_pids[$name]"
  read -r status took <"$log.status" || true
  echo "== $name"
  cat "$log"
  if ((status == 0)); then passed=$((passed + 1)); else echo "test: $name FAILED"; failed=$((failed + 1)); fi
  echo "== $name took $took s, beside the Wine tiers"
}

# The sanitizer and fuzzing builds have folders of their own: they start at
# once and take what the preset builds leave idle (configuring, linking).
trap stop_steps EXIT
start_step sanitizers bash scripts/sanitize.sh
start_step fuzzing bash scripts/fuzz.sh
# win32 before win32-test, whose tests drive its files.
for preset in native win32 win64 win32-test; do
  start=$SECONDS
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j"$jobs"
  echo "== built $preset in $((SECONDS - start)) s"
  if [[ $preset == win32 ]]; then
    start_step reproducible-build bash scripts/reproducible-build-check.sh win32 "$PWD/build/win32/oxu-setup.exe"
  fi
done

echo "== unit"
run_ctest build/native
echo "== the shipped 32-bit program's build checks"
run_ctest build/win32 -L build

source scripts/lib/wine.sh
source scripts/lib/xvfb.sh
start_xvfb
trap 'stop_xvfb; stop_steps' EXIT
echo "== win and e2e of the 64-bit build under Wine"
run_ctest build/win64
WINEPREFIX=$PWD/build/win64/wineprefix $wineserver -k 2>/dev/null || true
if wine_runs_32bit; then
  echo "== win and e2e of the 32-bit test programs, driving the shipped build/win32 files"
  run_ctest build/win32-test
  WINEPREFIX=$PWD/build/win32-test/wineprefix $wineserver -k 2>/dev/null || true
else
  reason="this kernel does not execute 32-bit code ($(why_no_32bit))"
  echo "== win and e2e of the 32-bit test programs: built, not run: $reason"
  skipped+=("the 32-bit win and e2e tiers: $reason")
fi
stop_xvfb

report_step sanitizers
report_step fuzzing
report_step reproducible-build
# Its e2e part starts its own Xvfb, the one above being gone.
run_step signed-build env -u DISPLAY bash scripts/signed-build-check.sh
run_step size bash scripts/size-report.sh build/win32/oxu-setup.exe 163840 32768
run_step size-uninstaller bash scripts/size-report.sh build/win32/UninstOXU.exe 56832
run_step "the checkout as the run found it" checkout_unchanged

echo
for s in "${skipped[@]}"; do echo "skipped: $s"; done
echo "oxu: $passed passed, $failed failed, ${#skipped[@]} skipped, in $SECONDS s"
[[ $failed -eq 0 ]]
