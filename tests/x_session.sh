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
openbox >"$work/openbox.log" 2>&1 &
pids="$pids $!"

export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
  XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
