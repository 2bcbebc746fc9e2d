#!/bin/sh
# The installed game, started offscreen with a home of its own: it plays the shipped maps and the
# player's own, keeps its saved games in the player's data folder, goes on with one of them, and
# writes nothing beside itself. A mistaken command line is told with the usage.
# Usage: installed_game_test.sh BUILD_DIR
set -eu
build=$1

work=$(mktemp -d)
game=
finish() {
  if [ -n "$game" ]; then
    kill "$game" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"
program=$root/usr/games/udderfall

home=$work/home
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR"
data=$XDG_DATA_HOME/Udderfall/Udderfall
saves=$data/save

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/said" ] && cat "$work/said" >&2
  exit 1
}

# The autosave this run of the game wrote, each run's its own, or nothing yet.
autosave_of_run() {
  ls "$saves"/autosave-*.ufs 2>/dev/null | head -n 1
}

# Starts the game and waits for the autosave of its first human turn, which the game writes as it
# opens its window; the game must still be running a moment later. The libraries it has loaded by
# then are kept in $work/mapped.
play_until_autosave() {
  rm -f "$saves"/autosave-*
  "$program" "$@" >"$work/said" 2>&1 &
  game=$!
  tenths=0
  while [ -z "$(autosave_of_run)" ] || [ ! -s "$(autosave_of_run)" ]; do
    kill -0 "$game" 2>/dev/null || fail "udderfall $* ended without saving"
    tenths=$((tenths + 1))
    [ "$tenths" -le 300 ] || fail "udderfall $* did not save within 30 s"
    sleep 0.1
  done
  sleep 0.5
  kill -0 "$game" 2>/dev/null || fail "udderfall $* ended after its first save"
  cp "/proc/$game/maps" "$work/mapped"
  kill "$game"
  { wait "$game"; } 2>/dev/null || true
  game=
}

# Runs the game, which must end at once with the exit code and say the text.
expect_refusal() {
  code=$1
  text=$2
  shift 2
  status=0
  "$program" "$@" >"$work/said" 2>&1 || status=$?
  [ "$status" -eq "$code" ] || fail "udderfall $* ended with $status, not $code"
  grep -qF -- "$text" "$work/said" || fail "udderfall $* did not say \"$text\""
}

(cd "$root" && find . | sort) >"$work/tree.before"

# a shipped map by its name, its pictures drawn by the SVG library from the game's library folder
play_until_autosave --map meadow_fords.ufm
[ -d "$data/save" ] || fail "no save folder in the player's data folder"
grep -q '/udderfall/udderfall-svg\.so$' "$work/mapped" ||
  fail "the first run did not draw its pictures with the installed SVG library"
# the same map again, its pictures kept from the first run: the game goes without Qt SVG
play_until_autosave --map meadow_fords.ufm
grep -q 'libQt6Svg\|/udderfall-svg\.so$' "$work/mapped" &&
  fail "with every picture in the cache the game still loaded Qt SVG"

# the player's own maps are offered too, and one named as a shipped map takes its place
mkdir -p "$data/maps"
cp "$build/maps/ember_glade.ufm" "$data/maps/my_glade.ufm"
play_until_autosave --map my_glade.ufm
printf 'not a map' >"$data/maps/frostfang_pass.ufm"
expect_refusal 1 "frostfang_pass.ufm" --map frostfang_pass.ufm
rm "$data/maps/frostfang_pass.ufm"
play_until_autosave --map frostfang_pass.ufm

# a saved game from the player's save folder, named as the load list shows it or without .ufs
mv "$(autosave_of_run)" "$saves/evening.ufs"
play_until_autosave --load evening
play_until_autosave --load evening.ufs
expect_refusal 1 "nowhere.ufs" --load nowhere
expect_refusal 1 "No map \"nowhere.ufm\" was found" --map nowhere.ufm

# without the SVG library and with no picture kept, the game still plays, and says why its
# pictures are blank
svg_library=$(find "$root/usr/lib" -name udderfall-svg.so)
mv "$svg_library" "$work/"
rm -rf "$XDG_CACHE_HOME"
play_until_autosave --map meadow_fords.ufm
mv "$work/udderfall-svg.so" "$svg_library"
grep -q "Pictures cannot be drawn: udderfall-svg.so is neither in .* nor in .*/udderfall$" \
  "$work/said" || fail "without its SVG library the game did not say why it cannot draw"

# a command line it does not understand
expect_refusal 2 "Unknown option 'bogus'" --bogus
grep -q "^Usage: " "$work/said" || fail "a mistaken command line is not followed by the usage"
expect_refusal 2 "Choose one of" --map meadow_fords.ufm --load evening

(cd "$root" && find . | sort) >"$work/tree.after"
diff "$work/tree.before" "$work/tree.after" >&2 || fail "the game wrote into its installed tree"
echo "installed game plays and saves in the player's folders"
