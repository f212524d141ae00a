# Drives the real game in a window on a virtual desktop, as a player would,
# with xdotool; sourced by the smoke and install tests. Positions are given in
# screen pixels (the game's 1024 x 710) and turned into window pixels through
# the window's present size, as the game fits its screen into the window.
#   needs: PROBE (the window_probe program), WINDOW (set by game_window)

# Runs the calling script again on a virtual desktop of SIZE (WIDTHxHEIGHT),
# unless it already runs on one: its arguments then end with --inside.
#   on_virtual_desktop SIZE "$0" "$@"
on_virtual_desktop() {
  local size=$1 script=$2
  shift 2
  [ "${*: -1}" = "--inside" ] && return 0
  exec xvfb-run -a -s "-screen 0 ${size}x24" bash "$script" "$@" --inside
}

# A scratch folder for the run, gone when the script ends: sets SCRATCH. Given
# a media folder, SCRATCH/media links to its files, less a player's own (the
# save, the thumbnail sheet, the records) and its README, so the game starts
# there as on a fresh install and what it writes never reaches the given folder.
#   scratch_folder NAME [MEDIA_FOLDER]
scratch_folder() {
  local file
  SCRATCH=$(mktemp -d "/tmp/zor-$1-XXXXXX") || { echo "FAIL: no scratch folder"; exit 1; }
  trap 'rm -rf "$SCRATCH"' EXIT
  [ -n "${2:-}" ] || return 0
  mkdir "$SCRATCH/media"
  for file in "$2"/*; do
    case "${file##*/}" in data.txt|miniaturki.png|rekordy.txt*|README) ;; *) ln -s "$file" "$SCRATCH/media/" ;; esac
  done
}

# Starts openbox on the display, as a player's desktop has a window manager,
# and waits until it runs; it goes, with the scratch folder, when the script
# ends. Call after scratch_folder.
start_window_manager() {
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  trap 'kill "$WM_PID" 2>/dev/null; rm -rf "$SCRATCH"' EXIT
  for _ in $(seq 1 100); do
    wmctrl -m >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the window manager did not start"
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local limit=$1 started=$SECONDS
  shift
  until "$@"; do
    (( SECONDS - started < limit )) || return 1
    sleep 0.2
  done
}

# Says what failed, with the game's standard error (SCRATCH/stderr.txt) when
# there is one, and ends the game if it runs (its process id in pid) and the
# script.
fail() {
  echo "FAIL: $*"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  [ -s "${SCRATCH:-}/stderr.txt" ] && cat "$SCRATCH/stderr.txt"
  exit 1
}

# Waits for the game's window; sets WINDOW.
game_window() {
  WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '.' 2>/dev/null | head -n 1)
  [ -n "$WINDOW" ]
}

# The screen's place in the window: FIT_LEFT FIT_TOP FIT_WIDTH FIT_HEIGHT
# (the arithmetic of src/shell/window_scaling.cpp).
window_fit() {
  local size width height
  size=$("$PROBE" "$WINDOW" size) || return 1
  read -r width height <<<"$size"
  if (( width * 710 <= height * 1024 )); then
    FIT_WIDTH=$width
    FIT_HEIGHT=$(( (2 * width * 710 + 1024) / 2048 ))
  else
    FIT_HEIGHT=$height
    FIT_WIDTH=$(( (2 * height * 1024 + 710) / 1420 ))
  fi
  FIT_LEFT=$(( (width - FIT_WIDTH) / 2 ))
  FIT_TOP=$(( (height - FIT_HEIGHT) / 2 ))
}

# The window pixel in the middle of screen pixel x or y.
window_x() { echo $(( FIT_LEFT + ((2 * $1 + 1) * FIT_WIDTH) / 2048 )); }
window_y() { echo $(( FIT_TOP + ((2 * $1 + 1) * FIT_HEIGHT) / 1420 )); }

