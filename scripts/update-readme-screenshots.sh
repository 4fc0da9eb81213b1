#!/usr/bin/env bash
# Copies the screenshots that the e2e tests take of every page into
# docs/screenshots/, where the README shows them. Run it after the e2e tests;
# files whose bytes did not change are left alone.
# Usage: scripts/update-readme-screenshots.sh [build folder]   (default: build/win64)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
from=${1:-$root/build/win64}/screenshots
to=$root/docs/screenshots

shopt -s nullglob
shots=("$from"/*.png)
if ((${#shots[@]} == 0)); then
  echo "update-readme-screenshots: no screenshots in $from; run the e2e tests first" >&2
  exit 1
fi

mkdir -p "$to"
updated=0
for shot in "${shots[@]}"; do
  target=$to/$(basename "$shot")
  if ! cmp -s "$shot" "$target"; then
    cp "$shot" "$target"
    updated=$((updated + 1))
  fi
done
echo "update-readme-screenshots: $updated of ${#shots[@]} screenshots changed in docs/screenshots/"

# Not deleted: a failed run takes fewer pictures than there are pages.
for old in "$to"/*.png; do
  [[ -e $from/$(basename "$old") ]] || echo "update-readme-screenshots: $(basename "$old") was not taken by this run" >&2
done
