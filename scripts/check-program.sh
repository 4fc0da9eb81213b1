#!/usr/bin/env bash
# Checks a built program (the installer or the uninstaller): a GUI executable
# for the expected machine whose imports with the program are only the
# functions that scripts/program-imports.txt allows, DLL by DLL; with
# "aligned-resources", also that its resource section starts at a page
# boundary of the file (oxu-align-resources).
set -euo pipefail
exe=$1
expected=$2   # "PE32 executable (GUI) Intel 80386" or "PE32+ executable (GUI) x86-64"
objdump=$3
resources=${4:-}
allowed_list=$(dirname "$0")/program-imports.txt
lists=("$allowed_list")
[[ $expected == PE32+* ]] && lists+=("$(dirname "$0")/program-imports-win64.txt")

kind=$(file -b "$exe")
[[ $kind == "$expected"* ]] || { echo "check: $exe is '$kind', expected '$expected'"; exit 1; }

# A DLL imported with the program starts before its first line, and Windows
# resolves a forwarded function by loading the DLL it names: only functions
# listed there, of DLLs that load nothing by name, may come in that way.
# Every other DLL is loaded at its first call, after the entry point has
# restricted the search to System32.
declare -A allowed
while read -r dll functions; do
  for f in $functions; do allowed["$dll $f"]=1; done
done < <(grep -h -v -e '^#' -e '^$' "${lists[@]}")

status=0
while read -r dll function; do
  if [[ -z ${allowed["$dll $function"]:-} ]]; then
    echo "check: $exe imports $function from $dll, which ${lists[*]} do not allow"
    status=1
  fi
done < <("$objdump" -p "$exe" | awk '/DLL Name:/ {dll = tolower($3)}
  /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ {print dll, $3}')
if [[ $resources == aligned-resources ]]; then
  offset=$("$objdump" -h "$exe" | awk '$2 == ".rsrc" {print $6}')
  if [[ -z $offset ]] || (( 0x$offset % 4096 != 0 )); then
    echo "check: $exe's resources start at file offset 0x${offset:-?}, not at a page boundary"
    status=1
  fi
fi
[[ $status -eq 0 ]] && echo "check: $exe is a $expected importing only what ${lists[*]} allow${resources:+, resources at a page boundary}"
exit $status
