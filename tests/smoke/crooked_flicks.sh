#!/usr/bin/env bash
# Crooked flicks and the menu's plates in a real window under a window
# manager, as a new player makes them:
#  - three quick flicks, each three steps 10 ms apart and clearly off their
#    axis (13 by 5 pixels to the right, 8 by 13 down, 13 by 8 to the left),
#    roll their three cubes once each: the save counts three moves, and
#    only those three cubes changed;
#  - the start menu's plates answer near their rims: "Kontynuuj grę" clicked
#    near its top-left corner continues the game (still three moves), "Nowa
#    gra" clicked near its bottom-right corner, and again to confirm, starts
#    a new one (no moves).
# Runs in a scratch folder whose media/ links to the given one.
#   crooked_flicks.sh ZOR WINDOW_PROBE MEDIA_FOLDER
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/drive_game.sh"
on_virtual_desktop 1280x800 "$0" "$@"
zor="$(realpath "$1")"
PROBE="$(realpath "$2")"
media="$(realpath "$3")"

scratch_folder flicks "$media"
cd "$SCRATCH" || exit 1
start_window_manager

start_game() {
  "$zor" >"$SCRATCH/stdout.txt" 2>"$SCRATCH/stderr.txt" &
  pid=$!
  game_window || fail "no window"
  window_fit
}

# A flick from the middle of screen pixel (x, y): pressed, three steps of
# (dx, dy) window pixels 10 ms apart, let go.
flick() {
  local x y step
  x=$(window_x "$1"); y=$(window_y "$2")
  xdotool mousemove --window "$WINDOW" "$x" "$y" mousedown 1
  sleep 0.3
  for step in 1 2 3; do
    xdotool mousemove --window "$WINDOW" $(( x + step * $3 )) $(( y + step * $4 ))
    sleep 0.01
  done
  sleep 0.1
  xdotool mouseup 1
  # The roll, if any, runs its course before the next flick.
  sleep 0.6
}

# The lines of a save that hold cube c's net and its turns.
cube_lines() { sed -n "$(( $2 + 1 ))p;$(( $2 + 13 ))p" "$1"; }

start_game
begin_new_game 120 || fail "no play screen"
wait_for 20 test -f media/data.txt || fail "no save at the level's start"
cp media/data.txt dealt.txt
[ "$(saved_move_count dealt.txt)" = 0 ] || fail "a new game with moves"

flick 558 348 13 5     # cube 6, right, 21 degrees off
flick 711 348 -8 13    # cube 7, down, 32 degrees off
flick 558 195 -13 -8   # cube 2, left, 32 degrees off
wait_for 20 window_still || fail "the board never stood still"

quit_with_escape "$pid"
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
moves=$(saved_move_count media/data.txt)
echo "moves saved after three crooked flicks: $moves"
[ "$moves" = 3 ] || fail "three crooked flicks made $moves moves, not three"
for cube in $(seq 1 12); do
  if [ "$(cube_lines dealt.txt "$cube")" = "$(cube_lines media/data.txt "$cube")" ]; then
    changed=no
  else
    changed=yes
  fi
  case $cube in 2|6|7) want=yes ;; *) want=no ;; esac
  [ "$changed" = "$want" ] || fail "cube $cube changed: $changed"
done
echo "cubes 2, 6 and 7 rolled, the rest as dealt"

# The continue plate near its top-left corner, inside the rim.
start_game
enter_at() { # X Y LIMIT: clicks there until the play screen stands still
  local started=$SECONDS
  while (( SECONDS - started < $3 )); do
    play_screen_shown && window_still && play_screen_shown && return 0
    window_fit
    click_screen "$1" "$2"
    sleep 0.5
  done
  return 1
}
enter_at 425 285 120 || fail "a click near the continue plate's rim did not continue"
quit_with_escape "$pid"
moves=$(saved_move_count media/data.txt)
[ "$moves" = 3 ] || fail "continued near the rim, the save counts $moves moves, not 3"
echo "the continue plate answered near its rim"

# The new-game plate near its bottom-right corner: the second press
# confirms the saved game's loss.
start_game
enter_at 614 412 120 || fail "clicks near the new-game plate's rim did not start a new game"
quit_with_escape "$pid"
moves=$(saved_move_count media/data.txt)
[ "$moves" = 0 ] || fail "the new game's save counts $moves moves"
echo "the new-game plate answered near its rim"
echo "PASS"
