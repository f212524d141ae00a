#!/usr/bin/env bash
# The game in English on a desktop that asks for it (LANG=en_US.UTF-8, a
# locale this machine need not have generated), in a real window under a
# window manager: a new game begun, its level intro played, and the play
# screen's words read back from the window. The exit button says EXIT, not
# WYJŚCIE, and the first level's tab is lit with its caption; a Polish run
# of the same shows the Polish width. Also a message on standard error in
# English: the game is told of a missing sound.
# Runs in a scratch folder whose media/ links to the given one.
#   english_window.sh ZOR WINDOW_PROBE GRAB_REGION MEDIA_FOLDER
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/drive_game.sh"
on_virtual_desktop 1280x800 "$0" "$@"
zor="$(realpath "$1")"
PROBE="$(realpath "$2")"
GRAB="$(realpath "$3")"
media="$(realpath "$4")"

scratch_folder english "$media"
cd "$SCRATCH" || exit 1
start_window_manager
# One sound missing: the game goes on without it and says so.
rm media/s1.wav

# Plays the level intro in the language the environment asks for; sets
# EXIT_WIDTH (the exit button's caption, in pixels) and TAB_INK.
play_intro() {
  : >"$SCRATCH/stderr.txt"
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES "$@" "$zor" 2>>"$SCRATCH/stderr.txt" &
  pid=$!
  game_window || fail "no window appeared"
  window_fit
  begin_new_game 120 || fail "no play screen"
  local ink count left right
  ink=$(ink_in 866 662 100 20 166 166 166) || fail "the window could not be read"
  read -r count left right <<<"$ink"
  (( count > 0 )) || fail "no caption on the exit button"
  EXIT_WIDTH=$(( right - left + 1 ))
  read -r TAB_INK _ <<<"$(ink_in 506 30 108 26 199 222 199)"
  quit_with_escape "$pid"
  [ "$GAME_STATUS" -eq 0 ] || fail "Escape ended the game with status $GAME_STATUS"
  rm -f media/data.txt media/miniaturki.png
}

play_intro LANG=en_US.UTF-8
english_width=$EXIT_WIDTH
(( TAB_INK > 0 )) || fail "the first level's tab is not lit with its caption"
grep -q "the game will do without this file: media/s1.wav" "$SCRATCH/stderr.txt" ||
  fail "no English word of the missing sound on standard error"

play_intro LANG=pl_PL.UTF-8
polish_width=$EXIT_WIDTH
grep -q "gra będzie bez tego pliku: media/s1.wav" "$SCRATCH/stderr.txt" ||
  fail "no Polish word of the missing sound on standard error"

echo "exit caption: $english_width px in English, $polish_width px in Polish"
# "EXIT" and "WYJŚCIE" in small bold capitals: about 30 and 60 pixels.
(( english_width >= 24 && english_width <= 38 )) || fail "the exit caption is $english_width px wide: not EXIT"
(( polish_width >= 50 && polish_width <= 72 )) || fail "the Polish exit caption is $polish_width px wide: not WYJŚCIE"
echo "ok: the game speaks English when the desktop asks for it, Polish otherwise"
