#!/usr/bin/env bash
# The installed game, played as a player plays it, on a virtual desktop.
#
#   install_play.sh prefix BUILD_FOLDER WINDOW_PROBE MEDIA_FOLDER
#     `cmake --install` into a temporary prefix; two players, each with a
#     home of their own, begin a new game and quit: each finds a save in
#     their own folder.
#   install_play.sh deb BUILD_FOLDER WINDOW_PROBE MEDIA_FOLDER
#     `cpack -G DEB` makes the package; lintian looks at it; it is unpacked
#     with dpkg-deb into a fresh temporary root (see below), and two players
#     begin a new game there and quit, and find the save.
#
# Either way, the menu entry, the AppStream file and the manual pages are
# checked as installed. The first player's desktop is Polish and the
# second's English (a locale this machine need not have generated): the
# second's title screen and start menu are those the game in the build tree
# draws in English from MEDIA_FOLDER, and not the first's. The shipped media
# folder is the same afterwards, file for file.
#
# A fresh root made by debootstrap is not tried: it needs the network archive
# and several minutes per run. The package's dependencies are checked against
# this machine instead (they are all installed here), and the unpacked root
# takes its libraries and fonts from it.
set -u
mode="$1"
build="$(cd "$2" && pwd)"
PROBE="$3"
media="$(cd "$4" && pwd)"
if [ "${5:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$mode" "$build" "$PROBE" "$media" --inside
fi
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../smoke/drive_game.sh"

# SCRATCH/media: links to the build's media, for the game in the build tree.
scratch_folder install "$media"

case "$mode" in
prefix)
  prefix="$SCRATCH/prefix"
  cmake --install "$build" --prefix "$prefix" >"$SCRATCH/install.log" 2>&1 ||
    { cat "$SCRATCH/install.log"; fail "cmake --install"; }
  echo "installed into $prefix"
  for needed in games/zor libexec/zor/zor share/games/zor/t2.jpg \
                share/applications/pl.pracowniaszescian.zor.desktop \
                share/metainfo/pl.pracowniaszescian.zor.metainfo.xml \
                share/icons/hicolor/256x256/apps/pl.pracowniaszescian.zor.png \
                share/icons/hicolor/32x32/apps/pl.pracowniaszescian.zor.png \
                share/man/man6/zor.6.gz share/doc/zor/copyright; do
    [ -e "$prefix/$needed" ] || fail "not installed: $needed"
  done
  ;;
deb)
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$SCRATCH/package" >"$SCRATCH/cpack.log" 2>&1 ||
    { cat "$SCRATCH/cpack.log"; fail "cpack -G DEB"; }
  deb=$(ls "$SCRATCH"/package/zor_*.deb)
  echo "package: ${deb##*/}, $(stat -c %s "$deb") bytes"
  dpkg-deb --field "$deb" Depends
  echo "lintian:"
  lintian --display-info "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$SCRATCH/lintian.txt"
  ! grep -q '^[EW]:' "$SCRATCH/lintian.txt" || fail "lintian reports errors or warnings"
  # The command's messages need the gettext command to be in English.
  dpkg-deb --field "$deb" Recommends | grep -qw gettext-base || fail "the package does not recommend gettext-base"
  # Its dependencies, without their versions, are installed on this machine.
  dpkg-deb --field "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g' | while read -r package; do
    [ -z "$package" ] || dpkg -s "$package" >/dev/null 2>&1 || { echo "not installed here: $package"; exit 1; }
  done || fail "a dependency of the package is missing on this machine"
  echo "debootstrap: not tried (it needs the network archive and minutes); unpacking with dpkg-deb"
  root="$SCRATCH/root"
  dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
  # fonts-liberation, a dependency, as installed on this machine.
  ln -s /usr/share/fonts "$root/usr/share/fonts"
  prefix="$root/usr"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac

