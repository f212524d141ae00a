#!/usr/bin/env bash
# The real game's memory over games played one after another in its window,
# on a virtual desktop under a window manager, from the keyboard alone: on
# the title, Enter; in the menu, Enter (a new game); then H and Enter over and
# over (a hint, and the roll it shows; or the press that marks a picture put
# together), and after each final screen Enter for the next game. Prints the
# game's resident memory (VmRSS) on the title and after each final screen.
# Plays in a scratch folder whose media/ links to the given one, so a
# player's save and records are safe. A game takes about three minutes.
#   memory_in_the_window.sh ZOR WINDOW_PROBE MEDIA_FOLDER [GAMES]
#   bash tools/benchmark/memory_in_the_window.sh build/zor build/tests/window_probe media 5
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tests/smoke/drive_game.sh"
on_virtual_desktop 1280x800 "$0" "$@"
zor="$(realpath "$1")"
PROBE="$(realpath "$2")"
media="$(realpath "$3")"
games=5
[ "$4" != "--inside" ] && games=$4

scratch_folder memory-games "$media"
cd "$SCRATCH" || exit 1
start_window_manager

resident_mb() { awk '/^VmRSS:/ { printf "%.1f MB", $2 / 1024 }' "/proc/$pid/status"; }
# Games finished so far, as the records file counts them (its first line's
# third number).
games_finished() { awk 'NR == 1 { print $3 }' media/rekordy.txt 2>/dev/null || true; }

"$zor" >"$SCRATCH/stdout.txt" 2>"$SCRATCH/stderr.txt" &
pid=$!
game_window || fail "no window appeared"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null
window_fit
started=$SECONDS

wait_for 30 window_still || fail "the title never stood still"
echo "| after | resident |"
echo "|---|---|"
echo "| title | $(resident_mb) |"
xdotool key Return
sleep 3
wait_for 20 window_still || fail "the menu never stood still"
xdotool key Return
wait_for 60 play_screen_shown || fail "Enter in the menu did not start a game"

for game in $(seq 1 "$games"); do
  # Each round the game takes in its time: the keys wait behind a roll, and
  # those past 64 waiting would be dropped.
  until [ "$(games_finished)" = "$game" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the game ended during game $game"
    (( SECONDS - started < 600 * game )) || fail "game $game took more than 10 minutes"
    xdotool key --delay 40 h Return
    sleep 0.15
  done
  sleep 2
  wait_for 60 window_still || fail "the final screen never stood still"
  echo "| game $game | $(resident_mb) |"
  xdotool key Return
  sleep 1
done
echo "$games games in $(( SECONDS - started )) s"
quit_with_escape "$pid"
[ "$GAME_STATUS" -eq 0 ] || fail "the game ended with status $GAME_STATUS"
