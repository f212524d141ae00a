#!/usr/bin/env bash
# A game played with the keyboard alone, in a real window under a window
# manager, as on a player's desktop: taps of Escape (nothing) and Enter on
# the title, Enter in the start menu (a new game), then on the board arrows
# that show and move the yellow cursor frame, three Shift+arrow rolls, H for
# a hint (its arrow drawn on the cube the cursor jumps to) and Enter to take
# it, and Escape. The game ends with status 0 and its save counts four moves
# (and one hint, where the save keeps hints). Runs in a scratch folder whose
# media/ links to the given one.
#   keyboard_game.sh ZOR WINDOW_PROBE MEDIA_FOLDER
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/drive_game.sh"
on_virtual_desktop 1280x800 "$0" "$@"
zor="$(realpath "$1")"
PROBE="$(realpath "$2")"
media="$(realpath "$3")"

scratch_folder keys "$media"
cd "$SCRATCH" || exit 1

# The window manager gives the game's window the keyboard focus, as a
# desktop does; without one, keys reach the window only by chance.
start_window_manager

is_frame_colour() { [ "$1" = "255 214 64" ]; }

# The screen pixel (x, y) as the window shows it.
screen_pixel() { "$PROBE" "$WINDOW" pixel "$(window_x "$1")" "$(window_y "$2")"; }

# The cell's top-left corner in screen pixels: CELL_X CELL_Y (cells of 150
# pixels, 153 apart, cell 1 at (330, 120), four to a row).
cell_corner() {
  CELL_X=$(( 330 + 153 * (($1 - 1) % 4) ))
  CELL_Y=$(( 120 + 153 * (($1 - 1) / 4) ))
}

# True when the cursor frame is drawn around the cell: the frame reaches two
# pixels onto the cube, and those pixels are the neighbours' frame never.
framed() {
  cell_corner "$1"
  is_frame_colour "$(screen_pixel $((CELL_X + 1)) $((CELL_Y + 75)))" &&
    is_frame_colour "$(screen_pixel $((CELL_X + 148)) $((CELL_Y + 75)))" &&
    is_frame_colour "$(screen_pixel $((CELL_X + 75)) $((CELL_Y + 1)))"
}

# The cells framed now, as "1 7 ".
framed_cells() {
  local cell
  for cell in $(seq 1 12); do framed "$cell" && printf '%s ' "$cell"; done
}

# True when exactly this one cell is framed.
only_framed() { [ "$(framed_cells)" = "$1 " ]; }

# The hint's arrow lies over the middle of the cube.
hint_arrow_on() {
  cell_corner "$1"
  is_frame_colour "$(screen_pixel $((CELL_X + 75)) $((CELL_Y + 75)))"
}

# The start menu's "new game" plate has a golden edge where the title
# screen is dark (and the board has a cube).
menu_shown() {
  local r g b
  read -r r g b <<<"$(screen_pixel 424 390)"
  (( r > 150 && r - b > 80 ))
}

# A tap: pressed and let go at once, to the window with the focus.
tap() { xdotool key "$@"; }

"$zor" 2>"$SCRATCH/stderr.txt" &
pid=$!
game_window || fail "no window appeared"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null
[ "$(xdotool getwindowfocus)" = "$WINDOW" ] || fail "the game's window does not have the focus"
window_fit

# The title: its fade-in over, Escape means nothing, and Enter ends its ten
# second wait long before that is up.
wait_for 30 window_still || fail "the title screen never stood still"
menu_shown && fail "the menu is up before the title was left"
tap Escape
sleep 1
kill -0 "$pid" 2>/dev/null || fail "Escape on the title ended the game"
menu_shown && fail "the title ended by itself too early to tell what Enter did"
tap Return
entered=$SECONDS
wait_for 6 menu_shown || fail "Enter on the title did not bring the menu within 6 s"
echo "Enter left the title after $((SECONDS - entered)) s; Escape there did nothing"

# The menu without a save: Enter is a new game.
wait_for 20 window_still || fail "the menu never stood still"
tap Return
wait_for 60 play_screen_shown || fail "Enter in the menu did not start a game"
wait_for 60 window_still || fail "the play screen never stood still"
play_screen_shown || fail "the play screen went away"
echo "Enter in the menu started a new game"

# The board: no cursor until the first arrow, which only shows it at cell 1;
# then it moves a cell per arrow.
[ -z "$(framed_cells)" ] || fail "a cursor before any key: cells $(framed_cells)"
tap Right
wait_for 20 framed 1 || fail "the first arrow did not show the cursor at cell 1"
only_framed 1 || fail "not cell 1 alone framed: cells $(framed_cells)"
tap Right Right Down
wait_for 20 framed 7 || fail "Right, Right, Down did not take the cursor to cell 7"
only_framed 7 || fail "not cell 7 alone framed: cells $(framed_cells)"
echo "the cursor frame shows at cell 1, then moves to cell 7"

# Three rolls of the cube under the cursor, then a hint: its keys wait for
# the rolls, so the arrow shows once they are all done. Taken with Enter, the
# hint is a fourth roll.
tap shift+Right shift+Down shift+Left
tap h
hinted=
for _ in $(seq 1 150); do
  hinted=$(framed_cells)
  [ -n "$hinted" ] && [ "${hinted% }" = "${hinted%% *}" ] && hint_arrow_on "${hinted% }" && break
  hinted=
  sleep 0.2
done
[ -n "$hinted" ] || fail "H showed no hint arrow on a framed cube (framed: $(framed_cells))"
hinted=${hinted% }
echo "H framed cube $hinted and drew the hint's arrow over it"
tap Return
arrow_gone() { ! hint_arrow_on "$hinted"; }
wait_for 20 arrow_gone || fail "Enter did not take the hint: its arrow stays"
wait_for 30 window_still || fail "the board never stood still after the hint's roll"
sleep 1
window_still || fail "the board moved again after standing still"
framed "$hinted" || fail "the cursor left the hinted cube $hinted"

quit_with_escape "$pid"
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended the game with status $GAME_STATUS"
[ -f media/data.txt ] || fail "Escape wrote no save"
moves=$(saved_move_count media/data.txt)
echo "moves in the save: $moves"
[ "$moves" = 4 ] || fail "the save counts $moves moves, not 3 rolls and a hint's"
hints=$(awk 'NR == 26 { print $1 }' media/data.txt)
if [ -n "$hints" ]; then
  echo "hints in the save: $hints"
  [ "$hints" = 1 ] || fail "the save counts $hints hints on the first level, not 1"
fi
echo "a game played from the keyboard alone: four moves saved"
