#!/usr/bin/env bash
# Checks a built program (the installer or the uninstaller): a GUI executable
# for the expected machine that imports with it only DLLs that load nothing by name.
set -euo pipefail
exe=$1
expected=$2   # "PE32 executable (GUI) Intel 80386" or "PE32+ executable (GUI) x86-64"
objdump=$3

kind=$(file -b "$exe")
[[ $kind == "$expected"* ]] || { echo "check: $exe is '$kind', expected '$expected'"; exit 1; }

# Only DLLs that load no other DLL by name when they start, on Windows as under
# Wine, are imported with the program: a planted DLL beside it would otherwise
# load before its first line. Every other one is loaded at its first call.
static_dlls='^(kernel32|advapi32|msvcrt|ntdll)\.dll$'
status=0
while read -r dll; do
  if [[ ! ${dll,,} =~ $static_dlls ]]; then
    echo "check: $exe imports $dll with the program; only kernel32, advapi32, msvcrt and ntdll may be"
    status=1
  fi
done < <("$objdump" -p "$exe" | awk '/DLL Name:/ {print $3}')
[[ $status -eq 0 ]] && echo "check: $exe is a $expected importing only kernel32, advapi32, msvcrt and ntdll with the program"
exit $status
