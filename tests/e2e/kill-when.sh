#!/usr/bin/env bash
# Kills a program of this Wine prefix at a point of its progress, as a crash
# or a power cut ends it. A test driver inside Wine starts it; on the Linux
# side it sees the point at once and sends SIGKILL by PID:
#   kill-when.sh <result file> <command-line text> <condition>...
# It waits for each condition in turn, then kills every Wine process of
# $WINEPREFIX whose command line holds the text (none other: not by name),
# waits until they are gone and writes "killed <pids>" to the result file.
# "<result file>.stop" ends the wait, as five minutes do; the result is then
# "not reached".
# Conditions: exists <path>, gone <path>, size <path> <at least bytes>,
# contains <file> <text>.
set -uo pipefail
result=$1 text=$2
shift 2
exec {pause}<> <(:)

holds() {  # condition words...
  case $1 in
    exists) [[ -e $2 ]] ;;
    gone) [[ ! -e $2 ]] ;;
    size) [[ -f $2 ]] && (($(stat -c %s -- "$2") >= $3)) ;;
    contains) grep -qF -- "$3" "$2" 2>/dev/null ;;
    *) echo "kill-when: unknown condition $1" >&2; exit 2 ;;
  esac
}
arity() { case $1 in size | contains) echo 3 ;; *) echo 2 ;; esac }

# The Wine processes of this prefix whose command line holds the text: Wine
# writes a program's Windows command line over its own, so its first word is
# a Windows path. Builtins only, so that a look at /proc takes milliseconds.
wine_processes() {
  local dir args env entry
  for dir in /proc/[0-9]*; do
    mapfile -d "" -t args 2>/dev/null <"$dir/cmdline" || continue
    [[ ${args[0]-} == [A-Za-z]:\\* && "${args[*]}" == *"$text"* ]] || continue
    mapfile -d "" -t env 2>/dev/null <"$dir/environ" || continue
    for entry in "${env[@]}"; do
      [[ $entry == "WINEPREFIX=$WINEPREFIX" ]] && { echo "${dir#/proc/}"; break; }
    done
  done
}
running() {  # pid: neither gone nor a zombie
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]]
}

# Looked for while waiting, beside the wait, so that the kill neither waits for
# a look nor sees the point late; once more at the point, for a copy that a
# program started since the last look.
found=$(mktemp)
(
  while :; do
    wine_processes >"$found.new"
    mv -f "$found.new" "$found"
    read -rt 0.2 -u "$pause" || true
  done
) &
looker=$!
trap 'kill "$looker" 2>/dev/null; rm -f "$found" "$found.new"' EXIT
while (($#)); do
  n=$(arity "$1")
  until holds "${@:1:n}"; do
    if [[ -e $result.stop ]] || ((SECONDS > 300)); then echo "not reached" >"$result"; exit 0; fi
    read -rt 0.002 -u "$pause" || true
  done
  shift "$n"
done
mapfile -t pids <"$found"
((${#pids[@]})) && kill -9 "${pids[@]}" 2>/dev/null
mapfile -t more < <(wine_processes)
((${#more[@]})) && kill -9 "${more[@]}" 2>/dev/null
killed=$(printf '%s\n' "${pids[@]}" "${more[@]}" | grep . | sort -un | tr '\n' ' ')
for pid in $killed; do
  while running "$pid"; do read -rt 0.01 -u "$pause" || true; done
done
echo "killed ${killed% }" >"$result"
