#!/bin/sh
# Saves that the disk refuses, as a player meets them: a full disk, a read-only disk and a folder
# that cannot be written to. Each refusal says why and where, and leaves no file behind. The full
# and read-only disks are small memory disks mounted in a namespace of the test's own; where the
# system allows no such namespace the test is skipped (exit 77).
# Usage: refused_writes_test.sh BUILD_DIR
set -u
sim=$1/udderfall-sim
map=$1/maps/meadow_fords.ufm
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failed=0

# Checks what the save of CASE said against a pattern, and that it left nothing in its folder.
expect() {
  case=$1 pattern=$2
  if ! grep -qF -- "$pattern" "$work/$case.told"; then
    echo "FAIL: the save on the $case disk or folder should say '$pattern'; it said:"
    cat "$work/$case.told"
    failed=1
  fi
  if [ -s "$work/$case.left" ]; then
    echo "FAIL: the refused save left files: $(cat "$work/$case.left")"
    failed=1
  fi
}

if ! unshare -rm true 2>/dev/null; then
  echo "no mount namespace of the test's own: skipped"
  exit 77
fi

# Saves a game in progress into a memory disk mounted with OPTIONS, in a namespace of its own.
saveOnDisk() {
  unshare -rm sh -c '
    mkdir -p "$1/$2" && mount -t tmpfs -o "$3" tmpfs "$1/$2" || exit 1
    "$4" --replay 7 --until 300 --save "$1/$2/game.ufs" "$5" >/dev/null 2>"$1/$2.told"
    ls -A "$1/$2" >"$1/$2.left"' _ "$work" "$1" "$2" "$sim" "$map"
}

saveOnDisk full size=16k # less than a save
expect full "\"game.ufs\" cannot be written: the disk is full (the folder \"$work/full\""
saveOnDisk readonly ro
expect readonly "\"game.ufs\" cannot be written: the folder \"$work/readonly\" is on a disk that cannot be written to"

# a folder the player may not write to; as root, the save runs as nobody
mkdir "$work/locked"
chmod 555 "$work/locked"
as=""
[ "$(id -u)" = 0 ] && as="setpriv --reuid=65534 --regid=65534 --clear-groups"
$as "$sim" --replay 7 --until 300 --save "$work/locked/game.ufs" "$map" >/dev/null 2>"$work/locked.told"
ls -A "$work/locked" >"$work/locked.left"
expect locked "\"game.ufs\" cannot be written: the folder \"$work/locked\" cannot be written to"
exit $failed
