#!/usr/bin/env bash
# F11 under a window manager, as on a player's desktop: pressed on the title
# it makes the window fill the 1920 x 1200 screen, with the game's picture
# scaled to its height between black bars. Keys and clicks still land
# there: Enter ends the title, and a click on the scaled "new game" entry
# starts a game. F11 again gives back the window at the size it had; during
# play F11 goes to the full screen and back once more, and Escape then ends
# the game with status 0 and saves it. Runs in a scratch folder whose media/
# links to the given one.
#   full_screen.sh ZOR WINDOW_PROBE MEDIA_FOLDER
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/drive_game.sh"
on_virtual_desktop 1920x1200 "$0" "$@"
zor="$(realpath "$1")"
PROBE="$(realpath "$2")"
media="$(realpath "$3")"

scratch_folder full "$media"
cd "$SCRATCH" || exit 1

# Full screen is the window manager's to give: without one, there is none.
start_window_manager

# The window's place and size on the screen as "X Y WIDTH HEIGHT": inside a
# frame only xwininfo gives its true corner.
placement() {
  xwininfo -id "$WINDOW" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF }
    /^ *Height:/ { h = $NF }
    END { print x, y, w, h }'
}
placed_at() { [ "$(placement)" = "$1" ]; }
sized() { [ "$(placement | cut -d' ' -f3-)" = "$1" ]; }

# The screen pixel (x, y) as the window shows it now.
screen_pixel() { window_fit && "$PROBE" "$WINDOW" pixel "$(window_x "$1")" "$(window_y "$2")"; }

# The start menu's "new game" plate has a golden edge, where the title
# screen is dark.
menu_shown() {
  local r g b
  read -r r g b <<<"$(screen_pixel 424 390)"
  (( r > 150 && r - b > 80 ))
}

# The play screen, fitted into the window as it is now.
play_screen_fitted() { window_fit && play_screen_shown; }

is_black() { [ "$("$PROBE" "$WINDOW" pixel "$1" "$2")" = "0 0 0" ]; }

full=$(xwininfo -root | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }')
[ "$full" = "1920 1200" ] || fail "the screen is $full, not 1920 1200"

"$zor" 2>"$SCRATCH/stderr.txt" &
pid=$!
game_window || fail "no window appeared"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null
has_focus() { [ "$(xdotool getwindowfocus)" = "$WINDOW" ]; }
wait_for 10 has_focus || fail "the game's window does not have the focus"
windowed=$(placement)
read -r _ _ windowed_width windowed_height <<<"$windowed"
echo "the window: $windowed (corner, size)"
[ "$windowed_width $windowed_height" = "1024 710" ] || fail "the window opened at $windowed"

# The title, its fade-in over: it waits ten seconds for a key or a click.
wait_for 30 window_still || fail "the title screen never stood still"
title_still=$SECONDS
xdotool key F11
wait_for 5 placed_at "0 0 $full" || fail "F11 on the title: the window is at $(placement)"
[ "$("$PROBE" "$WINDOW" size)" = "$full" ] || fail "the game's window is $("$PROBE" "$WINDOW" size) inside"
echo "F11: the window fills the screen"
wait_for 3 window_still || fail "the full-screen title never stood still"
title=$("$PROBE" "$WINDOW" hash)
left_title() { [ "$("$PROBE" "$WINDOW" hash)" != "$title" ]; }
xdotool key Return
wait_for $(( title_still + 8 - SECONDS )) left_title ||
  fail "Enter on the full-screen title did not end it before its own time"
echo "Enter ended the title in the full screen"

# 1024 x 710 scaled to a height of 1200 is 1731 wide, 94 from either side:
# black bars, and the edges of the menu's plate where the scaled picture
# puts them.
window_fit
[ "$FIT_LEFT $FIT_TOP $FIT_WIDTH $FIT_HEIGHT" = "94 0 1731 1200" ] || fail "unexpected fit"
wait_for 20 window_still || fail "the menu never stood still"
for x in 0 47 93 1825 1872 1919; do
  for y in 0 600 1199; do
    is_black "$x" "$y" || fail "the bar at ($x, $y) is $("$PROBE" "$WINDOW" pixel "$x" "$y")"
  done
done
is_black 94 600 && is_black 1824 600 && fail "the picture does not reach the bars"
menu_shown || fail "the menu's plate is not where the scaled picture has it"
read -r r g b <<<"$(screen_pixel 515 362)"
(( r > 150 && r - b > 60 )) || fail "the plate's top edge is not where the scaled picture has it"
echo "the picture is scaled to fit, between black bars"

# A click on "new game" lands through the scaled picture.
click_screen 515 385
wait_for 60 play_screen_shown || fail "the click on \"new game\" did not start a game"
wait_for 60 window_still || fail "the play screen never stood still"
echo "a click on the scaled \"new game\" started a game"

xdotool key F11
wait_for 5 sized "$windowed_width $windowed_height" || fail "F11 again gave back a window at $(placement)"
wait_for 10 play_screen_fitted || fail "the window back does not show the play screen"
echo "F11 again: the window is back at $(placement)"

# During play: to the full screen and back once more.
xdotool key F11
wait_for 5 placed_at "0 0 $full" || fail "F11 during play: the window is at $(placement)"
wait_for 10 play_screen_fitted || fail "the full screen does not show the play screen"
xdotool key F11
wait_for 5 sized "$windowed_width $windowed_height" ||
  fail "F11 during play did not give back the window: it is at $(placement)"
wait_for 10 play_screen_fitted || fail "the window back does not show the play screen"
echo "F11 during play: the full screen and back to $(placement)"

quit_with_escape "$pid"
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended the game with status $GAME_STATUS"
[ -f media/data.txt ] || fail "Escape wrote no save"
level=$(awk 'NR == 1 { print $1 }' media/data.txt)
[ "$level" = 0 ] || fail "the save holds level '$level', not 0"
echo "Escape ended the game, the first level saved"
