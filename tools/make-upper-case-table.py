#!/usr/bin/env python3
"""Writes platform/UpperCaseTable.inc: the simple upper-case mapping of the
Basic Multilingual Plane as Windows' ordinal comparisons ignoring case apply
it (CompareStringOrdinal, the file system's upper-case table): one letter to
one letter, nothing outside the plane, and no letter beyond ASCII taken onto
an ASCII one (Windows keeps dotless i and long s apart from I and S).

Run it again only to move to another Unicode version; the build uses the
committed table, so that it does not depend on the build machine's Python."""
import sys
import unicodedata

mapping = {}
for code in range(0x80, 0x10000):
    if 0xD800 <= code < 0xE000:
        continue
    upper = chr(code).upper()
    if len(upper) == 1 and ord(upper) != code and ord(upper) >= 0x80:
        mapping[code] = ord(upper)

# Runs of letters that move by the same distance, one after another (stride 1)
# or in lower/upper pairs (stride 2).
pairs = sorted(mapping.items())
runs = []
i = 0
while i < len(pairs):
    first, upper = pairs[i]
    delta = upper - first
    ends = {}
    for stride in (1, 2):
        j = i
        while (j + 1 < len(pairs) and pairs[j + 1][0] == pairs[j][0] + stride
               and pairs[j + 1][1] - pairs[j + 1][0] == delta):
            j += 1
        ends[stride] = j
    stride = 2 if ends[2] > ends[1] else 1
    last = ends[stride]
    runs.append((first, pairs[last][0], delta & 0xFFFF, stride))
    i = last + 1

out = sys.stdout
out.write(f"// Made by tools/make-upper-case-table.py from Unicode {unicodedata.unidata_version}.\n")
out.write("// first, last, distance (modulo 65536), stride\n")
for first, last, delta, stride in runs:
    out.write(f"{{0x{first:04X}, 0x{last:04X}, 0x{delta:04X}, {stride}}},\n")
