#!/usr/bin/env bash
# The game drawn at the size its window shows it, under a window manager: a
# new game is begun in the window as it opens on a desktop of SIZE, the window
# is then made 1024 x 710 for the frame at 1x, given back its opening size,
# and put in the full screen with F11. Each frame at a larger size, read back
# from the X server, is compared with the 1x frame by sharpness_compare: the
# same screen (shrunk back to 1x, a small mean difference) with edges as
# steep in its own pixels as at 1x. A frame drawn at 1x and blown up fails.
# Runs in a scratch folder whose media/ links to the given one.
#   sharp_window.sh ZOR WINDOW_PROBE GRAB_REGION SHARPNESS_COMPARE MEDIA [SIZE]
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/drive_game.sh"
on_virtual_desktop "${6:-2560x1600}" "$0" "$@"
zor="$(realpath "$1")"
PROBE="$(realpath "$2")"
GRAB="$(realpath "$3")"
compare="$(realpath "$4")"
media="$(realpath "$5")"

scratch_folder sharp "$media"
cd "$SCRATCH" || exit 1
start_window_manager

"$zor" 2>"$SCRATCH/stderr.txt" &
pid=$!
game_window || fail "no window appeared"
read -r opened_width opened_height <<<"$("$PROBE" "$WINDOW" size)"
echo "opened at $opened_width x $opened_height"
window_fit
begin_new_game 240 || fail "no new game"
# Out of the way of the buttons, which light under the mouse.
xdotool mousemove 0 0

# The screen as the window now shows it, read back into a PPM picture.
grab_screen() {
  wait_for 30 window_still || fail "the window did not settle"
  window_fit
  "$GRAB" "$WINDOW" "$FIT_LEFT" "$FIT_TOP" "$FIT_WIDTH" "$FIT_HEIGHT" "$1" >/dev/null ||
    fail "cannot read the window"
}

sized() {
  local tries
  for tries in 1 2 3; do
    xdotool windowsize "$WINDOW" "$1" "$2"
    wait_for 5 test "$("$PROBE" "$WINDOW" size)" = "$1 $2" && return 0
  done
  fail "the window did not take $1 x $2"
}

status=0
sized 1024 710
grab_screen one.ppm
if (( opened_width > 1024 )); then
  sized "$opened_width" "$opened_height"
  grab_screen window.ppm
  "$compare" one.ppm window.ppm || status=1
fi
# F11 to the window the desktop has given the keyboard, once it has it.
full_screen() {
  xdotool windowactivate --sync "$WINDOW" 2>/dev/null
  xdotool key F11
  wait_for 5 test "$("$PROBE" "$WINDOW" size)" != "$opened_width $opened_height"
}
wait_for 20 full_screen || fail "F11 did not fill the screen"
# The window manager places the full screen after the game has drawn it
# once; what it shows then is the present after that.
sleep 2
grab_screen full.ppm
"$compare" one.ppm full.ppm || status=1

quit_with_escape "$pid"
[ "$GAME_STATUS" -eq 0 ] || fail "the game ended with status $GAME_STATUS"
(( status == 0 )) || fail "a frame is not as sharp as at 1x"
echo "every frame is drawn at its size"
