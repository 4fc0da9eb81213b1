# Starts a private Xvfb on a free display number and stops exactly that one.
xvfb_pid=
start_xvfb() {
  local n
  for n in $(seq 90 160); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=:$n
    local _
    for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$n ]] && return 0; sleep 0.1; done
    echo "xvfb: display :$n did not come up" >&2
    return 1
  done
  echo "xvfb: no free display number" >&2
  return 1
}
stop_xvfb() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  return 0
}
