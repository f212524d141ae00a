#!/usr/bin/env bash
# Presses far shorter than any poll, in the real window: a click of a few
# milliseconds through the title and on "new game", then a tap of Escape
# while the level's intro runs. The game must take each of them: the tap
# ends it, with status 0, once the intro is over, and the level set up is
# saved. Runs in a scratch folder whose media/ links to the repository's.
#   quick_taps.sh ZOR WINDOW_PROBE
set -u
source "$(dirname "$(realpath "$0")")/drive_game.sh"
on_virtual_desktop 1280x800 "$0" "$@"
zor="$(realpath "$1")"
PROBE="$(realpath "$2")"
scratch_folder taps "$(pwd)/media"
cd "$SCRATCH" || exit 1

"$zor" 2>"$SCRATCH/stderr.txt" &
pid=$!
game_window || fail "no window appeared"
window_fit
# A click with no pause between press and release: on the title (any
# click, once its fade-in is over) and then on "new game", until the level
# has been set up and saved.
tap_click() {
  xdotool mousemove --window "$WINDOW" "$(window_x 515)" "$(window_y 385)" mousedown 1 mouseup 1
}
for _ in $(seq 1 60); do
  tap_click
  sleep 0.5
  [ -f media/data.txt ] && break
done
[ -f media/data.txt ] || fail "the quick clicks never started a game"
# The intro runs for more than two seconds after the save: tap Escape now.
xdotool windowfocus --sync "$WINDOW" key Escape
wait_end "the tap of Escape was lost"
level=$(awk 'NR == 1 { print $1 }' media/data.txt)
[ "$level" = "0" ] || fail "saved level is '$level', not 0"
echo "quick clicks and a tap of Escape taken; level 0 saved"