# A press and release at screen pixel (x, y), held long enough for the game's
# polls to see it.
click_screen() {
  xdotool mousemove --window "$WINDOW" "$(window_x "$1")" "$(window_y "$2")" mousedown 1
  sleep 0.3
  xdotool mouseup 1
}

# A press at screen pixel (x, y), a drag of (dx, dy) WINDOW pixels, a release.
drag_window_pixels() {
  local x y
  x=$(window_x "$1"); y=$(window_y "$2")
  xdotool mousemove --window "$WINDOW" "$x" "$y" mousedown 1
  sleep 0.3
  xdotool mousemove --window "$WINDOW" $(( x + $3 )) $(( y + $4 ))
  sleep 0.3
  xdotool mouseup 1
}

# True while the window shows the same picture for a second.
window_still() {
  local first second
  first=$("$PROBE" "$WINDOW" hash) || return 1
  sleep 1
  second=$("$PROBE" "$WINDOW" hash) || return 1
  [ "$first" = "$second" ]
}

# Where pixels of exactly the colour R G B lie in the screen rectangle X Y
# WIDTH HEIGHT: "COUNT LEFT RIGHT" (the columns from the rectangle's left, in
# window pixels), or "0". Needs GRAB (the grab_region program) besides PROBE.
#   ink_in X Y WIDTH HEIGHT R G B
ink_in() {
  local width=$3 height=$4
  "$GRAB" "$WINDOW" "$(window_x "$1")" "$(window_y "$2")" "$width" "$height" "$SCRATCH/region.ppm" \
    >/dev/null || return 1
  tail -c $(( width * height * 3 )) "$SCRATCH/region.ppm" | od -An -v -tu1 -w3 |
    awk -v w="$width" -v r="$5" -v g="$6" -v b="$7" \
      '$1 == r && $2 == g && $3 == b { c = (NR - 1) % w; if (!n++ || c < lo) lo = c; if (c > hi) hi = c }
       END { if (n) print n, lo, hi; else print 0 }'
}

# True when the play screen is up: its ivory bottom bar is where the title
# screen and the start menu are dark.
play_screen_shown() {
  local r g b
  read -r r g b <<<"$("$PROBE" "$WINDOW" pixel "$(window_x 300)" "$(window_y 692)")"
  (( r + g + b > 450 ))
}

# Clicks through the title screen and the start menu's entry at screen
# pixel (515, y) until the play screen stands still, its level intro over.
# At most `limit` seconds.
#   enter_play Y LIMIT
enter_play() {
  local y=$1 limit=$2 started=$SECONDS
  while (( SECONDS - started < limit )); do
    if play_screen_shown && window_still && play_screen_shown; then
      return 0
    fi
    # On the title screen a click anywhere; in the menu this is the entry;
    # on the board, a click on a cube without a drag moves nothing.
    window_fit
    click_screen 515 "$y"
    sleep 0.5
  done
  echo "the play screen did not come up within $limit s"
  return 1
}

# The menu's "new game" entry, or its continue entry.
begin_new_game() { enter_play 385 "${1:-180}"; }
continue_saved_game() { enter_play 305 "${1:-120}"; }

# Holds Escape until the game has ended (it polls, so a tap could fall
# between two polls); sets GAME_STATUS to its exit status.
quit_with_escape() {
  local pid=$1
  xdotool windowfocus --sync "$WINDOW" keydown Escape 2>/dev/null
  for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  xdotool keyup Escape 2>/dev/null
  if kill -0 "$pid" 2>/dev/null; then
    echo "the game did not end"
    kill "$pid"
    wait "$pid"
    GAME_STATUS=1
    return 1
  fi
  wait "$pid"
  GAME_STATUS=$?
}

# The move counter of a save file: the 14th number of its first line.
saved_move_count() {
  awk 'NR == 1 { print $14 }' "$1"
}

# Waits up to 15 s for the game (its process id in pid) to end, and expects
# it to end with status 0.
wait_end() {
  for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the game did not end: ${1:-}"
  wait "$pid"
  status=$?
  [ "$status" = 0 ] || fail "exit status $status"
}
