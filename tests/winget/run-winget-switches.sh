#!/usr/bin/env bash
# Runs the built installer under Wine with the winget manifest's switches,
# joined as winget joins them (winget-arguments.py), on a fresh Wine machine:
# a log in a profile whose name holds a blank, as winget's default log is,
# and an install folder with a blank. An install into the folder, an upgrade
# (winget passes no folder then) and a line that the program does not
# understand: each ends with the code that the manifest gives it, and the
# first two log where the line says, naming the folder used.
# Usage: run-winget-switches.sh <build folder> <oxu-setup.exe> <python>
# Ends with 77 (skipped) where the kernel cannot run the 32-bit program.
set -euo pipefail
build=$1 exe=$2 python=$3
here=$(dirname "$0")
source "$here/../../scripts/lib/wine.sh"
source "$here/../../scripts/lib/xvfb.sh"
if [[ $(file -b "$exe") != PE32+* ]] && ! wine_runs_32bit; then
  echo "winget-switches: skipped: this kernel does not execute 32-bit code ($(why_no_32bit))"
  exit 77
fi

work=$build/winget-switches-$$
cleanup() {
  WINEPREFIX=$work/prefix $wineserver -k 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work"
[[ -n ${DISPLAY:-} ]] || start_xvfb
copy_fresh_prefix "$build" "$work/prefix"
echo "winget-switches: a fresh Wine machine ($SECONDS s)"
export WINEPREFIX=$work/prefix
drive_c=$WINEPREFIX/drive_c
installer_manifest=$(echo "$build"/winget/*.installer.yaml)
code_for() {  # the manifest's exit code for a ReturnResponse
  "$python" -c 'import sys, yaml
codes = yaml.safe_load(open(sys.argv[1]))["ExpectedReturnCodes"]
print(next(c["InstallerReturnCode"] for c in codes if c["ReturnResponse"] == sys.argv[2]))' "$installer_manifest" "$1"
}

# winget runs the download from a folder of its own.
mkdir -p "$drive_c/WinGet download" "$drive_c/users/Test User/Temp/WinGet"
cp "$exe" "$drive_c/WinGet download/oxu-setup.exe"
log_folder='C:\users\Test User\Temp\WinGet'
install_folder='C:\Apps\OXU Game'

failures=0
fail() { echo "winget-switches: FAILED: $*"; failures=$((failures + 1)); }
# A batch file hands the line to the program exactly as written, as
# ShellExecuteEx does winget's: the program's path in quotes, then the arguments.
run() {  # arguments line; prints the exit code
  printf '"C:\\WinGet download\\oxu-setup.exe" %s\r\nexit /b %%ERRORLEVEL%%\r\n' "$1" >"$drive_c/run.bat"
  local status=0
  "$wine" cmd /c 'C:\run.bat' >/dev/null 2>&1 || status=$?
  echo "$status"
}
unix_path() { local p=${1#C:\\}; echo "$drive_c/${p//\\//}"; }

# name | experience | log file | install folder (none on an upgrade) | expected outcome
while IFS='|' read -r name experience log folder outcome; do
  arguments=$("$python" "$here/winget-arguments.py" "$installer_manifest" "$experience" "$log_folder\\$log" ${folder:+"$folder"})
  [[ $outcome == installed ]] || arguments+=" /NOT-A-SWITCH"
  expected=0
  [[ $outcome == installed ]] || expected=$(code_for "$outcome")
  status=$(run "$arguments")
  if [[ $status != "$expected" ]]; then
    fail "$name: exit code $status, not $expected, for: $arguments"
    continue
  fi
  if [[ $outcome == installed ]]; then
    log_file=$(unix_path "$log_folder\\$log")
    if [[ ! -f $log_file ]]; then
      fail "$name: no log at $log_folder\\$log"
    elif ! tr -d '\r' <"$log_file" | grep -qxF "Install folder: $install_folder\\" ||
         ! tr -d '\r' <"$log_file" | grep -q '^Result: 0 '; then
      fail "$name: the log does not name $install_folder\\ and result 0: $(tr -d '\r' <"$log_file" | head -5)"
    elif [[ -z $(find "$(unix_path "$install_folder")" -maxdepth 1 -iname uninstoxu.exe 2>/dev/null) ]]; then
      fail "$name: nothing installed into $install_folder"
    fi
  fi
  echo "winget-switches: $name: exit code $status for: $arguments ($SECONDS s)"
done <<EOF
install into a folder|SilentWithProgress|WinGet-OXU install.log|$install_folder|installed
upgrade in place|Silent|WinGet-OXU upgrade.log||installed
a line not understood|Silent|WinGet-OXU bad.log||invalidParameter
EOF
((failures == 0))
