#!/usr/bin/env bash
# The README's first command on a fresh clone: `bash tools/play` in a clone
# of the repository in a scratch folder (its packages already installed)
# builds the game, its media and zor-pictures and nothing else, and starts
# the game, whose title screen is the one the build tree's game shows. The
# time from the command to the title standing still is printed.
#   play_fresh_clone.sh SOURCE_FOLDER ZOR WINDOW_PROBE MEDIA_FOLDER
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../smoke/drive_game.sh"
on_virtual_desktop 1280x800 "$0" "$@"
source_folder="$(realpath "$1")"
zor="$(realpath "$2")"
PROBE="$(realpath "$3")"
media="$(realpath "$4")"

scratch_folder fresh-clone "$media"
no_language=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG)

# The title as the build tree's game shows it.
(cd "$SCRATCH" && exec "${no_language[@]}" "$zor" 2>"$SCRATCH/stderr.txt") &
pid=$!
game_window || fail "the build tree's game opened no window"
wait_for 8 window_still || fail "the build tree's title screen did not settle"
expected=$("$PROBE" "$WINDOW" hash) || fail "the window cannot be read"
kill -TERM "$pid"
wait "$pid"
pid=""

clone="$SCRATCH/clone"
git clone --quiet "$source_folder" "$clone" || fail "git clone"
started=$SECONDS
(cd "$clone" && exec "${no_language[@]}" bash tools/play >"$SCRATCH/play.log" 2>&1) &
pid=$!
for _ in $(seq 1 600); do
  WINDOW=$(xdotool search --onlyvisible --name '^ZOR$' 2>/dev/null | head -n 1)
  [ -n "$WINDOW" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$SCRATCH/play.log"; fail "tools/play ended without a window"; }
  sleep 0.5
done
[ -n "$WINDOW" ] || { tail -20 "$SCRATCH/play.log"; fail "no window within 300 s"; }
wait_for 8 window_still || fail "the clone's title screen did not settle"
echo "tools/play on a fresh clone: the title stands after $(( SECONDS - started )) s"
[ "$("$PROBE" "$WINDOW" hash)" = "$expected" ] || fail "the clone's title screen is not the build tree's"
# The desktop ends the game; it leaves from the title without a word.
kill -TERM "$pid"
wait "$pid"
status=$?
pid=""
[ "$status" = 0 ] || fail "the game ended with status $status"

for built in zor make_media zor-pictures locale/en/LC_MESSAGES/zor.mo; do
  [ -e "$clone/build/$built" ] || fail "tools/play did not build $built"
done
[ -f "$clone/media/teksty.txt" ] && [ -f "$clone/media/ele-en.png" ] || fail "tools/play made no media"
for test_target in tests/zor_tests puzzle_benchmark pace_benchmark near_solved_save send_close grab_region; do
  [ ! -e "$clone/build/$test_target" ] || fail "tools/play built $test_target, which playing does not need"
done
echo "ok: the game, its media and zor-pictures built; no test, benchmark or tool of the tests"
