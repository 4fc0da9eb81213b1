#!/usr/bin/env bash
# Prints how much of a built program (oxu-setup.exe, UninstOXU.exe) is program
# rather than payload: the file size minus the "ZLIB" streams, the BITMAP
# images and the "OXUTEXTS" translations in its resources, and minus the
# certificate table of a signed program, which the publisher's chain decides;
# and the translations' bytes apart. Given a target in bytes, it fails when
# the overhead is over it; given a second, when the translations are.
# Usage: scripts/size-report.sh <program.exe> [<target-bytes> [<translations-target-bytes>]]
#        (OBJDUMP may name the objdump to use)
set -euo pipefail

exe=${1:?usage: size-report.sh <program.exe> [<target-bytes> [<translations-target-bytes>]]}
target_bytes=${2:-}
translations_target_bytes=${3:-}
objdump=${OBJDUMP:-}
if [[ -z $objdump ]]; then
  for candidate in i686-w64-mingw32-objdump x86_64-w64-mingw32-objdump; do
    command -v "$candidate" >/dev/null && "$candidate" -f "$exe" >/dev/null 2>&1 && objdump=$candidate && break
  done
fi
[[ -n $objdump ]] || { echo "size-report: no mingw objdump reads $exe" >&2; exit 1; }

headers=$("$objdump" -p "$exe")
grep -q 'Resource Directory section' <<<"$headers" || { echo "size-report: $exe has no resources" >&2; exit 1; }

# objdump prints the resource tree indented by depth: a type entry sits three
# spaces after its offset, and every data leaf below it gives its size.
sizes=$(awk '
  /^[0-9a-f]+   Entry: / {
    kind = "other"
    if ($0 ~ /\]: ZLIB, /) kind = "zlib"
    else if ($0 ~ /\]: OXUTEXTS, /) kind = "texts"
    else if ($0 ~ /Entry: ID: 0x0*2, /) kind = "bitmap"
  }
  /Leaf: / && match($0, /Size: 0x[0-9a-f]+/) { print kind, substr($0, RSTART + 8, RLENGTH - 8) }
' <<<"$headers")

file_bytes=$(stat -c %s "$exe")
# The data directory's Security entry: the certificate table's file offset and size.
signature_bytes=$((16#$(awk '/^Entry 4 .*Security Directory/ { print $4 }' <<<"$headers")))
zlib_bytes=0
bitmap_bytes=0
texts_bytes=0
while read -r kind hex; do
  case $kind in
    zlib) zlib_bytes=$((zlib_bytes + 16#$hex)) ;;
    bitmap) bitmap_bytes=$((bitmap_bytes + 16#$hex)) ;;
    texts) texts_bytes=$((texts_bytes + 16#$hex)) ;;
  esac
done <<<"$sizes"

overhead=$((file_bytes - zlib_bytes - bitmap_bytes - texts_bytes - signature_bytes))
kib() { awk -v b="$1" 'BEGIN { printf "%.1f KiB", b / 1024 }'; }
verdict=""
if [[ -n $target_bytes ]]; then
  verdict=", within the $target_bytes-byte target"
  ((overhead <= target_bytes)) || verdict=", OVER the $target_bytes-byte target"
fi

texts_verdict=""
if [[ -n $translations_target_bytes ]]; then
  texts_verdict=", within the $translations_target_bytes-byte target"
  ((texts_bytes <= translations_target_bytes)) || texts_verdict=", OVER the $translations_target_bytes-byte target"
fi

signature=""
((signature_bytes)) && signature=" + signature $signature_bytes"
translations=""
((texts_bytes)) && translations=" + translations $texts_bytes"
echo "size: $(basename "$exe") $file_bytes bytes = payload $zlib_bytes + images $bitmap_bytes$translations$signature" \
     "+ code overhead $overhead bytes ($(kib "$overhead")$verdict)"
if ((texts_bytes)) || [[ -n $translations_target_bytes ]]; then
  echo "size: translations $texts_bytes bytes ($(kib "$texts_bytes")$texts_verdict), beside code overhead $overhead bytes"
fi
# Where the overhead lives: the size of each section.
sections=""
while read -r _ name size _; do
  sections+=" $name $((16#$size))"
done < <("$objdump" -h "$exe" | grep -E '^ +[0-9]+ \.')
echo "size: sections:$sections"
[[ $verdict != *OVER* && $texts_verdict != *OVER* ]]
