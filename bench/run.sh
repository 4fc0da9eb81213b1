#!/usr/bin/env bash
# Builds and runs the extraction benchmark, then the benchmark beside the
# NSIS peer (bench/peer/run.sh); prints their figures.
#   bench/run.sh [build-folder]   (default build/bench; payloads and output go to <build-folder>/work)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
cmake -S "$root/bench" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 >/dev/null
"$build/oxu-bench-extract" "$build/work"
"$root/bench/peer/run.sh"
