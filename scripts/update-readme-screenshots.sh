#!/usr/bin/env bash
# Copies the screenshots that the e2e tests took of the shipped 32-bit program
# (the win32-test preset's run) into docs/screenshots/, where the README shows
# them. Test runs keep their pictures in the build folder; this script is the
# only thing that writes them into the checkout. Files whose bytes did not
# change are left alone.
# Usage: scripts/update-readme-screenshots.sh   (after ctest --test-dir build/win32-test -L e2e)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
from=$root/build/win32-test/screenshots
to=$root/docs/screenshots

shopt -s nullglob
shots=("$from"/*.png)
if ((${#shots[@]} == 0)); then
  echo "update-readme-screenshots: no screenshots in $from; run the shipped program's e2e tests first" \
    "(ctest --test-dir build/win32-test -L e2e, on a machine that executes 32-bit code)" >&2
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