# The menu entry and the AppStream file as installed: valid, in English with
# Polish beside it.
entry="$prefix/share/applications/pl.pracowniaszescian.zor.desktop"
metainfo="$prefix/share/metainfo/pl.pracowniaszescian.zor.metainfo.xml"
echo "desktop-file-validate:"
desktop-file-validate "$entry" || fail "desktop-file-validate"
# It runs the command by its full path, whatever the session's PATH.
command_path="${prefix#"${root:-}"}/games/zor"
grep -qxF "Exec=$command_path" "$entry" || fail "the menu entry does not run $command_path: $(grep '^Exec=' "$entry")"
[ -x "$prefix/games/zor" ] || fail "the menu entry's command is not there"
for key in GenericName Comment Keywords; do
  grep -q "^$key=" "$entry" && grep -q "^$key\[pl\]=" "$entry" || fail "the menu entry's $key is not in English and Polish"
done
echo "appstreamcli validate:"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
for element in summary p keyword; do
  grep -q "<$element>" "$metainfo" && grep -q "<$element xml:lang=\"pl\">" "$metainfo" ||
    fail "the AppStream file's $element is not in English and Polish"
done

# The manual pages as installed: `man PAGE` in English and `man -L pl PAGE`
# in Polish, each telling how the language is chosen, rendered without a
# warning and with every place filled in; their names as whatis reads them.
for page in zor zor-pictures; do
  [ -e "$prefix/share/man/man6/$page.6.gz" ] || { [ "$page" = zor-pictures ] && continue; fail "no manual page $page"; }
  for language in en pl; do
    options=(); heading=NAME
    [ "$language" = pl ] && { options=(-L pl); heading=NAZWA; }
    # (man looks in the language's folder only along MANPATH, not with -M.)
    LANG=C.UTF-8 MANWIDTH=80 MANPATH="$prefix/share/man" man --warnings=w "${options[@]}" "$page" \
      >"$SCRATCH/man.txt" 2>"$SCRATCH/man-warnings.txt" || fail "man $page ($language) does not render"
    [ ! -s "$SCRATCH/man-warnings.txt" ] || { cat "$SCRATCH/man-warnings.txt"; fail "man $page ($language) warns"; }
    grep -q "^$heading" "$SCRATCH/man.txt" || fail "man $page ($language) is not in that language"
    grep -q 'LANGUAGE=en' "$SCRATCH/man.txt" || fail "man $page ($language) does not tell how to choose the language"
    if [ "$page" = zor ]; then
      grep -q 'zor-pictures(6)' "$SCRATCH/man.txt" || fail "man $page ($language) does not point to zor-pictures(6)"
    fi
    ! grep -n '@' "$SCRATCH/man.txt" || fail "man $page ($language) has a place not filled in"
  done
  for file in "$prefix/share/man/man6/$page.6.gz" "$prefix/share/man/pl/man6/$page.6.gz"; do
    lexgrog "$file" | grep -q "\"$page - " || fail "whatis cannot read the name of $file"
  done
  echo "man $page: English, and Polish under -L pl"
done

