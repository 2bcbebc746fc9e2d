#!/bin/sh
# The map editor's window driven as a player drives it, with real X input on an X server of its
# own with a window manager: choose a tile in the palette by typing its name, paint a cell, save,
# undo, save, redo, save, quit, reopen the saved map file and save it again. Each save's text
# source must differ from the map painted at first in exactly the cells painted.
# Usage: editor_window_test.sh BUILD_DIR
set -eu
build=$1

# a work folder, an X server with a window manager, and a home of the test's own
. "$(dirname "$0")/../x_session.sh"
maps=$work/maps
"$build/write_sample_map" "$maps" meadow
tr -s ' \n' '\n\n' <"$maps/meadow.txt" >"$work/painted_at_first"

editor=
# Starts the editor on a map and waits for its window, then takes the window's place and size.
open_editor() {
  "$build/udderfall-editor" --maps "$maps" "$1" >"$work/editor.log" 2>&1 &
  editor=$!
  pids="$pids $editor"
  window=$(await_window "^meadow - Udderfall map editor$" "$work/editor.log")
  activate "$window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Presses keys and waits until the map's text source is written anew.
save_with() {
  before=$(stat -c %Y.%s "$maps/meadow.txt")
  touch -d '2000-01-01' "$maps/meadow.txt"
  xdotool key "$@"
  tenths=0
  while [ "$(stat -c %Y "$maps/meadow.txt")" -lt 1000000000 ]; do
    tenths=$((tenths + 1))
    [ "$tenths" -le 100 ] || fail "pressing $* did not save the map ($before)"
    sleep 0.1
  done
}

# The cells of the saved source that differ from the map painted at first, as "code" lines.
changed_cells() {
  tr -s ' \n' '\n\n' <"$maps/meadow.txt" | diff "$work/painted_at_first" - | sed -n 's/^> //p'
}

open_editor "$maps/meadow.ufm"
# the palette's first group, Ground, fills the left dock: a click in it and the tile's name
# choose the tile
xdotool mousemove $((X + 100)) $((Y + HEIGHT / 2)) click 1
xdotool type --delay 50 "Ruins"
# a cell of the meadow, in the middle of the map view
xdotool mousemove $((X + WIDTH * 3 / 5)) $((Y + HEIGHT / 2)) click 1
save_with ctrl+s
[ "$(changed_cells)" = 33 ] || fail "painting ruins saved the changes: $(changed_cells)"
save_with ctrl+z ctrl+s
[ -z "$(changed_cells)" ] || fail "the undone map saved the changes: $(changed_cells)"
save_with ctrl+shift+z ctrl+s
[ "$(changed_cells)" = 33 ] || fail "the redone map saved the changes: $(changed_cells)"
xdotool key ctrl+q
timeout 10 sh -c "while kill -0 $editor 2>/dev/null; do sleep 0.1; done" ||
  fail "the saved map's editor did not quit"

# the map file as saved opens with the ruins in place
open_editor "$maps/meadow.ufm"
save_with ctrl+s
[ "$(changed_cells)" = 33 ] || fail "the reopened map saved the changes: $(changed_cells)"
xdotool key ctrl+q
echo "painted, undone, redone, saved and reopened"
