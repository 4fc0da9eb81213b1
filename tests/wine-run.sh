#!/usr/bin/env bash
# Runs a Windows test program under wine64 in the build's private prefix:
# wine-run.sh <prefix> <program> [arguments...]
set -euo pipefail
export WINEPREFIX=$1
shift
source "$(dirname "$0")/../scripts/lib/wine.sh"
exec $wine "$@"
