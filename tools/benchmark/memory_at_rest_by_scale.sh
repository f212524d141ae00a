#!/usr/bin/env bash
# The real game's memory at rest on the board, in a window at 1x, 2x and 3x
# (the largest whole multiple that fits a virtual desktop of 1280 x 800,
# 2560 x 1600 and 3300 x 2300), under a window manager: a new game is begun,
# the board left standing for 5 s, and the game's resident memory (VmRSS)
# printed. Then the size of the media folder. Plays in a scratch folder whose
# media/ links to the given one.
#   memory_at_rest_by_scale.sh ZOR WINDOW_PROBE MEDIA_FOLDER
#   bash tools/benchmark/memory_at_rest_by_scale.sh build/zor build/tests/window_probe media
set -u
here="$(cd "$(dirname "$0")" && pwd)"
zor="$(realpath "$1")"
probe="$(realpath "$2")"
media="$(realpath "$3")"

if [ "${4:-}" = "--inside" ]; then
  source "$here/../../tests/smoke/drive_game.sh"
  PROBE="$probe"
  scratch_folder memory-scale "$media"
  cd "$SCRATCH" || exit 1
  start_window_manager
  "$zor" >/dev/null 2>"$SCRATCH/stderr.txt" &
  pid=$!
  game_window || fail "no window"
  window_fit
  begin_new_game 240 || fail "no play screen"
  xdotool mousemove 0 0
  sleep 5
  read -r width height <<<"$("$PROBE" "$WINDOW" size)"
  awk -v w="$width" -v h="$height" '/^VmRSS:/ { printf "window %d x %d: %.1f MB resident at rest\n", w, h, $2 / 1024 }' \
    "/proc/$pid/status"
  quit_with_escape "$pid"
  exit 0
fi

for desktop in 1280x800 2560x1600 3300x2300; do
  xvfb-run -a -s "-screen 0 ${desktop}x24" bash "$0" "$zor" "$probe" "$media" --inside
done
echo "media folder: $(du -sh --apparent-size "$media" | cut -f1) ($(ls "$media" | wc -l) files)"
