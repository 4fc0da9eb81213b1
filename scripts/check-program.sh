#!/usr/bin/env bash
# Checks a built program (the installer or the uninstaller): a GUI executable
# for the expected machine that imports nothing but Windows system DLLs.
set -euo pipefail
exe=$1
expected=$2   # "PE32 executable (GUI) Intel 80386" or "PE32+ executable (GUI) x86-64"
objdump=$3

kind=$(file -b "$exe")
[[ $kind == "$expected"* ]] || { echo "check: $exe is '$kind', expected '$expected'"; exit 1; }

system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comctl32|comdlg32|shlwapi|uuid|version|msvcrt|ntdll)\.dll$'
status=0
while read -r dll; do
  if [[ ! ${dll,,} =~ $system_dlls ]]; then
    echo "check: $exe imports $dll, which is not a Windows system DLL"
    status=1
  fi
done < <("$objdump" -p "$exe" | awk '/DLL Name:/ {print $3}')
[[ $status -eq 0 ]] && echo "check: $exe is a $expected importing only system DLLs"
exit $status
