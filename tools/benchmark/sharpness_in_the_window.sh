#!/usr/bin/env bash
# How sharp the real game is in large windows and in the full screen, against
# the same screen at 1x: for each virtual desktop, a new game in the window as
# it opens there (2x on 2560 x 1600 and 3840 x 2160, 3x on 3300 x 2300), the
# same screen at 1024 x 710, and the full screen by F11 (tests/smoke/
# sharp_window.sh). Prints, for each frame, its mean difference from the 1x
# frame once shrunk back, and how steep its strongest edges are in the words
# at the top, the board and the column of pictures, against 1x.
#   sharpness_in_the_window.sh ZOR WINDOW_PROBE GRAB_REGION SHARPNESS_COMPARE MEDIA
#   bash tools/benchmark/sharpness_in_the_window.sh build/zor build/tests/window_probe \
#        build/tests/grab_region build/tests/sharpness_compare media
set -u
here="$(cd "$(dirname "$0")" && pwd)"
status=0
for desktop in 2560x1600 3300x2300 1920x1080 3840x2160; do
  echo "== desktop $desktop"
  bash "$here/../../tests/smoke/sharp_window.sh" "$@" "$desktop" 2>/dev/null |
    grep -E "opened at|shrunk|steep|FAIL" || status=1
done
exit $status
