#!/usr/bin/env bash
# The board in a real window under a window manager, as a player meets it:
#  - at rest for 10 s the game presents at most one picture a second and
#    takes at most 1 % of a core (it sleeps until the player acts);
#  - a slow swipe over a long way (a press on cube 6, 180 pixels to the right
#    over 2 s, held a second more, over cube 7 and beyond) is one roll: the
#    save the game writes at Escape counts one move;
#  - after the swipe the game rests again.
# Runs in a scratch folder whose media/ links to the given one.
#   swipe_and_rest.sh ZOR WINDOW_PROBE PRESENT_COUNTER MEDIA_FOLDER
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/drive_game.sh"
on_virtual_desktop 1280x800 "$0" "$@"
zor="$(realpath "$1")"
PROBE="$(realpath "$2")"
counter="$(realpath "$3")"
media="$(realpath "$4")"

scratch_folder rest "$media"
cd "$SCRATCH" || exit 1
start_window_manager

presents_log="$SCRATCH/presents.txt"
ZOR_PRESENT_LOG="$presents_log" LD_PRELOAD="$counter" \
  "$zor" >"$SCRATCH/stdout.txt" 2>"$SCRATCH/stderr.txt" &
pid=$!
game_window || fail "no window"
begin_new_game 120 || fail "no play screen"

# The game's processor time so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
presents() { wc -l <"$presents_log" 2>/dev/null || echo 0; }

# Rests `seconds` with the mouse still over the board; checks the presents
# and the processor time it took.
check_rest() {
  local seconds=$1 what=$2 ticks presents_before ticks_before hz
  hz=$(getconf CLK_TCK)
  sleep 1
  presents_before=$(presents)
  ticks_before=$(cpu_ticks)
  sleep "$seconds"
  ticks=$(( $(cpu_ticks) - ticks_before ))
  local shown=$(( $(presents) - presents_before ))
  echo "$what: $shown presents and $ticks ticks of $hz a second in $seconds s"
  (( shown <= seconds )) || fail "$what: $shown presents in $seconds s"
  # 1 % of a core: a tick a second at 100 ticks a second.
  (( ticks * 100 <= seconds * hz )) || fail "$what: $ticks ticks in $seconds s"
}

window_fit
xdotool mousemove --window "$WINDOW" "$(window_x 700)" "$(window_y 400)"
check_rest 10 "at rest on the board"

# A slow swipe: 36 steps of 5 pixels, 55 ms apart, then held.
x=$(window_x 558); y=$(window_y 348)
xdotool mousemove --window "$WINDOW" "$x" "$y" mousedown 1
sleep 0.3
for step in $(seq 1 36); do
  xdotool mousemove --window "$WINDOW" $(( x + 5 * step )) "$y"
  sleep 0.055
done
sleep 1
xdotool mouseup 1
check_rest 5 "at rest after the swipe"

quit_with_escape "$pid"
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
[ -f media/data.txt ] || fail "no save written"
moves=$(saved_move_count media/data.txt)
echo "moves saved: $moves"
[ "$moves" = 1 ] || fail "the slow swipe made $moves moves, not one"
echo "PASS"
