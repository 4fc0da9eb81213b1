#!/usr/bin/env bash
# Checks that the shipped program is reproducible: builds oxu-setup.exe twice,
# from two copies of this working tree in differently named temporary folders,
# and compares the two files byte for byte.
# Usage: scripts/reproducible-build-check.sh [preset [built exe]]   (default: win32)
# Given a program already built from this tree in another folder, that build
# stands in for the first one (an empty name builds both).
set -euo pipefail

preset=${1:-win32}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/oxu-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The files git tracks or would track, as they are now in the working tree.
copy_source() {
  mkdir -p "$1"
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard --deduplicate |
    (cd "$source_dir" && xargs -0 sh -c 'for f; do if [ -e "$f" ]; then printf "%s\0" "$f"; fi; done' copy |
      tar --null --files-from=- -cf -) |
    tar -xf - -C "$1"
}

build() {
  local copy=$1
  echo "reproducible-build-check: building $preset in $copy" >&2
  (cd "$copy" && cmake --preset "$preset") >"$copy.log" 2>&1 &&
    cmake --build "$copy/build/$preset" --target oxu-setup -j"$(nproc)" >>"$copy.log" 2>&1 ||
    { tail -n 30 "$copy.log" >&2; echo "reproducible-build-check: the build in $copy failed" >&2; exit 2; }
  find "$copy/build/$preset" -name oxu-setup.exe -print -quit
}

# Different names and lengths, so that a path anywhere in the output shows;
# one snapshot copied twice, so that edits made meanwhile cannot tell them apart.
copy_source "$work/a/oxu"
mkdir -p "$work/second-copy"
cp -a "$work/a/oxu" "$work/second-copy/source-tree"
first=${2:-$(build "$work/a/oxu")}
second=$(build "$work/second-copy/source-tree")

if cmp -s "$first" "$second"; then
  echo "reproducible-build-check: the two oxu-setup.exe files ($preset, $(stat -c %s "$first") bytes) are identical"
  exit 0
fi

# cmp -l: one line per differing byte, its 1-based position first; a longer
# file's extra bytes are not listed.
differences=$(cmp -l "$first" "$second" 2>/dev/null || true)
count=$(grep -c . <<<"$differences" || true)
first_size=$(stat -c %s "$first")
second_size=$(stat -c %s "$second")
if ((count)); then
  offset=$(($(head -n 1 <<<"$differences" | awk '{ print $1 }') - 1))
else
  offset=$((first_size < second_size ? first_size : second_size))
fi
objdump=${OBJDUMP:-$(command -v i686-w64-mingw32-objdump || command -v x86_64-w64-mingw32-objdump)}
section="the headers or padding"
# objdump -h: index, name, size, VMA, LMA, file offset, alignment.
while read -r _ name size _ _ file_offset _; do
  if ((16#$file_offset > 0 && offset >= 16#$file_offset && offset < 16#$file_offset + 16#$size)); then
    section=$name
  fi
done < <("$objdump" -h "$first" | grep -E '^ +[0-9]+ ')
trap - EXIT
echo "reproducible-build-check: both builds are kept in $work" >&2
printf 'reproducible-build-check: the builds differ (%s and %s bytes, %s bytes differ); the first difference at offset 0x%x, in %s\n' \
  "$first_size" "$second_size" "$count" "$offset" "$section" >&2
exit 1
