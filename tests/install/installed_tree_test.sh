#!/bin/sh
# The installed tree: the program, the shipped maps, the manual with every picture it shows, the
# menu entry, the metainfo, the icon, the manual page and the package's documents, each where the
# desktop looks for it, the entry and the metainfo accepted by their validators.
# Usage: installed_tree_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -eu
build=$1
source=$2
version=$3
app_id=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
expect_file() {
  [ -f "$root/$1" ] || fail "missing /$1"
}

[ -x "$root/usr/games/udderfall" ] || fail "no program at /usr/games/udderfall"
# the charts' and the SVG pictures' libraries in the game's own library folder, and the program
# starting without Qt Charts and Qt SVG, which only those libraries link
for library in charts:Charts svg:Svg; do
  name=${library%%:*}
  module=${library#*:}
  found=$(find "$root/usr/lib" -path "*/udderfall/udderfall-$name.so" 2>/dev/null)
  [ -n "$found" ] || fail "no $name library in /usr/lib/udderfall or /usr/lib/*/udderfall"
  readelf -d "$root/usr/games/udderfall" | grep -q "NEEDED.*libQt6$module" &&
    fail "the program links Qt $module, which it loads only with its $name library"
done
expect_file usr/share/applications/$app_id.desktop
expect_file usr/share/metainfo/$app_id.metainfo.xml
expect_file usr/share/icons/hicolor/scalable/apps/$app_id.svg
expect_file usr/share/man/man6/udderfall.6.gz
[ -x "$root/usr/games/udderfall-editor" ] || fail "no map editor at /usr/games/udderfall-editor"
expect_file usr/share/applications/$app_id.Editor.desktop
expect_file usr/share/icons/hicolor/scalable/apps/$app_id.Editor.svg
expect_file usr/share/man/man6/udderfall-editor.6.gz
expect_file usr/share/doc/udderfall/copyright
expect_file usr/share/doc/udderfall/changelog.gz

# every map the build made, and nothing else
shipped=$(cd "$build/maps" && ls)
installed=$(cd "$root/usr/share/udderfall/maps" && ls)
[ -n "$shipped" ] && [ "$shipped" = "$installed" ] ||
  fail "installed maps ($installed) differ from the built ones ($shipped)"

# the installed manual with its pictures, checked as the built one is
cmake -DMANUAL="$root/usr/share/udderfall/docs/manual.html" \
  -P "$source/tests/manual_links_test.cmake" || fail "the installed manual is incomplete"

entry=$root/usr/share/applications/$app_id.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo is not valid"
grep -qx "Exec=/usr/games/udderfall" "$entry" || fail "the entry does not start /usr/games/udderfall"
grep -qx "Icon=$app_id" "$entry" || fail "the entry's icon is not $app_id"
grep -qx "Categories=Game;StrategyGame;" "$entry" || fail "the entry is not in Game;StrategyGame;"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not launch the entry"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo has no release $version"
editor_entry=$root/usr/share/applications/$app_id.Editor.desktop
desktop-file-validate "$editor_entry" || fail "the editor's desktop entry is not valid"
grep -qx "Exec=/usr/games/udderfall-editor %f" "$editor_entry" ||
  fail "the editor's entry does not start /usr/games/udderfall-editor"
grep -qx "Icon=$app_id.Editor" "$editor_entry" || fail "the editor's entry's icon is not $app_id.Editor"

# --help and --version answer without any display, and each program's manual page lists every
# option of its --help
headless() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"
}
for name in udderfall udderfall-editor; do
  program=$root/usr/games/$name
  help=$(headless "$program" --help) || fail "$name --help failed without a display"
  page=$(gzip -dc "$root/usr/share/man/man6/$name.6.gz")
  options=$(printf '%s\n' "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || fail "$name --help lists no option"
  for option in $options; do
    # the manual page escapes its minus signs
    printf '%s\n' "$page" | grep -q -- "$(printf '%s' "$option" | sed 's/-/\\\\-/g')" ||
      fail "the manual page of $name does not describe $option"
  done
done
[ "$(headless "$root/usr/games/udderfall" --version)" = "Udderfall $version" ] ||
  fail "--version does not say Udderfall $version"
# the editor checks every shipped map without a display, and finds no error
for map in "$root"/usr/share/udderfall/maps/*.ufm; do
  headless "$root/usr/games/udderfall-editor" --check "$map" >"$work/check.txt" ||
    fail "udderfall-editor --check finds an error in $(basename "$map"): $(cat "$work/check.txt")"
done
page=$(gzip -dc "$root/usr/share/man/man6/udderfall.6.gz")
printf '%s\n' "$page" | grep -q "^\.TH UDDERFALL 6 .*Udderfall $version" ||
  fail "the manual page is not section 6 of version $version"
printf '%s\n' "$page" | grep -q "/usr/share/udderfall/maps/" ||
  fail "the manual page does not name the installed maps' folder"

[ "$failures" -eq 0 ] || exit 1
echo "installed tree complete"
