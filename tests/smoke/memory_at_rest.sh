#!/usr/bin/env bash
# The game's memory while the board stands still in a large window, drawn by
# software OpenGL as on a desktop without a graphics card: the memory must
# stay where it is, not grow by megabytes a second until the desktop runs out
# (as it once did while the board was redrawn a thousand times a second). Runs in a scratch folder
# whose media/ links to the given one.
#   memory_at_rest.sh ZOR WINDOW_PROBE MEDIA_FOLDER
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/drive_game.sh"
# Large enough for the game to open at twice its size.
on_virtual_desktop 2560x1600 "$0" "$@"
zor="$(realpath "$1")"
PROBE="$(realpath "$2")"
media="$(realpath "$3")"

scratch_folder memory "$media"
cd "$SCRATCH" || exit 1

"$zor" >"$SCRATCH/stdout.txt" 2>"$SCRATCH/stderr.txt" &
pid=$!
game_window || fail "no window"
begin_new_game 120 || fail "no play screen"

resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }

sleep 3
before=$(resident_kb)
sleep 20
after=$(resident_kb)
[ -n "$before" ] && [ -n "$after" ] || fail "the game's memory could not be read"
grown=$(( after - before ))
echo "resident memory at rest: $before kB, 20 s later $after kB"
# Before the mend it grew by 4 to 5 MB a second here.
(( grown < 8192 )) || fail "the memory grew by $grown kB in 20 s at rest"

quit_with_escape "$pid"
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
echo "PASS"
