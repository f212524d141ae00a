#!/usr/bin/env bash
# The window as the desktop shows it, read back from the X server: it is
# named "ZOR" and offers the window manager the game's icon at every size
# from 16 to 256 pixels, each a picture rather than an empty square. Then,
# with the icon files gone from media/, the game still opens its window, with
# one line about them on standard error, and ends with Escape as ever.
#   window_face.sh ZOR WINDOW_PROBE MEDIA_FOLDER
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/drive_game.sh"
on_virtual_desktop 1280x800 "$0" "$@"
zor="$(realpath "$1")"
PROBE="$(realpath "$2")"
media="$(realpath "$3")"

scratch_folder face "$media"
cd "$SCRATCH" || exit 1

# Starts the game, waits for its window and for its title and icons to be
# set; TITLE and ICONS (a line per icon: width, height, pixels shown).
open_game() {
  "$zor" 2>"$SCRATCH/stderr.txt" &
  pid=$!
  game_window || fail "no window appeared"
  sleep 1
  TITLE=$("$PROBE" "$WINDOW" title) || fail "the window's name cannot be read"
  ICONS=$("$PROBE" "$WINDOW" icons) || fail "the window's icons cannot be read"
}

# Through the title screen (a press held past its fade-in) to the start
# menu, which Escape ends.
leave() {
  xdotool mousemove --window "$WINDOW" 512 600 mousedown 1
  sleep 3
  xdotool mouseup 1
  quit_with_escape "$pid"
  [ "$GAME_STATUS" -eq 0 ] || fail "the game ended with status $GAME_STATUS"
  pid=
}

open_game
echo "title: $TITLE"
echo "icons (width height shown):"
echo "$ICONS" | sed 's/^/  /'
[ "$TITLE" = "ZOR" ] || fail "the window is named \"$TITLE\", not \"ZOR\""
sizes=$(echo "$ICONS" | awk '{ print $1 "x" $2 }' | sort -n | tr '\n' ' ')
[ "$sizes" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ] ||
  fail "the icons are of sizes $sizes, not 16 to 256"
echo "$ICONS" | awk '{ if ($3 < $1 * $2 / 4) exit 1 }' || fail "an icon is (nearly) empty"
! grep -q 'icon-' "$SCRATCH/stderr.txt" || fail "an icon file was not read"
leave
echo "named ZOR, with the game's icon at 7 sizes"

rm media/icon-*.png
open_game
[ "$TITLE" = "ZOR" ] || fail "without icon files the window is named \"$TITLE\""
[ -z "$ICONS" ] || fail "icons without icon files: $ICONS"
leave
[ "$(grep -c 'icon-' "$SCRATCH/stderr.txt")" = 1 ] || fail "not one line about the icon files"
grep 'icon-' "$SCRATCH/stderr.txt"
echo "without its icon files the game plays on, and says so once"