shipped="$prefix/share/games/zor"
[ -e "$shipped/arial.ttf" ] || fail "the shipped font arial.ttf cannot be read"
snapshot() {
  (cd "$shipped" && find . -printf '%p %y %s %T@ %m %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}
snapshot >"$SCRATCH/shipped-before.txt"

# The desktop's language variables all unset, for those given after it.
no_language=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG)

# The hashes of the title screen once it stands still, its fade-in over, and
# of the start menu after a click on it away from the menu's entries: sets
# TITLE_HASH and MENU_HASH.
title_and_menu() {
  wait_for 8 window_still || fail "the title screen did not settle"
  TITLE_HASH=$("$PROBE" "$WINDOW" hash) || fail "the window cannot be read"
  window_fit
  click_screen 100 100
  sleep 1
  wait_for 8 window_still || fail "the start menu did not settle"
  MENU_HASH=$("$PROBE" "$WINDOW" hash) || fail "the window cannot be read"
  [ "$MENU_HASH" != "$TITLE_HASH" ] || fail "a click did not lead from the title screen"
}

# One player's session on a desktop in LANG: a new game, then Escape. HOME
# and XDG_DATA_HOME as given. Sets TITLE_HASH and MENU_HASH.
play() {
  local home=$1 data_home=$2 lang=$3
  mkdir -p "$home"
  "${no_language[@]}" -u XDG_DATA_HOME LANG="$lang" HOME="$home" ${data_home:+XDG_DATA_HOME="$data_home"} \
    "$prefix/games/zor" 2>"$SCRATCH/stderr.txt" &
  pid=$!
  game_window || fail "no window appeared"
  title_and_menu
  begin_new_game 240 || fail "no new game"
  quit_with_escape "$pid"
  pid=
  [ "$GAME_STATUS" -eq 0 ] || fail "the game ended with status $GAME_STATUS"
}
saved_here() {   # saved_here FOLDER: a save of the player's own there
  [ -f "$1/media/data.txt" ] && [ ! -L "$1/media/data.txt" ] &&
    [ "$(wc -l <"$1/media/data.txt")" -eq 28 ] && [ -f "$1/media/miniaturki.png" ] &&
    [ ! -L "$1/media/miniaturki.png" ]
}

# The English title screen and menu as the game in the build tree draws
# them, from the catalogue and the media of the build: the reference for the
# installed game.
"${no_language[@]}" --chdir="$SCRATCH" LANGUAGE=en "$build/zor" 2>"$SCRATCH/stderr.txt" &
pid=$!
game_window || fail "no window of the build's game appeared"
title_and_menu
english_title=$TITLE_HASH
english_menu=$MENU_HASH
kill "$pid"; wait "$pid" 2>/dev/null
pid=

play "$SCRATCH/player1" "" pl_PL.UTF-8
polish_title=$TITLE_HASH
polish_menu=$MENU_HASH
folder1="$SCRATCH/player1/.local/share/zor"
saved_here "$folder1" || fail "no save in $folder1/media"
echo "player 1 saved in ~/.local/share/zor/media: $(head -c 40 "$folder1/media/data.txt")..."
[ "$polish_title" != "$english_title" ] || fail "a Polish desktop got the English title screen"
[ "$polish_menu" != "$english_menu" ] || fail "a Polish desktop got the English start menu"
snapshot | diff -q "$SCRATCH/shipped-before.txt" - >/dev/null || fail "the shipped media changed"
echo "the shipped media are as they were"

# The second player's desktop is English; under the prefix, with a data
# folder of their own.
save1=$(md5sum <"$folder1/media/data.txt")
if [ "$mode" = prefix ]; then
  play "$SCRATCH/player2" "$SCRATCH/player2-data" en_US.UTF-8
  folder2="$SCRATCH/player2-data/zor"
else
  play "$SCRATCH/player2" "" en_US.UTF-8
  folder2="$SCRATCH/player2/.local/share/zor"
fi
grep -i 'katalog' "$SCRATCH/stderr.txt" && fail "the installed game did not read its English catalogue"
[ "$TITLE_HASH" = "$english_title" ] ||
  fail "an English desktop did not get the English title screen (Polish: $([ "$TITLE_HASH" = "$polish_title" ] && echo yes || echo no))"
[ "$MENU_HASH" = "$english_menu" ] ||
  fail "an English desktop did not get the English start menu (Polish: $([ "$MENU_HASH" = "$polish_menu" ] && echo yes || echo no))"
echo "an English desktop gets the English title screen and start menu"
saved_here "$folder2" || fail "no save in $folder2/media"
echo "player 2 saved in ${folder2#"$SCRATCH/"}/media"
[ "$(md5sum <"$folder1/media/data.txt")" = "$save1" ] || fail "player 1's save changed"
if [ "$mode" = prefix ]; then
  [ ! -e "$SCRATCH/player2/.local/share/zor" ] || fail "player 2 wrote into ~/.local/share too"
fi
snapshot | diff -q "$SCRATCH/shipped-before.txt" - >/dev/null || fail "the shipped media changed"
echo "each player has a save of their own; the shipped media are as they were"
echo "the installed game plays ($mode)"
