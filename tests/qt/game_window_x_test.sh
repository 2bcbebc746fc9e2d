#!/bin/sh
# The game window played with real X input on an X server of its own with a window manager, as a
# table of four human players plays it: the window gets its icon and the save folder its sweep
# once it is on screen, a double Enter and a held Enter at the hand-over screen
# end no more than the one turn they were meant for, the arrow keys scroll the view, and the game
# log opens beside the game window, never over it.
# Whose turn it is shows in the newest autosave, written at the start of every human turn.
# Usage: game_window_x_test.sh BUILD_DIR
# Ends with 77 (skipped) only when no X server can be started.
set -eu
build=$1

# a work folder, an X server with a window manager, and a home of the test's own
. "$(dirname "$0")/../x_session.sh"
# the program with the shipped maps beside it keeps its saved games beside it too
mkdir "$work/game"
cp "$build/udderfall" "$work/game/"
# and the libraries it loads from beside itself: the pictures of a first run are drawn by one
cp "$build"/udderfall-*.so "$work/game/"
cp -r "$build/maps" "$work/game/maps"
saves=$work/game/save

# The seat whose turn the newest saved game holds (record 40 of the save file).
newest_seat() {
  newest=$(ls -t "$saves"/*.ufs 2>/dev/null | head -n 1)
  [ -n "$newest" ] || fail "no game was saved"
  od -An -t d2 -j 4992 -N 2 "$newest" | tr -d ' '
}
# Waits up to ten seconds for the newest saved game to be seat $1's turn.
await_seat() {
  tenths=0
  while [ "$(newest_seat)" != "$1" ]; do
    tenths=$((tenths + 1))
    [ "$tenths" -le 100 ] || fail "$2 (seat $(newest_seat) plays)"
    sleep 0.1
  done
}
# A picture of the game window, to tell whether the view moved.
window_picture() {
  sleep 0.6
  import -window "$window" rgb:- | md5sum
}

# what a save killed part-way an hour ago left
mkdir -p "$saves"
leftover="$saves/.evening.ufs~k1lled"
: >"$leftover"
touch -d "1 hour ago" "$leftover"

"$work/game/udderfall" --map meadow_fords.ufm >"$work/game.log" 2>&1 &
pids="$pids $!"
window=$(await_window "^Udderfall$" "$work/game.log")
activate "$window"
await_seat 0 "the game did not begin with seat 0"
sleep 1
# once the window is on screen, the desktop has the program's icon and the leftover is gone
xprop -id "$window" _NET_WM_ICON | grep -q "Icon (64 x 64)" || fail "the window has no icon"
[ ! -e "$leftover" ] || fail "the leftover of a killed save was not swept"

# the first player ends the turn; the second comes to the hand-over screen, presses Enter to come
# in and, as a hasty hand does, Enter again a quarter of a second later
xdotool key Return
await_seat 1 "Enter did not end the first turn"
sleep 1
xdotool key --delay 250 Return Return
sleep 1.5
[ "$(newest_seat)" = 1 ] || fail "a double Enter at the hand-over ended the second player's turn"

# the arrows scroll the view one way or, at the map's edge, the other; H brings it back to the
# hero
before=$(window_picture)
for arrows in "Left Right" "Up Down"; do
  for arrow in $arrows; do
    xdotool key --delay 150 $arrow $arrow $arrow
    [ "$(window_picture)" = "$before" ] || break
  done
  [ "$(window_picture)" != "$before" ] || fail "neither $arrows scrolled the view"
  xdotool key h
  [ "$(window_picture)" = "$before" ] || fail "H did not bring the view back after $arrow"
done

# Enter held for two seconds, as the X server repeats it, ends one turn
xdotool keydown Return
sleep 2
xdotool keyup Return
await_seat 2 "a held Enter did not end the turn"
sleep 1.5
[ "$(newest_seat)" = 2 ] || fail "a held Enter ended the turns up to seat $(newest_seat)"

# at 150 %, the game log opened with L stands beside the game window, wholly on the screen
xdotool key ctrl+plus
sleep 1
xdotool key l
log=$(await_window "^Udderfall: game log$" "$work/game.log")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/GAME_/')"
eval "$(xdotool getwindowgeometry --shell "$log" | sed 's/^/LOG_/')"
where="game ${GAME_WIDTH}x$GAME_HEIGHT+$GAME_X+$GAME_Y, log ${LOG_WIDTH}x$LOG_HEIGHT+$LOG_X+$LOG_Y"
[ "$GAME_WIDTH" -eq 768 ] || fail "ctrl+plus did not zoom the game to 150 % ($where)"
[ $((LOG_X + LOG_WIDTH)) -le "$GAME_X" ] || [ $((GAME_X + GAME_WIDTH)) -le "$LOG_X" ] ||
  fail "the game log covers the game window ($where)"
[ "$LOG_X" -ge 0 ] && [ $((LOG_X + LOG_WIDTH)) -le 1280 ] || fail "the log is off the screen ($where)"
echo "a double and a held Enter each ended one turn; the arrows scrolled the view; the log stood beside"
