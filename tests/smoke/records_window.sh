#!/usr/bin/env bash
# Records in a real window under a window manager: a game is begun and left
# at once, and its save made one roll short of the end of the third level
# (build/near_solved_save, the first two levels given as finished). That game
# is continued and finished twice, the second time with fewer moves on the
# third level. The first time every row of the final screen carries the
# new-record plate; the second time only the third row does, and only the
# third row, the one played, shows the fewest moves. media/rekordy.txt holds
# the records of both games: the first two levels as the first game left
# them, the third at the second game's moves, two games each.
# Runs in a scratch folder whose media/ links to the given one.
#   records_window.sh ZOR WINDOW_PROBE GRAB_REGION NEAR_SOLVED_SAVE MEDIA_FOLDER
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/drive_game.sh"
on_virtual_desktop 1280x800 "$0" "$@"
zor="$(realpath "$1")"
PROBE="$(realpath "$2")"
GRAB="$(realpath "$3")"
crafter="$(realpath "$4")"
media="$(realpath "$5")"

scratch_folder records "$media"
cd "$SCRATCH" || exit 1
start_window_manager
started=$SECONDS

# The moves the first two levels were finished with.
first_level_moves=150
second_level_moves=160

# The top of the records line under row 0..2 of the final screen, in screen
# pixels: 6 below the thumbnails.
line_top() { echo $(( 170 + 140 * $1 + 30 + 68 + 6 )); }

# True when the new-record plate, golden, stands at the right end of the row's line.
plate_on_row() {
  local r g b
  read -r r g b <<<"$("$PROBE" "$WINDOW" pixel "$(window_x 938)" "$(window_y $(( $(line_top "$1") + 8 )))")"
  (( r >= 240 && g >= 195 && g <= 232 && b <= 100 ))
}

# The pixels of the records' text colour at the left of the row's line, where
# the fewest moves stand.
fewest_ink_on_row() {
  local ink
  ink=$(ink_in 333 "$(line_top "$1")" 190 20 166 199 166) || return 1
  echo "${ink%% *}"
}

# True when the final screen is up: the new-game button's plate under the
# darkened board, where the play screen has the message line.
final_screen_shown() { window_still && ! play_screen_shown_at 629 625; }
play_screen_shown_at() {
  local r g b
  read -r r g b <<<"$("$PROBE" "$WINDOW" pixel "$(window_x "$1")" "$(window_y "$2")")"
  (( r + g + b < 60 ))
}

# ---- A new game, left at once: the save both games are made from.
"$zor" 2>>"$SCRATCH/stderr.txt" &
pid=$!
game_window || fail "no window appeared"
window_fit
begin_new_game 120 || fail "no play screen"
quit_with_escape "$pid"
[ "$GAME_STATUS" -eq 0 ] || fail "Escape ended the game with status $GAME_STATUS"
[ -f media/data.txt ] && [ -f media/miniaturki.png ] || fail "no saved game to start from"
cp media/data.txt base_save.txt
cp media/miniaturki.png base_sheet.png
[ ! -e media/rekordy.txt ] || fail "records before any game was finished"

# Finishes the third level from the base save made one roll short of its
# end, with DETOURS moves more than it needs; sets MOVES and FEWEST.
finish_crafted_game() {
  local detours=$1 crafted cube direction x y dx=0 dy=0
  cp base_save.txt media/data.txt
  cp base_sheet.png media/miniaturki.png
  crafted=$("$crafter" media/data.txt "$detours" "$first_level_moves" "$second_level_moves") ||
    fail "the save could not be prepared"
  read -r cube direction MOVES FEWEST <<<"$crafted"
  echo "crafted: cube $cube rolls $direction; the third level will take $MOVES moves, $FEWEST at the fewest"
  "$zor" 2>>"$SCRATCH/stderr.txt" &
  pid=$!
  game_window || fail "no window appeared"
  continue_saved_game || fail "the saved game was not continued"
  case "$direction" in
    right) dx=40 ;; left) dx=-40 ;; up) dy=-40 ;; down) dy=40 ;;
    *) fail "no such roll: $direction" ;;
  esac
  x=$(( 330 + 153 * ((cube - 1) % 4) + 75 )); y=$(( 120 + 153 * ((cube - 1) / 4) + 75 ))
  drag_window_pixels "$x" "$y" "$dx" "$dy"
  sleep 1
  # The roll, then the picture's celebration.
  wait_for 60 window_still || fail "the board never stood still after the roll"
  # The press that marks the sixth picture ends the level and the game.
  click_screen 405 195
  sleep 3
  wait_for 60 final_screen_shown || fail "the final screen did not come"
  [ -f media/rekordy.txt ] || fail "no records written"
}

check_rows() {
  local row expected_plates=$1 expected_fewest=$2 plates="" fewest="" ink
  for row in 0 1 2; do
    plate_on_row "$row" && plates+="$row "
    ink=$(fewest_ink_on_row "$row") || fail "the records line could not be read"
    (( ink > 20 )) && fewest+="$row "
  done
  echo "new-record plates on rows: ${plates:-none}; the fewest moves on rows: ${fewest:-none}"
  [ "$plates" = "$expected_plates" ] || fail "new-record plates on rows '$plates', not '$expected_plates'"
  [ "$fewest" = "$expected_fewest" ] || fail "the fewest moves on rows '$fewest', not '$expected_fewest'"
}

# ---- The first finished game: every level's first record.
finish_crafted_game 40
first_moves=$MOVES
check_rows "0 1 2 " "2 "
expected="$first_level_moves 0 1 
$second_level_moves 0 1 
$first_moves 0 1 "
[ "$(cat media/rekordy.txt)" = "$expected" ] || fail "records after the first game: $(cat media/rekordy.txt)"
(( FEWEST < first_moves )) || fail "the fewest moves $FEWEST are not below the $first_moves made"
quit_with_escape "$pid"
[ "$GAME_STATUS" -eq 0 ] || fail "the first game ended with status $GAME_STATUS"
[ ! -e media/data.txt ] || fail "the finished game left its save"

# ---- The second, 30 moves fewer on the third level: its new record alone.
finish_crafted_game 10
(( MOVES == first_moves - 30 )) || fail "the second game takes $MOVES moves, not $((first_moves - 30))"
check_rows "2 " "2 "
expected="$first_level_moves 0 2 
$second_level_moves 0 2 
$MOVES 0 2 "
[ "$(cat media/rekordy.txt)" = "$expected" ] || fail "records after the second game: $(cat media/rekordy.txt)"
quit_with_escape "$pid"
[ "$GAME_STATUS" -eq 0 ] || fail "the second game ended with status $GAME_STATUS"
grep -q "rekord" "$SCRATCH/stderr.txt" && fail "the records were refused or lost: $(cat "$SCRATCH/stderr.txt")"
echo "records of two finished games in $(( SECONDS - started )) s: the third level's $first_moves, then $MOVES"
