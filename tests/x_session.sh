# Sourced by the tests that drive a window with real X input: a work folder removed at the end,
# `fail`, an X server of the test's own (its number picked by the server) with a window manager
# on it, and a home of the test's own. Ends the test with 77 (skipped) only when no X server can
# be started. Adds the processes it starts to `pids`, which the end kills.
work=$(mktemp -d)
pids=""
finish() {
  for pid in $pids; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null ||
  ! command -v xdotool >/dev/null || ! command -v import >/dev/null; then
  echo "SKIP: Xvfb, openbox, xdotool or ImageMagick's import is missing (scripts/install-deps)"
  exit 77
fi
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
pids="$pids $xvfb"
tenths=0
while [ ! -s "$work/display" ]; do
  tenths=$((tenths + 1))
  if [ "$tenths" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "SKIP: no X server could be started"
    exit 77
  fi
  sleep 0.1
done
export DISPLAY=:$(cat "$work/display")
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
  XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# a window shown while the window manager is still starting may never be managed nor shown: the
# programs start once openbox says it is up
openbox --startup "touch $work/window-manager-up" >"$work/openbox.log" 2>&1 &
pids="$pids $!"
tenths=0
until [ -e "$work/window-manager-up" ]; do
  tenths=$((tenths + 1))
  [ "$tenths" -le 300 ] || fail "the window manager did not start: $(cat "$work/openbox.log")"
  sleep 0.1
done

# Waits up to thirty seconds for a shown window whose name matches the pattern $1 and prints its
# number; fails with the windows there are and the program's output in file $2.
await_window() {
  tenths=0
  until found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$found" ]; do
    tenths=$((tenths + 1))
    if [ "$tenths" -gt 300 ]; then
      echo "shown windows:" >&2
      for shown in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        echo "  $shown $(xdotool getwindowname "$shown" 2>/dev/null)" >&2
      done
      ps -o pid,stat,etime,args --ppid $$ >&2 || true
      echo "the program said:" >&2
      cat "$2" >&2
      fail "no window named $1 opened"
    fi
    sleep 0.1
  done
  echo "$found"
}

# Gives window $1 the keyboard, as a click on its title would, and waits until the X server says
# it has it: a window manager still starting, or a loaded machine, may drop the first request.
activate() {
  tenths=0
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; do
    tenths=$((tenths + 1))
    [ "$tenths" -le 150 ] || fail "window $1 never got the keyboard (it went to $(xdotool getwindowfocus))"
    if [ $((tenths % 10)) -eq 1 ]; then
      timeout 5 xdotool windowactivate "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
    fi
    sleep 0.1
  done
}
