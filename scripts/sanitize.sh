#!/usr/bin/env bash
# Builds the native unit tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them; any report fails the run.
#   OXU_SANITIZE_BUILD  build folder (default build/sanitize)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OXU_SANITIZE_BUILD:-$root/build/sanitize}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build" -j"$(nproc)" --target oxu_unit_tests >/dev/null

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/tests/unit/oxu_unit_tests" --gtest_brief=1
